// The sniper from its template: accuracy bands, target choice (armoured
// cars first, the second enemy behind a blocked line), the slow-time stop,
// the smoke screen, its upgrades, and the sniper bullet with the commander's
// hit count.
#include "InfantryFixture.h"
#include "control/NewCommanderController.h"
#include "enemies/ArmoredController.h"
#include "forces/SniperBullet.h"
#include "forces/SniperController.h"

using namespace engine;

namespace {

struct SniperTest : InfantryFixture {
  SniperController* Control(Unit* u) { return u->GetComponent<SniperController>(); }
  // The enemy type alone is not relied on: the armoured controller is added by hand, so that the
  // sniper has a real car to prefer.
  EnemyUnit* Car(Vec3 pos) {
    EnemyUnit* e = MakeEnemy(EnemyType::Car, pos);
    e->gameObject()->AddComponent<ArmoredController>();
    return e;
  }
};

// With range 30 the bands change at 10 and 20. At 9 even a draw of 0 hits, at 15 only a draw of
// exactly 0 misses, and at 25 every draw up to and including 0.1 misses.
TEST_F(SniperTest, MissesOnlyOnADrawOfZeroUpToTwoThirdsAndOneInTenBeyond) {
  struct Case {
    float d, v;
    bool misses;
  } cases[] = {{9, 0, false}, {15, 0, true}, {15, 0.01f, false}, {19.9f, 0.05f, false},
               {25, 0.1f, true}, {25, 0.11f, false}, {25, 0, true}};
  for (const Case& c : cases)
    EXPECT_EQ(combat::Misses(c.d, 30, c.v, SniperController::accuracy), c.misses) << c.d << " " << c.v;
}

TEST_F(SniperTest, TakesAnArmouredCarAnywhereInTheListAndTheEarlierOfTwo) {
  Unit* u = Kind("Unit_Sniper", {0, 0, 0});
  EnemyUnit* near = MakeEnemy(EnemyType::M1, {0, 0, 10});
  EnemyUnit* car1 = Car({0, 0, 30});
  EnemyUnit* car2 = Car({0, 0, 20});
  // The order of these calls is the order of the list: the near rifleman first, then the car at
  // 30, then the car at 20. The wanted car is therefore neither the first entry nor the nearest.
  for (EnemyUnit* e : {near, car1, car2}) u->AddEnemy(e->gameObject());
  rt.Step();  // the first entry as a start
  EXPECT_EQ(Control(u)->myTarget.get(), near->transform());
  rt.Step();
  EXPECT_EQ(Control(u)->myTarget.get(), car1->transform()) << "the earlier car, though the other is nearer";
}

TEST_F(SniperTest, ABlockedLineWithOneEnemyKeepsThatEnemyAndStillShoots) {
  Unit* u = Kind("Unit_Sniper", {0, 0, 0});
  // The wall stands at 6, between the sniper and the enemy at 15, and no second enemy is on the
  // list to switch to.
  Wall({0, 2, 6});
  EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, 15});
  e->armor = 200;  // it outlives the shots
  u->AddEnemy(e->gameObject());
  Seconds(3);
  EXPECT_EQ(Control(u)->myTarget.get(), e->transform());
  EXPECT_TRUE(Control(u)->startFiring);
  EXPECT_LT(u->magazine, Control(u)->magazineCapacity) << "no sight test: it fires through the wall";
}

TEST_F(SniperTest, BelowTimeScaleOneItDoesNothingNotEvenItsSmokeTimer) {
  // The smoke upgrade is owned so that its timer would run at normal speed; a reading of 0 then
  // comes from the slowed time alone.
  Own("SniperI3");
  Unit* u = Kind("Unit_Sniper", {0, 0, 0});
  EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, 15});
  u->AddEnemy(e->gameObject());
  Time::setTimeScale(0.5f);
  Seconds(3);
  EXPECT_FALSE(Control(u)->myTarget);
  EXPECT_FLOAT_EQ(Control(u)->smokeElapsedTime, 0);
}

TEST_F(SniperTest, SmokeSwitchesOffTheBodiesOfUnitsWithinTenAndUnitTurnsThemOnAgain) {
  Unit* u = Kind("Unit_Sniper", {0, 0, 0});
  Unit* close = MakeUnit(UnitWeapon::M1, {6, 0, 0});
  Unit* far = MakeUnit(UnitWeapon::M1, {12, 0, 0});
  rt.Step();
  // The key is given only after the units have settled in, and the timer is then set just short of
  // its limit. At 60 frames a second the next frame brings 14.99 past 15 and releases the smoke.
  Own("SniperI3");
  Control(u)->smokeElapsedTime = 14.99f;
  Frames(2);
  // The sniper counts among the units within ten, so its own body is switched off as well.
  EXPECT_FALSE(u->mainCollider->enabled());
  EXPECT_FALSE(close->mainCollider->enabled());
  EXPECT_TRUE(far->mainCollider->enabled());
  // The bodies stay off for about 5 seconds. The wait is much shorter than the 15 seconds between
  // screens, so no second smoke can blur the result.
  Seconds(5.2f);
  EXPECT_TRUE(close->mainCollider->enabled());
}

