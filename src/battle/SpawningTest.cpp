#include "battle/SpawningTest.h"

#include "engine/core/GameObject.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(SpawningTest);

void SpawningTest::Start() { objectPooler = ObjectPooler::Instance; }

void SpawningTest::FixedUpdate() {
  // The pooler may come later than the fountain; until it does there is nothing to take.
  if (!objectPooler) objectPooler = ObjectPooler::Instance;
  if (!objectPooler) {
    report_.Warn(*this, "SpawningTest finds no ObjectPooler in the scene");
    return;
  }
  objectPooler->SpawnFromPool("Shells", transform()->position(), Quat(1, 0, 0, 0));
}
