/*
 * Grows a placed shield unit's blocking box and armour as upgrades come in, and answers outside
 * calls with a turn, a block animation and a sound. Start caches the components and managers that
 * later calls read; each frame, Update latches upgrades, whose flags make a bonus a one-time
 * change.
 */
#include "forces/ShieldController.h"

#include "battle/ObjectPooler.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "forces/Combat.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ShieldController);

void ShieldController::Reflect(TypeBuilder<ShieldController>& t) {
  t.field("shooting", &ShieldController::shooting);
  t.method("PlaySound", &ShieldController::PlaySound);
}

void ShieldController::Start() {
  anim = GetComponent<Animator>();
  unit = GetComponent<Unit>();
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  boxCollider = GetComponent<BoxCollider>();
  objectPooler = ObjectPooler::Instance;
}

// One of I0, I1, I2 and I4 a frame, and I3 besides. A bearer that latches
// before it is long placed still changes, but shows no picture.
void ShieldController::Update() {
  if (!unit || !unit->IsPlaced()) return;
  UpgradesManager* um = upgradesManager.get();
  const int latched =
      combat::LatchFirst(um, {{"ShiledI0", &ShiledI0}, {"ShiledI1", &ShiledI1}, {"ShiledI2", &ShiledI2}, {"ShiledI4", &ShiledI4}});
  if (latched == 0 && boxCollider) boxCollider->setSize(Vec3(6.25f, 8.12f, 3.5f));
  // The bonus is truncated to a whole number: armour 50 gains 12 and becomes 62, while armour 3
  // gains nothing.
  if (latched == 2) unit->armor += static_cast<int>(unit->armor * 0.25f);
  if (latched >= 0) combat::ShowUpgradeEffect(um, *unit);
  if (combat::Latch(um, "ShiledI3", ShiledI3)) combat::ShowUpgradeEffect(um, *unit);
}

void ShieldController::TriggerAnimation(Vec3 lookPos) {
  combat::FaceLevel(*transform(), lookPos);
  if (anim) anim->SetTrigger("Shield");
}

void ShieldController::PlaySound() {
  // Start may run before a pooler exists, so an empty reference falls back to the current
  // instance.
  combat::PlayShotSound(objectPooler ? objectPooler.get() : ObjectPooler::Instance, transform()->position(), shooting);
}