TEST_F(SniperTest, StartUpgradesAndTheLatchedPenetration) {
  Own("SniperI1");
  Own("SniperI4");
  Unit* u = Kind("Unit_Sniper", {0, 0, 0});
  auto* sphere = u->rangeObject->GetComponent<SphereCollider>();
  EXPECT_FLOAT_EQ(Control(u)->rangeRadious, 4 * sphere->radius);
  // The keys owned before the spawn add a fifth to the maximum of 90, which is 18, and health is
  // filled up to match.
  EXPECT_EQ(u->maxHealth, 90 + 18);
  EXPECT_FLOAT_EQ(u->health, 108);
  // This key is bought while the sniper already stands in the field, so it has to be noticed later
  // on. It then adds 10 once; without the latch the extra second could add it again.
  Own("SniperI2");
  const int before = u->armorPenetration;
  Seconds(2.5f);
  EXPECT_EQ(u->armorPenetration, before + 10);
  Seconds(1);
  EXPECT_EQ(u->armorPenetration, before + 10) << "once per sniper";
}

struct SniperBulletTest : SniperTest {
  NewCommanderController* commander = nullptr;
  void ConfigureForces() override {
    // The override would hide the base setup, so that is called first.
    SniperTest::ConfigureForces();
    commander = GameObject::Create("Commander")->AddComponent<NewCommanderController>();
  }
  SniperBullet* Shoot(Unit* from, Vec3 at, Vec3 to, bool special = false) {
    auto* b = pool->SpawnAs<SniperBullet>(ObjectPooler::Pooltype::UnitSniperBullet, "UnitSniperBullet", at,
                                          math::LookRotation(to - at));
    // Pooled bullets keep their fields between flights, so the flag is written on every shot, also
    // when it is false.
    b->special = special;
    b->SetDamage(30);
    b->SetSpeed(200);
    b->SetUnitTag(from);
    return b;
  }
};

TEST_F(SniperBulletTest, EveryHitCountsForTheCommanderAndTheSpecialBulletPassesThroughCountingNone) {
  Unit* u = MakeUnit(UnitWeapon::Sniper, {0, 0, 0});
  rt.Step();
  std::vector<EnemyUnit*> row;
  std::vector<float> start;
  for (float z : {20.f, 30.f, 40.f}) {
    row.push_back(MakeEnemy(EnemyType::M1, {0, 0, z}));
    start.push_back(HealthOf(*row.back()));
  }
  // At speed 200 half a second is worth 100, enough to pass all three enemies at 20, 30 and 40.
  // Only the first is hurt, because an ordinary bullet ends at its first hit.
  SniperBullet* b = Shoot(u, {0, 2, 0}, {0, 2, 60});
  Seconds(0.5f);
  EXPECT_EQ(commander->sniperHitCounter, 1) << "the unit's bullet counts too";
  // The hit restarted the 5 s window, which has run since.
  EXPECT_GT(commander->sniperHitTimer, 4.4f);
  EXPECT_LE(commander->sniperHitTimer, 5.f);
  EXPECT_FLOAT_EQ(HealthOf(*row[0]), start[0] - 30);
  EXPECT_FLOAT_EQ(HealthOf(*row[1]), start[1]);
  // The special bullet takes 30 from each enemy in the row, which makes 60 in all for the first,
  // and leaves the commander's counter at 1.
  b = Shoot(u, {0, 2, 0}, {0, 2, 60}, true);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(HealthOf(*row[0]), start[0] - 60);
  EXPECT_FLOAT_EQ(HealthOf(*row[1]), start[1] - 30);
  EXPECT_FLOAT_EQ(HealthOf(*row[2]), start[2] - 30);
  EXPECT_EQ(commander->sniperHitCounter, 1);
  // The object goes back to the pool, so the flag is cleared for whoever takes it next.
  b->special = false;
}

TEST_F(SniperBulletTest, FliesThroughAnEnemyTaggedObjectWithoutAnEnemyAndKeepsTheShootersPenetration) {
  Unit* u = MakeUnit(UnitWeapon::Sniper, {0, 0, 0});
  u->armorPenetration = 6;
  rt.Step();
  GameObject* scenery = GameObject::Create("Scenery");
  // The box carries the enemy tag but no EnemyUnit. The bullet must not take the tag for a hit,
  // and has to fly on to the real enemy at 30.
  scenery->tag = "EnemyUnit";
  scenery->transform()->setPosition({0, 2, 15});
  scenery->AddComponent<BoxCollider>()->setSize({4, 4, 1});
  EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, 30});
  e->armor = 6;
  const float start = HealthOf(*e);
  SniperBullet* b = Shoot(u, {0, 2, 0}, {0, 2, 40});
  // The shooter is gone before the bullet has moved, so the penetration must already have been
  // taken from it. If it were lost, armour 6 would cut the damage from 30 to 24.
  Destroy(u->gameObject());
  Seconds(0.5f);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(HealthOf(*e), start - 30);
}

}  // namespace
