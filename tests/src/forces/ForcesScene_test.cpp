// A small battle scene from data: a rifleman and an anti-aircraft gun placed
// from their templates kill stand-in enemies that walk and fly into range,
// through the real pool, the fire animations' events and trigger contacts.
#include <gtest/gtest.h>

#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "forces/Bofors40MMController.h"
#include "forces/M1Controller.h"
#include "forces/Unit.h"
#include "support/TempFolder.h"

using namespace engine;

// Walks its object along `direction` until its enemy dies; the dead body
// goes the way a dying enemy does: renamed, then switched off a second later.
class StandInWalker : public Component {
 public:
  Vec3 direction{1, 0, 0};
  float speed = 4;

  void FixedUpdate() override {
    EnemyUnit* e = GetComponent<EnemyUnit>();
    if (e && e->dead) {
      gameObject()->name = "Enemy Dead!";
      deadFor += Time::deltaTime();
      if (deadFor > 1) gameObject()->SetActive(false);
      return;
    }
    transform()->setPosition(transform()->position() + direction * (speed * Time::deltaTime()));
  }

  static void Reflect(TypeBuilder<StandInWalker>& t) {
    t.field("direction", &StandInWalker::direction);
    t.field("speed", &StandInWalker::speed);
  }

 private:
  float deadFor = 0;
};
ENGINE_REGISTER_COMPONENT(StandInWalker);

namespace {

TEST(ForcesScene, ARiflemanAndAnAntiAircraftGunKillWhatComesIntoRange) {
  TempFolder data;
  RuntimeOptions o;
  o.dataDir = data.path();
  Runtime rt(o);
  Prefs::SetString("Tutorial", "false");
  rt.LoadSceneFile(std::string(FRONTLINE_FIXTURES_DIR) + "/forces/ForcesBattle.json");
  std::vector<Ref<EnemyUnit>> enemies;
  for (EnemyUnit* e : FindObjectsOfType<EnemyUnit>()) enemies.emplace_back(e);
  ASSERT_EQ(enemies.size(), 3u);
  rt.RunFor(40);
  for (auto& e : enemies) {
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->dead) << EnumToString(e->enemyType) << " still alive at x " << e->transform()->position().x;
  }
  Unit* rifleman = GameObject::Find("Rifleman")->GetComponent<Unit>();
  Unit* gun = GameObject::Find("Gun")->GetComponent<Unit>();
  EXPECT_TRUE(rifleman->placed && gun->placed);
  EXPECT_TRUE(rifleman->GetComponent<M1Controller>()->startFiring);
  EXPECT_TRUE(gun->GetComponent<Bofors40MMController>()->startFiring);
  EXPECT_LT(rifleman->magazine + gun->magazine, 5 + 4) << "both spent rounds";
  for (auto& l : rt.log())
    if (l.kind == LogKind::Error) ADD_FAILURE() << l.message;
}

}  // namespace
