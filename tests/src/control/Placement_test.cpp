// The hand: pick, positioning by tap, validity by ground and unit kind, the
// put with its refusals, the drops, the units that skip the hand, and the
// placement milestones.
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "src/control/BarFixture.h"

using namespace engine;

namespace {

using PlacementTest = BarFixture;

TEST_F(PlacementTest, PickTapPutThroughTheRealButtons) {
  Click(SlotButton(0));
  ASSERT_TRUE(Hand());
  EXPECT_TRUE(PutMenu()->activeSelf());
  EXPECT_TRUE(MouseController::clickedSolider);
  EXPECT_EQ(Hand()->transform()->position(), Vec3(5, 100, 85));
  // The overlay kept hidden by the scene shows while a unit is in hand.
  auto* overlay = GameObject::Find("Overlay")->GetComponent<MeshRenderer>();
  EXPECT_TRUE(overlay->enabled());
  // The mouse drives the touch: a click on the ground positions the unit,
  // and a pointer resting on the put button does not make the spot invalid.
  ClickAt(Screen({0, 0, 10}));
  Frames(3);
  EXPECT_NEAR(Hand()->transform()->position().z, 10, 0.05);
  Unit* u = Hand();
  ASSERT_TRUE(u->GetComponent<PlaceableBuilding>()->placeAble);
  Click(PutButton());
  EXPECT_EQ(Hand(), nullptr);
  EXPECT_TRUE(u->IsPlaced());
  EXPECT_FALSE(PutMenu()->activeSelf());
  EXPECT_EQ(money->money, 900);
  EXPECT_EQ(mc->lastBuiltUnit.get(), u);
  EXPECT_EQ(mc->battlefieldUnitNumb, 1);
  EXPECT_EQ(mc->placesUnits, std::vector<UnitWeapon>{UnitWeapon::M1});
  EXPECT_FALSE(overlay->enabled());
  Frames();
  EXPECT_FALSE(MouseController::clickedSolider);
}

TEST_F(PlacementTest, ValidityByGroundTagAndUnitKind) {
  struct Case {
    const char* unit;
    float x;
    bool valid;
  } cases[] = {
      {"Rifleman", 0, true},  {"Rifleman", -15, false}, {"Rifleman", 15, false},
      {"Biker", 0, false},    {"Biker", -15, false},    {"Biker", 15, true},
      {"Charger", 15, true},  {"Charger", 0, false},
  };
  for (const Case& c : cases) {
    mc->InstantiateUnit(Template(c.unit));
    ASSERT_TRUE(Hand()) << c.unit;
    Tap({c.x, 0, 5});
    Frames(3);
    EXPECT_EQ(Hand()->GetComponent<PlaceableBuilding>()->placeAble, c.valid) << c.unit << " at x " << c.x;
    auto* body = Hand()->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_EQ(body->color == Color::red(), !c.valid) << c.unit << " at x " << c.x;
    mc->CancelUnit();
    Frames();
  }
}

// Only the unit placed last counts, and only a machine gun or an
// anti-aircraft gun keeps others at a squared distance of 120.
TEST_F(PlacementTest, SpacingFromTheLastMachineGun) {
  ASSERT_TRUE(Place("Gunner", {0, 0, 0}));
  struct Case {
    float d;
    bool valid;
  } cases[] = {{std::sqrt(119.f), false}, {std::sqrt(121.f), true}};
  for (const Case& c : cases) {
    mc->InstantiateUnit(Template("Rifleman"));
    Tap({c.d, 0, 0});
    Frames(3);
    EXPECT_EQ(Hand()->GetComponent<PlaceableBuilding>()->placeAble, c.valid) << c.d;
    mc->CancelUnit();
  }
  ASSERT_TRUE(Place("Rifleman", {0, 0, 20}));
  mc->InstantiateUnit(Template("Rifleman"));
  Tap({5, 0, 0});
  Frames(3);
  EXPECT_TRUE(Hand()->GetComponent<PlaceableBuilding>()->placeAble);
}

// Contacts send no exit for a unit that dies or is switched off, so the
// blocking list drops such colliders itself.
TEST_F(PlacementTest, AGoneUnitStopsBlockingTheSpot) {
  for (bool destroy : {true, false}) {
    Unit* blocker = Place("Rifleman", {0, 0, 10});
    ASSERT_TRUE(blocker);
    mc->InstantiateUnit(Template("Rifleman"));
    Tap({0.5f, 0, 10});
    Frames(3);
    ASSERT_FALSE(Hand()->GetComponent<PlaceableBuilding>()->placeAble);
    if (destroy) Destroy(blocker->gameObject());
    else blocker->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_TRUE(Hand()->GetComponent<PlaceableBuilding>()->placeAble) << (destroy ? "destroyed" : "deactivated");
    mc->CancelUnit();
    Frames();
  }
}

TEST_F(PlacementTest, RefusedPicksAndPuts) {
  // Short of money: the unit in hand is dropped, the hand stays empty, and
  // the put menu, open for the dropped unit, closes with nothing to put.
  Click(SlotButton(0));
  ASSERT_TRUE(Hand());
  ASSERT_TRUE(PutMenu()->activeSelf());
  Ref<GameObject> first = Hand()->gameObject();
  SetMoney(299);
  Click(SlotButton(1));
  EXPECT_EQ(Hand(), nullptr);
  EXPECT_FALSE(first);
  EXPECT_FALSE(PutMenu()->activeSelf());
  SetMoney(99);
  Click(SlotButton(0));
  EXPECT_EQ(Hand(), nullptr);
  EXPECT_FALSE(PutMenu()->activeSelf());

  // On an invalid spot the put does nothing and the menu stays.
  SetMoney(1000);
  Click(SlotButton(0));
  Tap({-15, 0, 5});
  Frames(3);
  Click(PutButton());
  ASSERT_TRUE(Hand());
  EXPECT_TRUE(PutMenu()->activeSelf());
  EXPECT_EQ(money->money, 1000);

  // Money spent between pick and put: the put is refused and the unit kept.
  Tap({0, 0, 5});
  Frames(3);
  SetMoney(99);
  Click(PutButton());
  ASSERT_TRUE(Hand());
  EXPECT_FALSE(Hand()->IsPlaced());
  EXPECT_EQ(money->money, 99);
  SetMoney(100);
  Click(PutButton());
  EXPECT_EQ(Hand(), nullptr);
  EXPECT_EQ(money->money, 0);

  // While paused only the flag is set.
  SetMoney(1000);
  core->gameIsPause = true;
  MouseController::clickedSolider = false;
  mc->InstantiateUnit(Template("Rifleman"));
  EXPECT_TRUE(MouseController::clickedSolider);
  EXPECT_EQ(Hand(), nullptr);
  core->gameIsPause = false;

  // The cancel button hides the menu also with nothing in hand.
  PutMenu()->SetActive(true);
  Click(CancelButton());
  EXPECT_FALSE(PutMenu()->activeSelf());

  // A template without a placement marker is refused with a message.
  mc->InstantiateUnit(Template("Unplaceable"));
  EXPECT_EQ(Hand(), nullptr);
  EXPECT_TRUE(rt.LogContains("'Unplaceable': no PlaceableBuilding component"));
}

// A picked unit waits at its parking place until a tap moves it onto the
// ground; from there no put may take it, whatever the validity test sees.
TEST_F(PlacementTest, APutNeedsASpotTheUnitWasTappedOnto) {
  enum class Before { Nothing, TapOffTheMap, StoppedTimeWithPointerOnGround };
  for (Before before : {Before::Nothing, Before::TapOffTheMap, Before::StoppedTimeWithPointerOnGround}) {
    SCOPED_TRACE(static_cast<int>(before));
    SetMoney(1000);
    Click(SlotButton(0));
    ASSERT_TRUE(Hand());
    if (before == Before::TapOffTheMap) Tap({55, 0, 0});
    if (before == Before::StoppedTimeWithPointerOnGround) {
      Input::Enqueue(InputEvent::MouseMove(Screen({0, 0, 5})));
      Time::setTimeScale(0);
    }
    Frames(3);
    Unit* held = Hand();
    EXPECT_FALSE(held->GetComponent<PlaceableBuilding>()->placeAble);
    Click(PutButton());
    Time::setTimeScale(1);
    EXPECT_EQ(Hand(), held);
    EXPECT_FALSE(held->IsPlaced());
    EXPECT_EQ(held->transform()->position(), Vec3(5, 100, 85));
    EXPECT_EQ(money->money, 1000);
    EXPECT_TRUE(PutMenu()->activeSelf());
    // A tap on the ground makes the same unit placeable.
    Tap({0, 0, 5});
    Frames(3);
    Click(PutButton());
    EXPECT_EQ(Hand(), nullptr);
    EXPECT_TRUE(held->IsPlaced());
    EXPECT_EQ(money->money, 900);
    Destroy(held->gameObject());
    Frames();
  }
}

TEST_F(PlacementTest, ATankNeedsItsCommanderPointsAndSkipsTheHand) {
  core->commanderPoints = 1199;
  mc->InstantiateUnit(Template("Tank"));
  Frames();
  EXPECT_FALSE(mc->tank);
  EXPECT_EQ(money->money, 1000);
  EXPECT_FLOAT_EQ(core->commanderPoints, 1199);
  EXPECT_FALSE(core->haveTank);

  core->commanderPoints = 1300;
  mc->InstantiateUnit(Template("Tank"));
  Frames();
  ASSERT_TRUE(mc->tank);
  EXPECT_EQ(Hand(), nullptr);
  Unit* tank = mc->tank->GetComponent<Unit>();
  EXPECT_TRUE(tank->IsPlaced());
  EXPECT_EQ(mc->tank->transform()->position(), Vec3(-40, 0, 20));
  EXPECT_EQ(money->money, 400);
  EXPECT_FLOAT_EQ(core->commanderPoints, 100);
  EXPECT_TRUE(core->haveTank);
  // The track lies left of the camera: the marker sits at the right edge.
  EXPECT_TRUE(mc->spriteIndicator->gameObject()->activeSelf());
  EXPECT_EQ(mc->spriteIndicator->GetComponent<RectTransform>()->pivot, Vec2(1, 0.5f));
}

TEST_F(PlacementTest, TheHalfTrackStandsHigherAndCountsFour) {
  Unit* ht = Place("Halftrack", {0, 0, 10});
  ASSERT_TRUE(ht && ht->IsPlaced());
  EXPECT_NEAR(ht->transform()->position().y, 0.1f + 3.2f, 0.05);
  EXPECT_EQ(mc->battlefieldUnitNumb, 4);
}

TEST_F(PlacementTest, DropsDestroyTheCopyAndItsRangeCircle) {
  Place("Medic", {20, 0, -20});
  mc->InstantiateUnit(Template("Medic"));
  Frames();
  Unit* held = Hand();
  ASSERT_TRUE(held && held->rangeImg);
  EXPECT_TRUE(mc->medics[0]->rangeImg->gameObject()->activeSelf());
  Ref<GameObject> copy = held->gameObject(), circle = held->rangeImg->gameObject();
  // A right click in a frame where a single touch begins drops the hand.
  Input::Enqueue(InputEvent::MouseDown(1));
  Input::Enqueue(InputEvent::TouchBegan(0, Screen({0, 0, 0})));
  Frames();
  Input::Enqueue(InputEvent::MouseUp(1));
  Input::Enqueue(InputEvent::TouchEnded(0, Screen({0, 0, 0})));
  Frames();
  EXPECT_EQ(Hand(), nullptr);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(circle);
  EXPECT_FALSE(mc->medics[0]->rangeImg->gameObject()->activeSelf());
}

// The first medic of any battle hurts every unit by 15 under the damage rule.
TEST_F(PlacementTest, FirstMedicMilestone) {
  Unit* rifleman = Place("Rifleman", {0, 0, 10});
  Unit* armoured = Place("Armoured", {0, 0, -10});  // a machine gunner: 120 health once placed
  Place("Rifleman", {-5, 0, 10});                   // the third unit has its own milestone
  EXPECT_FALSE(mc->medicPlaced);
  Unit* medic = Place("Medic", {20, 0, 0});
  ASSERT_TRUE(rifleman && armoured && medic);
  EXPECT_TRUE(mc->medicPlaced);
  EXPECT_FLOAT_EQ(rifleman->Health(), 85);
  EXPECT_FLOAT_EQ(armoured->Health(), 115);  // armour 10 takes 10 off the 15
  EXPECT_FLOAT_EQ(medic->Health(), 85);
  Place("Medic", {25, 0, 0});
  EXPECT_FLOAT_EQ(rifleman->Health(), 85);
}

// The placement that brings the field to exactly 3 clears the hold on
// fire, once, and a sniper placed then waits for the next sniper.
TEST_F(PlacementTest, ThirdUnitReleasesFireBeforeTheSniperMilestone) {
  core->stopFire = true;
  Place("Rifleman", {0, 0, 10});
  Place("Rifleman", {-5, 0, 10});
  EXPECT_TRUE(core->stopFire);
  Place("Sniper", {5, 0, 10});
  EXPECT_FALSE(core->stopFire);
  EXPECT_TRUE(mc->first3M1Placed);
  EXPECT_FALSE(mc->sniperPlaced);
  Place("Sniper", {10, 0, 10});
  EXPECT_TRUE(mc->sniperPlaced);
}

TEST_F(PlacementTest, AMegaUnitConsumesTheOldestGunners) {
  mc->EquipMegaUnit(12);
  Unit* gunners[] = {Place("Gunman", {-5, 0, 10}), Place("Gunman", {0, 0, 10}), Place("Gunman", {5, 0, 10}),
                     Place("Gunman", {10, 0, 10})};
  EXPECT_EQ(mc->smgInField, 4);
  Unit* mega = Place("MegaGunman", {0, 0, -10});
  ASSERT_TRUE(mega && mega->IsPlaced());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(gunners[i]->IsDead()) << i;
  EXPECT_FALSE(gunners[3]->IsDead());
  EXPECT_EQ(mc->smgInField, 1);
  ASSERT_EQ(mc->smgs.size(), 1u);
  EXPECT_EQ(mc->smgs[0].get(), gunners[3]);
}

}  // namespace
