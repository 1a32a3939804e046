// The player's rocket: its three zones, the aircraft and motorcycle rules,
// the homing bursts, the commander's hit count, and what a pooled rocket
// takes back from its template at each spawn.
#include "ForcesFixture.h"
#include "control/NewCommanderController.h"
#include "forces/USBazBullet.h"

using namespace engine;

namespace {

struct RocketTest : ForcesFixture {
  Unit* shooter = nullptr;

  void ConfigureForces() override { AddMarkerPool("BazookaExplosion"); }

  // A rocket object as the pool holds it: a small trigger on a kinematic body.
  USBazBullet* Rocket(Vec3 at, float radius = 12, Vec3 facing = {1, 0, 0}) {
    GameObject* g = GameObject::Create("Rocket");
    g->transform()->SetPositionAndRotation(at, math::LookRotation(facing));
    auto* s = g->AddComponent<SphereCollider>();
    s->isTrigger = true;
    s->radius = 0.2f;
    auto* rb = g->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    auto* r = g->AddComponent<USBazBullet>();
    r->damageRadius = r->mainRadius = radius;
    r->OnObjectSpawn();
    r->damage = 90;
    r->SetUnitTag(shooter);
    return r;
  }
  // Bursts where it stands, in its first physics step.
  void BurstHere(USBazBullet* r) {
    r->follow = true;
    r->targetPos = r->transform()->position();
    rt.Step(0.02f);
    ASSERT_FALSE(r->gameObject()->activeSelf());
  }
};

TEST(RocketZones, ByDistanceZoneFactorAndKind) {
  struct Case {
    float d, div;
    bool motorcycle;
    float expected;
  } cases[] = {
      {3.99f, 1, false, 90},  {4, 1, false, 45},    {5.99f, 1, false, 45}, {6, 1, false, 30},
      {11.99f, 1, false, 30}, {12, 1, false, 0},    // exactly R: no hit
      {6, 1.5f, false, 45},                         // exactly R / 3 x 1.5
      {0.4f * 12, 1.5f, false, 90},                 // "BazookaI0": full damage at 0.4 R
      {11, 3, false, 90},                           // the special shot's inner zone is the whole sphere
      {11, 1, true, 90},    {1, 1.5f, true, 60},    {1, 3, true, 30},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(USBazBullet::ZoneDamage(90, c.d, 12, c.div, c.motorcycle), c.expected)
        << "d " << c.d << " div " << c.div << (c.motorcycle ? " motorcycle" : "");
}

TEST_F(RocketTest, ABurstHurtsByZonesCountsAircraftFromFourteenBelowAndSlows) {
  shooter = MakeUnit(UnitWeapon::Tank, {-60, 0, -60});
  rt.Step();
  struct Case {
    EnemyType type;
    Vec3 at;
    float taken;
  } cases[] = {
      {EnemyType::M1, {4, 0, 0}, 45},           // exactly R / 3
      {EnemyType::M1, {0, 0, 12}, 0},           // exactly R, its body inside the sphere
      {EnemyType::Motorcycle, {-11, 0, 0}, 90},
      {EnemyType::Plane, {0, -14, 0}, 90},      // 14 below counts as 0
  };
  std::vector<EnemyUnit*> enemies;
  std::vector<float> before;
  for (const Case& c : cases) {
    enemies.push_back(MakeEnemy(c.type, c.at, 2));
    enemies.back()->speed = enemies.back()->speedTemp = 10;
    before.push_back(HealthOf(*enemies.back()));
  }
  rt.Step();
  BurstHere(Rocket({0, 0, 0}));
  for (size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_FLOAT_EQ(before[i] - HealthOf(*enemies[i]), cases[i].taken) << "case " << i;
    EXPECT_EQ(enemies[i]->speed, cases[i].taken > 0 ? 6.f : 10.f) << "case " << i << ": slowed only when hit";
  }
}

TEST_F(RocketTest, HomingBurstsNearADiveBomberOrWhenItsTargetIsDeadOrGone) {
  struct Case {
    const char* what;
    float distance;
    bool kill, destroy, bursts;
  } cases[] = {
      {"JU87 at 20 (400 < 500)", 20, false, false, true},
      {"JU87 at 25 (625)", 25, false, false, false},
      {"target dead", 60, true, false, true},
      {"target destroyed", 60, false, true, true},
  };
  for (const Case& c : cases) {
    EnemyUnit* e = MakeEnemy(EnemyType::JU87, {c.distance, 40, 0}, 1);
    USBazBullet* r = Rocket({0, 40, 0}, 5, {0, 0, 1});
    r->speed = 0;
    r->follow = true;
    r->SetTarget(e);
    if (c.kill) e->dead = true;
    if (c.destroy) Destroy(e->gameObject());
    rt.Step(0.02f);
    rt.Step(0.02f);
    EXPECT_EQ(!r->gameObject()->activeSelf(), c.bursts) << c.what;
    Destroy(r->gameObject());
    if (!c.destroy) Destroy(e->gameObject());
    rt.Step();
  }
}

// The commander's shot homes on its aim point; the pooled object keeps the
// commander (its later blasts count for him, also for enemies past the
// radius) but the next spawn takes homing, enlarged blast and slow back from
// its template.
TEST_F(RocketTest, ACommanderRocketBurstsWithinTenOfItsAimAndALaterFlightNoLongerHomes) {
  GameObject* cg = GameObject::Create("Commander");
  auto* commander = cg->AddComponent<NewCommanderController>();
  shooter = MakeUnit(UnitWeapon::M1, {-60, 0, -60});
  EnemyUnit* far = MakeEnemy(EnemyType::M1, {36, 0, 12.5f}, 5, 2.5f);  // body reaches into the sphere, beyond R
  rt.Step();
  USBazBullet* r = Rocket({0, 0, 0}, 12);
  r->SetSpeed(100);
  r->follow = true;
  r->targetPos = {40, 0, 0};
  r->daubleRad = true;
  r->slowing = 5;
  r->SetCommanderController();
  int steps = 0;
  while (r->gameObject()->activeSelf() && steps < 100) {
    rt.Step(0.02f);
    ++steps;
  }
  ASSERT_FALSE(r->gameObject()->activeSelf());
  EXPECT_LT(math::Distance(r->transform()->position(), Vec3(40, 0, 0)), 10.f);
  EXPECT_GT(math::Distance(r->transform()->position(), Vec3(40, 0, 0)), 8.f) << "burst at its first step within 10";
  EXPECT_EQ(commander->bazookaHitCounter, 1) << "the enemy past the blast counts";
  EXPECT_FLOAT_EQ(HealthOf(*far), 100);

  r->OnObjectSpawn();
  EXPECT_FALSE(r->follow);
  EXPECT_FALSE(r->daubleRad);
  EXPECT_FLOAT_EQ(r->slowing, 0);
  EXPECT_EQ(r->ExplosionFX(), "BazookaExplosion");
  EXPECT_EQ(r->CommanderController(), commander);
  r->transform()->setPosition({0, 0, 0});
  r->SetSpeed(100);
  rt.Step(0.02f);
  rt.Step(0.02f);
  rt.Step(0.02f);
  rt.Step(0.02f);
  rt.Step(0.02f);
  EXPECT_TRUE(r->gameObject()->activeSelf()) << "flies past the old aim point";
}

}  // namespace
