// The kinds placed on the road: the bicycle bomber's ride and blast, the
// bayonet charger's stab, slow and counter-damage, the shield bearer's
// latches; and the mines the bomber scatters.
#include "InfantryFixture.h"
#include "forces/ShieldController.h"
#include "forces/UnitBicycleController.h"
#include "forces/UnitM1BayonetController.h"

using namespace engine;

namespace {

using RoadKindsTest = InfantryFixture;

// With radious 9 and damage 90 the blast takes all 90 at 2.9, half at 5 and a third at 8. An enemy
// at exactly 9 takes nothing, so the outer edge is exclusive.
TEST_F(RoadKindsTest, TheBombersBlastHurtsInThreeBandsAndStunsForTwoSeconds) {
  Unit* u = Kind("Unit_Bicycle", {0, 0, 0});
  auto* bomber = u->GetComponent<UnitBicycleController>();
  bomber->radious = 9;
  bomber->damage = 90;
  struct Case {
    float d, taken;
  } cases[] = {{2.9f, 90}, {5, 45}, {8, 30}, {9, 0}};
  std::vector<EnemyUnit*> enemies;
  for (const Case& c : cases) enemies.push_back(MakeEnemy(EnemyType::M1, {c.d, 0, 0}, 6, 0.3f));
  rt.Step();
  bomber->Explode();
  for (size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_FLOAT_EQ(HealthOf(*enemies[i]), 100 - cases[i].taken) << cases[i].d;
    // The stun goes with the damage: the enemy at 9, which lost nothing, must keep a timer of 0.
    EXPECT_FLOAT_EQ(enemies[i]->stunTimerWait, cases[i].taken > 0 ? 2.f : 0.f) << cases[i].d;
  }
  EXPECT_FALSE(u->gameObject()->activeSelf());
  EXPECT_FALSE(u->IsDead()) << "switched off, not killed";
}

TEST_F(RoadKindsTest, BomberUpgradesAtItsStart) {
  for (const char* k : {"BicycleI0", "BicycleI1", "BicycleI3"}) Own(k);
  Unit* u = FromTemplate("Unit_Bicycle", {0, 0, 0});
  auto* bomber = u->GetComponent<UnitBicycleController>();
  bomber->radious = 9;
  bomber->speed = 10;
  u->maxHealth = 40;
  // The upgrades are applied by this step, so the base values have to be set before it. They
  // become 9 x 1.5 = 13.5, 10 x 1.3 = 13 and 40 x 1.35 = 54, and health is filled to the raised
  // maximum.
  rt.Step();
  EXPECT_FLOAT_EQ(bomber->radious, 13.5f);
  EXPECT_FLOAT_EQ(bomber->speed, 13);
  EXPECT_EQ(u->maxHealth, 54);
  EXPECT_FLOAT_EQ(u->health, 54);
}

TEST_F(RoadKindsTest, AFastBomberBurstsOnTheFrameItsMoveReachesTheTarget) {
  Unit* u = Kind("Unit_Bicycle", {0, 0, 0});
  auto* bomber = u->GetComponent<UnitBicycleController>();
  bomber->speed = 100;  // 1.67 a frame at 60 frames a second
  EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, 4.5f}, 6, 0.3f);
  u->AddEnemy(e->gameObject());
  const float start = HealthOf(*e);
  // Eight frames at 1.67 could carry it 13.3, far past the enemy at 4.5, so a bomber that missed
  // the moment of contact would ride on and stay active.
  Frames(8);
  EXPECT_FALSE(u->gameObject()->activeSelf());
  EXPECT_LT(HealthOf(*e), start);
}

TEST_F(RoadKindsTest, MinesTwoAtTheBlastAndThreeAtDeath) {
  Own("BicycleI2");
  GameObject* mine = MineTemplate();
  core->mine = mine;
  Unit* u = Kind("Unit_Bicycle", {0, 0, 0});
  u->GetComponent<UnitBicycleController>()->minePrefab = mine;
  u->GetComponent<UnitBicycleController>()->Explode();
  EXPECT_EQ(Mines().size(), 2u);
  for (Mine* m : Mines()) Destroy(m->gameObject());
  // The destroyed mines must be gone before the second count, or the death would seem to leave
  // five instead of three.
  rt.Step();
  Unit* dying = Kind("Unit_Bicycle", {20, 0, 0});
  dying->TakeDamage(1000, 0, {20, 0, 0}, "Bullet", 0, {0, 0, 0});
  EXPECT_EQ(Mines().size(), 3u);
}

// Armour is set to 0 so that counter-damage arrives unreduced unless a test sets its own.
struct ChargerTest : RoadKindsTest {
  Unit* Charger(Vec3 pos) {
    Unit* u = Kind("Unit_Charging", pos);
    u->armor = 0;
    return u;
  }
};

