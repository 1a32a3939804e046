// The one-off bonuses of placement: neighbours within 10 and 25 in the
// overlap query's order, sandbags and machine gunners, and placement while
// the game is paused.
#include "ForcesFixture.h"
#include "engine/physics/BoxCollider.h"
#include "forces/M1Controller.h"

using namespace engine;

namespace {

// The bonuses under test are given inside SetPlaced(true), so most checks here read their results
// straight after that call, without another step. Neighbours must therefore stand in the world
// before the unit is placed.
struct PlacementTest : ForcesFixture {
  int Icons(Unit* u, const std::string& name = "FeedBackIconArmored(Clone)") {
    int n = 0;
    // Adds each comparison as 0 or 1 and looks at direct children only.
    for (Transform* c : u->transform()->children()) n += c->gameObject()->name == name;
    return n;
  }
  // Neighbours first, so that they come first in the query; then the unit.
  Unit* PlaceAfter(UnitWeapon kind, Vec3 pos) {
    Unit* u = MakeUnit(kind, pos);
    // The step lets the neighbours and the unit pass through a frame before SetPlaced looks for
    // them.
    rt.Step();
    u->SetPlaced(true);
    return u;
  }
};

TEST_F(PlacementTest, EachArmouredCarWithin10RaisesMaximumHealthBy25Percent) {
  Own("ArmoredI2");
  MakeUnit(UnitWeapon::Armored, {5, 0, 0});
  MakeUnit(UnitWeapon::Armored, {0, 0, 8});
  MakeUnit(UnitWeapon::Armored, {12, 0, 0});  // too far
  Unit* u = PlaceAfter(UnitWeapon::M1, {0, 0, 0});
  // The second car works on the raised value and the fraction is dropped: a quarter of 125 is
  // 31.25, so 31 is added. Two bonuses on the base of 100 would give 150.
  EXPECT_EQ(u->maxHealth, 156);  // 100 + 25, then 125 + 31
  EXPECT_FLOAT_EQ(u->health, 156);
  EXPECT_EQ(u->armor, 10);
  EXPECT_EQ(Icons(u), 2);
  // The range object has to stay the last child, since its sphere is looked up by that index. An
  // icon added behind it would be found in its place.
  EXPECT_EQ(u->transform()->GetChild(u->transform()->childCount() - 1)->gameObject()->name, "Range");
}

TEST_F(PlacementTest, SandbagsAndTheMachineGunnerGiveTheHealthBonusOnce) {
  GameObject* bags = GameObject::Create("Bags");
  bags->tag = "SandBags";
  auto* box = bags->AddComponent<BoxCollider>();
  box->isTrigger = true;
  // The box reaches 3 from the origin on x and z, so the gunner at the origin is inside and the
  // rifleman at 40 is not.
  box->setSize({6, 4, 6});
  Unit* mg = MakeUnit(UnitWeapon::Mg, {0, 0, 0});
  Unit* rifle = MakeUnit(UnitWeapon::M1, {40, 0, 0});
  Frames(3);
  ASSERT_TRUE(mg->behindSandBags);
  mg->SetPlaced(true);
  rifle->SetPlaced(true);
  // Sandbags and gunner both qualify here, yet 100 grows by 20 a single time and one icon appears.
  EXPECT_EQ(mg->maxHealth, 120);
  EXPECT_FLOAT_EQ(mg->health, 120);
  EXPECT_EQ(Icons(mg), 1);
  EXPECT_EQ(rifle->maxHealth, 100);
  EXPECT_EQ(Icons(rifle), 0);
  mg->transform()->setPosition({20, 0, 0});
  Frames(3);
  EXPECT_FALSE(mg->behindSandBags);
}

TEST_F(PlacementTest, ASniperWithin10WidensOnlyARiflemansAccuracyRange) {
  MakeUnit(UnitWeapon::Sniper, {4, 0, 0});
  // Comes from the template because the check below needs its M1Controller.
  Unit* rifle = FromTemplate("Unit_M1", {0, 0, 0});
  Unit* mg = MakeUnit(UnitWeapon::Mg, {0, 0, 5});
  rt.Step();
  const float fireRate = mg->fireRate;
  rifle->SetPlaced(true);
  mg->SetPlaced(true);
  EXPECT_FLOAT_EQ(rifle->GetComponent<M1Controller>()->rangeRadious, 60);  // 3 x its range sphere of 20
  EXPECT_EQ(mg->maxHealth, 120);  // its own machine-gunner bonus only
  EXPECT_FLOAT_EQ(mg->fireRate, fireRate);
}

TEST_F(PlacementTest, AnOwnedFarRuleEndsTheScan) {
  // The cannon at 20 counts only in the far band, the car at 5 in the near one. With CanonI4
  // owned, damage goes from 20 to 22 and the scan stops before the car, so health stays at 100.
  // Without it the scan goes on and the car gives 125.
  struct Case {
    bool owned;
    int damage, maxHealth;
  } cases[] = {{true, 22, 100}, {false, 20, 125}};
  for (const Case& c : cases) {
    upgrades->upgradesDic["CanonI4"] = c.owned;
    Unit* cannon = MakeUnit(UnitWeapon::Canon, {20, 0, 0});
    Unit* car = MakeUnit(UnitWeapon::Armored, {5, 0, 0});  // later in the query's order
    Unit* u = MakeUnit(UnitWeapon::M1, {0, 0, 0});
    u->damage = 20;
    rt.Step();
    u->SetPlaced(true);
    EXPECT_EQ(u->damage, c.damage) << "CanonI4 owned: " << c.owned;
    EXPECT_EQ(u->maxHealth, c.maxHealth) << "CanonI4 owned: " << c.owned;
    // Clears the neighbours, or the next case would find two sets of them.
    for (Unit* x : {cannon, car, u}) Destroy(x->gameObject());
    rt.Step();
  }
}

TEST_F(PlacementTest, ShieldArmourAndTheSMGsSlowerFireSkipMedics) {
  Own("ShiledI1");
  MakeUnit(UnitWeapon::SMG, {0, 0, 5});
  Unit* shield = MakeUnit(UnitWeapon::Shield, {15, 0, 0});
  shield->armor = 10;
  Unit* medic = MakeUnit(UnitWeapon::Medic, {0, 0, 0});
  Unit* rifle = MakeUnit(UnitWeapon::M1, {0, 0, 3});
  medic->fireRate = rifle->fireRate = 1;
  rt.Step();
  // The medic goes first, while the shield still has its starting armour; the rifle's placement
  // changes it.
  medic->SetPlaced(true);
  EXPECT_EQ(shield->armor, 10);
  EXPECT_FLOAT_EQ(medic->fireRate, 1);
  rifle->SetPlaced(true);
  EXPECT_FLOAT_EQ(rifle->fireRate, 1.2f);
  // This bonus is written to the neighbour, not to the unit being placed: the shield, about 15.3
  // away, goes from 10 to 12.
  EXPECT_EQ(shield->armor, 12);
}

TEST_F(PlacementTest, PlacingWhilePausedLetsTimeRunForOneShortStep) {
  Time::setTimeScale(0);
  Unit* u = MakeUnit(UnitWeapon::M1, {0, 0, 0});
  rt.Step();
  Collider* body = u->GetComponent<Collider>();
  EXPECT_FALSE(body->enabled()) << "made while paused";
  u->SetPlaced(true);
  EXPECT_TRUE(body->enabled());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  // Two frames are enough for the pause to return, while the collider that placement switched on
  // stays on.
  Frames(2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(body->enabled());
}

}  // namespace
