// What Unit does for the infantry kinds: the shield bearer's reaction to
// every hit, the charger's death stun, the SMG gunner's death strike and the
// placed mega SMG's tint.
#include "InfantryFixture.h"
#include "control/PlaceableBuilding.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "forces/ShieldController.h"

using namespace engine;

namespace {

using InfantryUnitTest = InfantryFixture;

// At the origin, the normalized shot position is also the direction the bearer must face. Three
// hits of 60 with no armor cost 180 health, which passes the 100 mark once, at the second hit
// (120), so the "Shield" count rises by one.
TEST_F(InfantryUnitTest, EveryHitTurnsTheShieldToTheShooterEvenTheKillingOne) {
  Unit* u = Kind("Unit_Shield", {0, 0, 0});
  u->armor = 0;
  const int shields = Core::unitsKills["Shield"];
  for (Vec3 from : {Vec3(10, 0, 0), Vec3(-10, 0, 0), Vec3(0, 0, -10)}) {
    u->TakeDamage(60, 0, from, "Bullet", 0, from);
    const Vec3 f = u->transform()->forward();
    EXPECT_NEAR(math::Distance(f, math::Normalized(from)), 0, 1e-3f) << from.x << " " << from.z;
  }
  EXPECT_EQ(Core::unitsKills["Shield"], shields + 1) << "one count per 100 lost";
  rt.Step();
  EXPECT_TRUE(u->GetComponent<Animator>()->IsInState("Block"));
  // The last hit left the bearer facing -z. This one comes from +z, so a forward z of 1 can only
  // come from a turn made by the killing hit itself.
  u->TakeDamage(1000, 0, {0, 0, 10}, "Bullet", 0, {0, 0, 10});
  EXPECT_NEAR(u->transform()->forward().z, 1, 1e-3f);
}

// The enemies at 11 and 14 stand on either side of the reach of 12. The near one must get a stun
// of 1 second, or none when BayonetI4 is owned, and the far one gets none in both passes.
TEST_F(InfantryUnitTest, ADyingChargerStunsWithinTwelveUnlessItCallsTheStrike) {
  for (bool strike : {false, true}) {
    Own("BayonetI3");
    upgrades->upgradesDic["BayonetI4"] = strike;
    Unit* u = Kind("Unit_Charging", {0, 0, 0});
    EnemyUnit* near = MakeEnemy(EnemyType::M1, {0, 0, 11});
    EnemyUnit* far = MakeEnemy(EnemyType::M1, {0, 0, 14});
    u->TakeDamage(1000, 0, {0, 0, 0}, "Bullet", 0, {0, 0, 0});
    EXPECT_FLOAT_EQ(near->stunTimerWait, strike ? 0.f : 1.f) << strike;
    EXPECT_FLOAT_EQ(far->stunTimerWait, 0);
    // Both passes use the same spots, so the first pass's units must be gone before the next
    // begins.
    for (GameObject* g : {u->gameObject(), near->gameObject(), far->gameObject()}) Destroy(g);
    rt.Step();
  }
}

TEST_F(InfantryUnitTest, ADyingSmgGunnerCallsTheStrikeOnAPointOfTheBaseButNotWhenMerged) {
  Own("SMGI4");
  GameObject* shell = GameObject::Create("Shell");
  shell->tag = "TestShell";
  shell->transform()->setPosition({0, -500, 0});
  // Both artillery fields get the same shell, so the tag count finds a strike whichever of the two
  // is dropped.
  core->artilleryBombLow = shell;
  core->artilleryBomb = shell;
  // The base's child 1 holds the strike points.
  GameObject* spare = GameObject::Create("First");
  spare->transform()->SetParent(core->transform(), false);
  spare->transform()->SetSiblingIndex(0);
  GameObject* points = GameObject::Create("StrikePoints");
  points->transform()->SetParent(core->transform(), false);
  points->transform()->SetSiblingIndex(1);
  GameObject* p = GameObject::Create("P0");
  p->transform()->SetParent(points->transform(), false);
  p->transform()->setLocalPosition({5, 0, 5});
  // Less the template itself.
  auto shells = [] { return GameObject::FindGameObjectsWithTag("TestShell").size() - 1; };
  // The merge death, marked by the "ToMega" damage kind, goes first, while no shell has fallen.
  // Both deaths get the same 1.2 seconds, so a strike that was merely late would not pass for
  // none.
  Unit* merged = Kind("Unit_SMG", {0, 0, 0});
  merged->TakeDamage(2000, 50, {0, 0, 0}, "ToMega", 0, {0, 0, 0});
  Seconds(1.2f);
  EXPECT_EQ(shells(), 0u);
  Unit* shot = Kind("Unit_SMG", {10, 0, 0});
  shot->TakeDamage(2000, 0, {10, 0, 0}, "Bullet", 0, {0, 0, 0});
  Seconds(1.2f);
  EXPECT_GE(shells(), 1u);
}

TEST_F(InfantryUnitTest, APlacedMegaSmgTurnsItsFigureRed) {
  Unit* u = Kind("Unit_SMG_Mega", {0, 0, 0});
  auto* marker = u->GetComponent<PlaceableBuilding>();
  // Without this check an empty list would let the color loop pass without testing anything.
  ASSERT_FALSE(marker->gm.empty());
  for (auto& r : marker->gm) EXPECT_EQ(r->color, Color::red());
}

}  // namespace