// The two distances lie on either side of the root of 75, about 8.66: 8.6 squared is 73.96 and
// stabs, 8.7 squared is 75.69 and does not.
TEST_F(ChargerTest, StabsWithinReachOfTheSquaredDistance75) {
  for (float d : {8.6f, 8.7f}) {
    Unit* u = Charger({0, 0, 0});
    auto* c = u->GetComponent<UnitM1BayonetController>();
    // A charger that runs would close the gap and stab in both cases. staticSpeed is zeroed too,
    // because speed goes back to it when a slow ends.
    c->speed = c->staticSpeed = 0;
    EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, d});
    const float start = HealthOf(*e);
    u->AddEnemy(e->gameObject());
    Frames(2);
    EXPECT_EQ(HealthOf(*e) < start, d < 8.66f) << d;
    Destroy(u->gameObject());
    Destroy(e->gameObject());
    rt.Step();
  }
}

// An enemy damage of 40 gives a base of 10, less the armour that penetration leaves: 10 - 4 = 6,
// and 10 - (4 - 2) = 8. Armour 20 would push it below zero, so the floor of a quarter of the base,
// 2.5, applies.
TEST_F(ChargerTest, CounterDamageIsAQuarterOfTheEnemysByTheSharedRule) {
  struct Case {
    int armor, penetration;
    float taken;
  } cases[] = {{0, 0, 10}, {4, 0, 6}, {4, 2, 8}, {20, 0, 2.5f}};
  for (const Case& k : cases) {
    Unit* u = Charger({0, 0, 0});
    u->armor = k.armor;
    EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, 5});
    e->damage = 40;
    e->armorPenetration = k.penetration;
    u->AddEnemy(e->gameObject());
    const float before = u->health;
    // Two frames hold exactly one stab, so the loss measured is a single counter hit.
    Frames(2);
    EXPECT_FLOAT_EQ(before - u->health, k.taken) << k.armor << " " << k.penetration;
    Destroy(u->gameObject());
    Destroy(e->gameObject());
    rt.Step();
  }
}

TEST_F(ChargerTest, RunsFasterWithBayonetI0UntilItsFirstStabSlowsIt) {
  Own("BayonetI0");
  Unit* u = FromTemplate("Unit_Charging", {0, 0, 0});
  auto* c = u->GetComponent<UnitM1BayonetController>();
  c->speed = c->staticSpeed = 10;
  rt.Step();
  u->SetPlaced(true);
  EXPECT_FLOAT_EQ(c->speed, 13);
  EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, 5});
  // The high armour also keeps the enemy alive, so that every later stab can be counted by the
  // single point it takes.
  e->armor = 119;  // each stab takes 1
  u->armorPenetration = 0;
  u->AddEnemy(e->gameObject());
  // Each stab multiplies the current speed by 0.2, so slows stack: 13 becomes 2.6 here and 0.52
  // after the second stab.
  Frames(2);
  EXPECT_FLOAT_EQ(c->speed, 13 * 0.2f);
  // While the enemy stays in reach it stabs every second frame.
  const float after = HealthOf(*e);
  Frames(2);
  EXPECT_FLOAT_EQ(HealthOf(*e), after - 1);
  EXPECT_NEAR(c->speed, 13 * 0.04f, 1e-4f) << "two stabs: 4 %";
  // With the enemy off the list no new stab renews the slow. Once it has run out, speed returns to
  // staticSpeed, 10, and not to the upgraded 13.
  u->RemoveEnemy(e->gameObject());
  Destroy(e->gameObject());
  Seconds(3.1f);
  EXPECT_FLOAT_EQ(c->speed, 10);
}

TEST_F(RoadKindsTest, TheShieldLatchesOneKeyAFrameAndI3Besides) {
  for (int i = 0; i < 5; ++i) Own("ShiledI" + std::to_string(i));
  Unit* u = FromTemplate("Unit_Shield", {0, 0, 0});
  rt.Step();
  auto* s = u->GetComponent<ShieldController>();
  u->armor = 10;
  // Latching starts only once the bearer is placed. Had the earlier step latched a key, ShiledI1
  // would already be set after the next one.
  u->SetPlaced(true);
  rt.Step();
  EXPECT_TRUE(s->ShiledI0 && s->ShiledI3);
  EXPECT_FALSE(s->ShiledI1);
  EXPECT_EQ(s->boxCollider->size, Vec3(6.25f, 8.12f, 3.5f));
  rt.Step();
  EXPECT_TRUE(s->ShiledI1 && !s->ShiledI2);
  rt.Step();
  EXPECT_TRUE(s->ShiledI2 && !s->ShiledI4);
  EXPECT_EQ(u->armor, 12);
  rt.Step();
  EXPECT_TRUE(s->ShiledI4);
  // All keys are latched by now, and a raise repeated each frame would show as armour above 12.
  Frames(5);
  EXPECT_EQ(u->armor, 12) << "once per bearer";
  Unit* thin = FromTemplate("Unit_Shield", {10, 0, 0});
  rt.Step();
  // The raise is a fifth in whole numbers: 10 becomes 12, while 3 x 1.2 = 3.6 drops back to 3, so
  // thin armour gains nothing.
  thin->armor = 3;
  thin->SetPlaced(true);
  Frames(4);
  EXPECT_EQ(thin->armor, 3);
}

}  // namespace
