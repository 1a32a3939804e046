// The bursting shells of the mortar, the field cannon and the fighter plane,
// and the armoured car's bullet: their bands, whom they hurt on which
// ground, and what a pooled shell carries from an earlier flight.
#include "ForcesFixture.h"
#include "engine/physics/BoxCollider.h"
#include "forces/CanonBullet.h"
#include "forces/M2MortarBullet.h"
#include "forces/Plane01Bullet.h"
#include "forces/UnitArmordBullet.h"

using namespace engine;

namespace {

struct BurstTest : ForcesFixture {
  // The shells are built by hand, but the effects they spawn are asked for by tag, so each tag
  // needs a pool before a burst.
  void ConfigureForces() override {
    for (const char* tag : {"BombExplosion", "BazookaExplosion", "Plane01Explosion", "Blood"}) AddMarkerPool(tag);
  }

  // By default the shell is kinematic and without gravity, so it hangs at its place and bursts
  // there once ground touches it. With body true it is a moving body that falls.
  template <class T>
  T* Shell(Vec3 at, bool body = false) {
    GameObject* g = GameObject::Create("Shell");
    g->transform()->setPosition(at);
    auto* s = g->AddComponent<SphereCollider>();
    s->isTrigger = true;
    s->radius = 0.3f;
    auto* rb = g->AddComponent<Rigidbody>();
    rb->isKinematic = !body;
    rb->useGravity = body;
    T* shell = g->AddComponent<T>();
    // The spawn call clears what an earlier flight left, the firer included, so a test has to set
    // the firer after this and not before.
    shell->OnObjectSpawn();
    return shell;
  }
  // A ground piece under `at` with `tag`.
  GameObject* Ground(const char* tag, Vec3 at) {
    GameObject* g = GameObject::Create(tag);
    g->tag = tag;
    g->layer = LayerMask::NameToLayer("Ground");
    g->transform()->setPosition(at);
    auto* box = g->AddComponent<BoxCollider>();
    // The slab is 1 thick and centred on its position, so its top lies 0.5 higher: a piece at
    // height 2.5 reaches up to a shell hanging at 3.
    box->size = {200, 1, 200};
    return g;
  }
};

// For radius 35 the inner bands end at 35 / 3.5 = 10 and 35 / 2.5 = 14. The enemies at 9, 12 and
// 30 take all, half and a third, and the one at exactly 35 takes nothing. Division is in whole
// numbers: a third of 100 is 33, and half of 1 is 0.
TEST_F(BurstTest, AMortarShellOnTheRoadHurtsEnemiesInBandsOfThreeAndAHalfAndTwoAndAHalf) {
  struct Case {
    int damage;
    std::vector<float> taken;  // at 9, 12, 30 and 35
  } cases[] = {{100, {100, 50, 33, 0}}, {1, {1, 0, 0, 0}}};
  Unit* mortar = MakeUnit(UnitWeapon::M7, {-80, 0, -80});
  for (const Case& c : cases) {
    std::vector<EnemyUnit*> enemies;
    for (float d : {9.f, 12.f, 30.f, 35.f}) enemies.push_back(MakeEnemy(EnemyType::M1, {d, 0, 0}, 2, 1));
    // At 5 from the centre this unit is well inside the full-damage band, so its untouched health
    // can only come from the road rule.
    Unit* bystander = MakeUnit(UnitWeapon::M1, {0, 0, 5});
    rt.Step();
    auto* s = Shell<M2MortarBullet>({0, 3, 0});
    s->radious = 35;
    s->damage = c.damage;
    s->SetUnitTag(mortar);
    // The road is added last, around the waiting shell, so its contact is what sets off the burst,
    // with damage, radius and firer already in place.
    GameObject* road = Ground("EnemyPath", {0, 2.5f, 0});
    rt.Step(0.02f);
    rt.Step(0.02f);
    ASSERT_FALSE(s->gameObject()->activeSelf());
    for (size_t i = 0; i < enemies.size(); ++i)
      EXPECT_FLOAT_EQ(100 - HealthOf(*enemies[i]), c.taken[i]) << "damage " << c.damage << ", enemy " << i;
    EXPECT_FLOAT_EQ(bystander->health, 100) << "a player's shell on the road spares the units there";
    for (auto* e : enemies) Destroy(e->gameObject());
    Destroy(bystander->gameObject());
    Destroy(road);
    Destroy(s->gameObject());
    // The destroyed objects have to leave the scene before the next case, or its shell would meet
    // the old road and enemies.
    rt.Step();
  }
}

// A road lies on the ground and reaches as deep: a shell entering both in one
// step has landed on the road, whichever contact comes first.
TEST_F(BurstTest, AShellEnteringGroundAndRoadTogetherLandsOnTheRoad) {
  Unit* mortar = MakeUnit(UnitWeapon::M2Mortar, {-80, 0, -80});
  EnemyUnit* enemy = MakeEnemy(EnemyType::M1, {2, 0, 0}, 2, 1);
  Unit* bystander = MakeUnit(UnitWeapon::M1, {0, 0, 5});
  rt.Step();
  auto* s = Shell<M2MortarBullet>({0, 3, 0});
  s->radious = 35;
  s->damage = 30;
  s->SetUnitTag(mortar);
  // Both pieces fill the same space and the grass is created first. Landing on grass would hurt
  // the bystander at 5, as the next test shows for a unit's shell, so its full health proves that
  // the road won.
  Ground("CanPlaceOn", {0, 2.5f, 0});
  Ground("EnemyPath", {0, 2.5f, 0});
  rt.Step(0.02f);
  rt.Step(0.02f);
  ASSERT_FALSE(s->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(100 - HealthOf(*enemy), 30);
  EXPECT_FLOAT_EQ(bystander->health, 100);
}

// An enemy crew's shell on grass hurts the units with the crew's
// penetration; a shell last fired by the enemy and now by a unit carries no
// enemy firer into its next burst.
TEST_F(BurstTest, OnGrassTheShellHurtsUnitsWithTheFirerOfThisFlightOnly) {
  EnemyUnit* crew = MakeEnemy(EnemyType::M2_Mortar, {-60, 0, 0});
  crew->armorPenetration = 7;
  Unit* target = MakeUnit(UnitWeapon::M1, {2, 0, 0});
  // Armour 7 against penetration 7 cancels out and all 30 gets through. Without the crew's
  // penetration only 30 - 7 = 23 would, and that is how the second flight is told apart.
  target->armor = 7;
  rt.Step();
  auto* s = Shell<M2MortarBullet>({0, 3, 0});
  s->radious = 35;
  s->damage = 30;
  s->force = 4;
  s->SetSoldierTag(crew);
  GameObject* grass = Ground("CanPlaceOn", {0, 2.5f, 0});
  rt.Step(0.02f);
  rt.Step(0.02f);
  EXPECT_FLOAT_EQ(100 - target->health, 30) << "the crew's penetration matches the armour";

  Unit* mortar = MakeUnit(UnitWeapon::M2Mortar, {-80, 0, -80});
  // The same object flies again as it would from the pool: spawn first, then the new firer. In the
  // other order the spawn would wipe out the mortar just set.
  s->OnObjectSpawn();
  s->SetUnitTag(mortar);
  EXPECT_FALSE(s->SoldierTag().fired());
  s->transform()->setPosition({0, 5, 0});
  const float before = target->health;
  // The old grass has to be gone before the new piece appears, so that the second burst comes from
  // the piece at 4.5. From height 5 the target is still about 5.4 away and in the full-damage
  // band.
  Destroy(grass);
  rt.Step();
  Ground("CanPlaceOn", {0, 4.5f, 0});
  rt.Step(0.02f);
  rt.Step(0.02f);
  ASSERT_FALSE(s->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(before - target->health, 23) << "no firer: penetration 0 against armour 7";
}

// Pitch is the climb over the whole horizontal speed, not over one axis. For (3, 4, -4) the
// horizontal part is 5, and the angle whose tangent is 4 / 5 is 38.66 degrees. It is negative when
// the shell falls.
TEST(MortarPitch, FollowsTheFlightWhicheverWayItHeads) {
  struct Case {
    Vec3 v;
    float pitch;
  } cases[] = {{{10, 10, 0}, 45}, {{0, 10, 10}, 45}, {{0, -10, 10}, -45}, {{-10, 0, 0}, 0}, {{3, 4, -4}, 38.65981f}};
  for (const Case& c : cases) EXPECT_NEAR(M2MortarBullet::Pitch(c.v), c.pitch, 1e-3f) << c.v.x << "," << c.v.z;
}

TEST_F(BurstTest, AShellThatTimedOutStartsItsNextFlightStill) {
  auto* s = Shell<M2MortarBullet>({0, 50, 0}, true);
  // No step has run yet, so the test fills in the body itself. As none follows either, gravity
  // adds nothing and the velocity can be compared exactly with zero.
  s->myRigidbody = s->GetComponent<Rigidbody>();
  s->myRigidbody->setVelocity({30, 30, 0});
  s->OnObjectSpawn();
  EXPECT_EQ(s->myRigidbody->velocity(), Vec3(0));
}

TEST(CanonBands, WithAndWithoutTheEnlargedBlast) {
  struct Case {
    float d;
    bool dauble;
    float expected;
  } cases[] = {{3.99f, false, 90}, {4, false, 45},       {5.99f, false, 45},  {6, false, 30},  {11.99f, false, 30},
               {12, false, 0},     {2.66f, true, 60},    {2.67f, true, 30},  {3.99f, true, 30}, {4, true, 20},
               {11.99f, true, 20}, {12, true, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(CanonBullet::BandDamage(90, c.d, 12, c.dauble), c.expected, 1e-4f) << c.d << (c.dauble ? " dauble" : "");
  // With the flag set, a target 14 straight below the burst counts as distance 0, and one level
  // with it at 10 counts as about 6.9. Without the flag the plain distance of 10 is used.
  EXPECT_FLOAT_EQ(CanonBullet::BurstDistance({0, 20, 0}, {0, 6, 0}, true), 0);
  EXPECT_NEAR(CanonBullet::BurstDistance({0, 20, 0}, {10, 20, 0}, true), 6.9f, 0.05f);
  EXPECT_FLOAT_EQ(CanonBullet::BurstDistance({0, 20, 0}, {10, 20, 0}, false), 10);
}

TEST_F(BurstTest, APlaneShellBurstsOnTheGroundOnlyAndHitsInBands) {
  Unit* plane = MakeUnit(UnitWeapon::Plane01, {0, 80, 0});
  struct Case {
    float at;
    float taken;
  } cases[] = {{0.4f * 10, 30}, {0.9f * 10, 20}};
  std::vector<EnemyUnit*> enemies;
  for (const Case& c : cases) enemies.push_back(MakeEnemy(EnemyType::M1, {c.at, 0, 0}, 2, 0.5f));
  rt.Step();
  auto* s = Shell<Plane01Bullet>({0, 0.5f, 0});
  // Radius 10 puts the enemy at 4 in the half band, 30 of 60, and the one at 9 in the outer band,
  // 20 of 60.
  s->damageRadius = s->staticDamageRad = 10;
  s->damage = 60;
  s->SetUnitTag(plane);
  rt.Step(0.02f);
  EXPECT_TRUE(s->gameObject()->activeSelf()) << "an enemy's body does not set it off";
  Ground("CanPlaceOn", {0, 0, 0});
  rt.Step(0.02f);
  rt.Step(0.02f);
  ASSERT_FALSE(s->gameObject()->activeSelf());
  for (size_t i = 0; i < enemies.size(); ++i) EXPECT_FLOAT_EQ(100 - HealthOf(*enemies[i]), cases[i].taken);
}

TEST_F(BurstTest, EveryArmouredCarHitSlows) {
  Unit* car = MakeUnit(UnitWeapon::Armored, {-30, 0, 0});
  EnemyUnit* e = MakeEnemy(EnemyType::Mg, {0, 0, 0});
  e->speed = e->speedTemp = 10;
  rt.Step();
  auto* b = Shell<UnitArmordBullet>({-3, 1, 0});
  b->transform()->setRotation(math::LookRotation({1, 0, 0}));
  b->SetDamage(5);
  b->SetSpeed(50);
  // No slow is asked for, yet speed must still drop from 10 to 6, so the slow belongs to the hit
  // itself.
  b->SetSlowing(0);
  b->SetUnitTag(car);
  // The bullet covers 50 x 0.02 = 1 a step and starts 3 away, so ten steps are ample. Stopping
  // when it switches off lets the speed be read right after the hit, before a slow can wear off.
  for (int i = 0; i < 10 && b->gameObject()->activeSelf(); ++i) rt.Step(0.02f);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(100 - HealthOf(*e), 5);
  EXPECT_FLOAT_EQ(e->speed, 6) << "slowed with no slow upgrade";
}

}  // namespace
