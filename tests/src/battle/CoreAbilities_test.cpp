/*
 * Drives the commander's abilities through Core and checks what they charge, which slot they
 * restart and what they leave on the field. Most tests follow one path: a starter call, a frame, a
 * Touch that writes the ground verdict into placeType, then Place or Cancel. Place reads the
 * verdict left by the last touch, even one from an earlier placement, so the order of these calls
 * matters. The tables share one test body each for the start guard, the verdicts, the confirms and
 * the bomber's route; single tests cover the tank, the wire, the shell strikes and the tutorial.
 * The sums start from 3000 points, and a frame is 0.02 s, so a slot read one frame after its
 * restart is short by that much.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "battle/Bomb.h"
#include "battle/BomberPlane.h"
#include "battle/LandingUnit.h"
#include "battle/Mine.h"
#include "battle/TsarPlane.h"
#include "enemies/WaveSpawner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "forces/PatrolingObject.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"
#include "engine/core/Time.h"
#include "menus/DialogueManager.h"
#include "src/battle/AbilityFixture.h"

using namespace engine;

namespace {

// A dialogue with sentences to spare, past its wave-starting second step, so
// that each call from the battle moves its counter on.
inline void PrimeDialogue(DialogueManager* d) {
  // The time scale is saved here and put back at the end, so that nothing the dialogue does to it
  // can change the length of the frames that follow.
  const float scale = engine::Time::timeScale();
  Dialogue script;
  // Forty sentences leave plenty after the two steps taken here, so the counter can't stop at the
  // end of the script during a test.
  script.sentences.assign(40, "x");
  d->StartDialogue(script);
  d->DisplayNextSentence();
  d->DisplayNextSentence();
  engine::Time::setTimeScale(scale);
}

// Every mine of the scene, hidden ones too.
std::vector<::Mine*> AllMines() {
  // Walks the world's whole object list, since mines still being placed or refused can be
  // inactive. The list may hold null entries, hence the check. Callers use the first mine found as
  // the head of the row that the other two hang from.
  std::vector<::Mine*> out;
  for (GameObject* g : World::instance().AllObjects())
    if (g)
      if (auto* m = g->GetComponent<::Mine>()) out.push_back(m);
  return out;
}

// ---- the common guard --------------------------------------------------------

struct Starter {
  // One ability as the guard tests see it: how to call it, and the visible sign that it began. The
  // price is handed to the call and is also what the points are set against.
  const char* name;
  // Index into cooldownTimes. Mine and Tsar both use slot 0, so a running mine cooldown holds back
  // the heavy bomb plane as well.
  int slot;
  float price;
  std::function<void(Core&, float)> call;
  std::function<bool(AbilityFixture&)> started;
};
// The sign differs by kind: the mines, the tank and the heavy plane create objects at once, while
// the drop, the bomber and the wire first show a marker. Marker numbers are not slot numbers: the
// wire has slot 3 but marker 0. Guard cases refer to these rows by index.
const Starter kStarters[] = {
    {"Mine", 0, 100, [](Core& c, float p) { c.Mine(static_cast<int>(p)); },
     [](AbilityFixture&) { return AllMines().size() == 3; }},
    {"AirDrop", 1, 200, [](Core& c, float p) { c.AirDrop(static_cast<int>(p)); },
     [](AbilityFixture& f) { return f.Marker(1)->activeSelf(); }},
    {"AirBomber", 2, 300, [](Core& c, float p) { c.AirBomber(static_cast<int>(p)); },
     [](AbilityFixture& f) { return f.Marker(2)->activeSelf(); }},
    {"Barbwire", 3, 800, [](Core& c, float p) { c.Barbwire(static_cast<int>(p)); },
     [](AbilityFixture& f) { return f.Marker(0)->activeSelf(); }},
    {"LightTank", 4, 1200, [](Core& c, float p) { c.LightTank(static_cast<int>(p)); },
     [](AbilityFixture&) { return AbilityFixture::Count<PatrolingObject>() == 1; }},
    {"Tsar", 0, 500, [](Core& c, float p) { c.Tsar(p); },
     [](AbilityFixture&) { return AbilityFixture::Count<TsarPlane>() == 1; }},
};

// The order is repeated in the list of names in GuardName, which is indexed by these values; a new
// condition has to be added at the same place in both.
enum class Condition { Paused, CpAtPrice, CpBelowPrice, TimeLeftZero, TimeLeftSome };
struct GuardCase {
  int starter;
  Condition condition;
};
// Named by its index alone in test lists.
void PrintTo(const GuardCase&, std::ostream* os) { *os << "case"; }
class GuardTest : public AbilityFixture, public ::testing::WithParamInterface<GuardCase> {};

// Each case spoils or stretches one condition and leaves the fixture's ready state otherwise
// alone, so a refusal can be put down to that condition.
TEST_P(GuardTest, StartsOnlyUnpausedWithThePriceAndAReadySlot) {
  const Starter& s = kStarters[GetParam().starter];
  const Condition c = GetParam().condition;
  const bool tsar = std::string(s.name) == "Tsar";
  bool expected = true;
  switch (c) {
    case Condition::Paused:
      core->gameIsPause = true;
      expected = tsar;  // the heavy bomb plane does not look at the pause
      break;
    // Exactly the price is enough; the next case, one point less, is refused. Together they pin
    // the comparison as "at least".
    case Condition::CpAtPrice: core->commanderPoints = s.price; break;
    case Condition::CpBelowPrice:
      core->commanderPoints = s.price - 1;
      expected = false;
      break;
    case Condition::TimeLeftZero: core->cooldownTimes[s.slot] = 0; break;
    case Condition::TimeLeftSome:
      // Less than one frame of 0.02 s, yet still a refusal: the starter is called before any frame
      // runs the rest of it down.
      core->cooldownTimes[s.slot] = 0.01f;
      expected = false;
      break;
  }
  s.call(*core, s.price);
  Frames();
  EXPECT_EQ(s.started(*this), expected) << s.name;
}
std::vector<GuardCase> GuardCases() {
  std::vector<GuardCase> out;
  // Six starters by five conditions give 30 cases. The 6 is the length of kStarters written out,
  // so a new row there is not tested until this number grows.
  for (int s = 0; s < 6; ++s)
    for (Condition c : {Condition::Paused, Condition::CpAtPrice, Condition::CpBelowPrice, Condition::TimeLeftZero,
                        Condition::TimeLeftSome})
      out.push_back({s, c});
  return out;
}
// Makes names such as Tsar_CpBelowPrice. GoogleTest wants them unique and made of letters, digits
// and underscores, which also binds the names in kStarters.
std::string GuardName(const ::testing::TestParamInfo<GuardCase>& i) {
  static const char* conditions[] = {"Paused", "CpAtPrice", "CpBelowPrice", "TimeLeftZero", "TimeLeftSome"};
  return std::string(kStarters[i.param.starter].name) + "_" + conditions[static_cast<int>(i.param.condition)];
}
INSTANTIATE_TEST_SUITE_P(Table, GuardTest, ::testing::ValuesIn(GuardCases()), GuardName);

using CommanderAbilities = AbilityFixture;

TEST_F(CommanderAbilities, TheLightTankIsChargedOnceByItsPurchaseAndDrivesTheTrack) {
  core->LightTank(1200);
  Frames();
  ASSERT_EQ(Count<PatrolingObject>(), 1);
  EXPECT_FLOAT_EQ(core->commanderPoints, 1800);
  // The purchase leaves slot 4 at 0: the tank is marked by haveTank and not by a running cooldown.
  EXPECT_EQ(core->cooldownTimes[4], 0);
  EXPECT_TRUE(core->haveTank);
  PatrolingObject* drive = Newest<PatrolingObject>();
  ASSERT_EQ(drive->points.size(), 3u);
  Frames(100);  // 2 s at 6 a second: past the first point, 20 away
  EXPECT_EQ(drive->currentPoint(), 1);
  EXPECT_GT(drive->transform()->position().x, -30.f);
}

TEST_F(CommanderAbilities, TheHeavyBombPlaneStartsAtTheProjectorAndRestartsTheMineSlot) {
  core->Tsar(500);
  Frames();
  ASSERT_EQ(Count<TsarPlane>(), 1);
  EXPECT_FLOAT_EQ(core->commanderPoints, 2500);
  EXPECT_FLOAT_EQ(core->cooldownTimes[0], 20 - 0.02f);
}

TEST_F(CommanderAbilities, TheDropCooldownIsShortenedWhileAFighterIsUp) {
  for (int fighters : {0, 1}) {
    mc->spitfireCounter = fighters;
    // Called directly, without the guard, so the second pass may restart a slot that is still
    // running. No frame runs before the check, so the full values show: 40 with no fighter, 32
    // with one.
    core->StartAirDrop(Vec3(0), Vec3(0), Vec3(0), 3);
    EXPECT_FLOAT_EQ(core->cooldownTimes[1], fighters ? 40 * 0.8f : 40) << fighters;
  }
}

// ---- verdicts -------------------------------------------------------------------

struct VerdictCase {
  const char* where;
  Vec3 at;
  int ability;  // 0 mines, 1 drop, 2 bomber
  // What the hit leaves in Core, by the table: 0 on road and lane, 1 on the field, 2 on the rock.
  // The Cube gives 1 for mines but 0 for the drop.
  int placeType;
  bool moved;
  // A row fills in all three, but the test reads just the one that belongs to its ability.
  bool dropWhite, bomberWhite, minesWhite;  // the colours when painted
  bool painted;
};
// Named by its index alone in test lists.
void PrintTo(const VerdictCase&, std::ostream* os) { *os << "case"; }
class VerdictTest : public AbilityFixture, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(VerdictTest, TheRayHitJudgesTheGroundAndColoursTheMarkers) {
  const VerdictCase c = GetParam();
  if (c.ability == 0) core->Mine(100);
  else if (c.ability == 1) core->AirDrop(200);
  else core->AirBomber(300);
  Frames();
  // For mines the first one is watched, because the other two are its children until they are
  // placed and move along with it.
  GameObject* moving = c.ability == 0 ? AllMines()[0]->gameObject() : Marker(c.ability);
  const Vec3 before = moving->transform()->position();
  Touch(c.at);
  EXPECT_EQ(core->placeType, c.placeType) << c.where;
  EXPECT_TRUE(PlaceButton()->activeSelf());
  const Vec3 now = moving->transform()->position();
  if (c.moved) {
    EXPECT_NEAR(now.x, c.at.x, 0.1f);
    EXPECT_NEAR(now.z, c.at.z, 0.1f);
  } else {
    // Compared exactly, with no tolerance: on refused ground the position must not be written at
    // all.
    EXPECT_EQ(now, before);
  }
  EXPECT_TRUE(MouseController::clickedMine);  // any hit holds the camera pan
  // The rock rows end here, as a hit there gives no colour to compare.
  if (!c.painted) return;
  auto colour = [](bool white) { return white ? Color::white() : Color::red(); };
  if (c.ability == 1) EXPECT_EQ(Marker(1)->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->color,
                                colour(c.dropWhite));
  if (c.ability == 2) EXPECT_EQ(Marker(2)->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->color,
                                colour(c.bomberWhite));
  if (c.ability == 0)
    for (::Mine* m : AllMines())
      EXPECT_EQ(m->gameObject()->GetComponentInChildren<Renderer>()->color, colour(c.minesWhite));
}
INSTANTIATE_TEST_SUITE_P(
    Table, VerdictTest,
    ::testing::Values(VerdictCase{"mines_field", kField, 0, 1, true, true, false, false, true},
                      VerdictCase{"mines_road", kRoad, 0, 0, true, false, true, true, true},
                      VerdictCase{"mines_lane", kLane, 0, 0, true, false, true, true, true},
                      VerdictCase{"mines_Cube", kCube, 0, 1, true, false, false, false, true},
                      VerdictCase{"mines_rock", kRock, 0, 2, false, false, false, false, false},
                      VerdictCase{"drop_field", kField, 1, 1, true, true, false, false, true},
                      VerdictCase{"drop_road", kRoad, 1, 0, true, false, true, true, true},
                      VerdictCase{"drop_Cube", kCube, 1, 0, true, false, true, true, true},
                      VerdictCase{"bomber_field", kField, 2, 1, true, true, false, false, true},
                      VerdictCase{"bomber_road", kRoad, 2, 0, true, false, true, true, true},
                      VerdictCase{"bomber_rock", kRock, 2, 2, false, false, false, false, false}),
    [](const auto& i) { return std::string(i.param.where); });

// ---- confirms --------------------------------------------------------------------

struct ConfirmCase {
  const char* name;
  int ability;
  Vec3 at;
  // True when the ability accepts this ground: the road for mines and bomber, the field for the
  // drop. It decides nearly every expectation in the test.
  bool delivered;
};
// Named by its index alone in test lists.
void PrintTo(const ConfirmCase&, std::ostream* os) { *os << "case"; }
class ConfirmTest : public AbilityFixture, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmTest, OnlyTheRightGroundDeliversChargesAndRestarts) {
  const ConfirmCase c = GetParam();
  // Both arrays are indexed by the ability number, so mines cost 100 and restart at 20, the drop
  // 200 and 40, the bomber 300 and 60.
  const float prices[] = {100, 200, 300};
  const float lengths[] = {20, 40, 60};
  if (c.ability == 0) core->Mine(100);
  else if (c.ability == 1) core->AirDrop(200);
  else core->AirBomber(300);
  Frames();
  Touch(c.at);
  core->Place();
  Frames();
  EXPECT_FLOAT_EQ(core->commanderPoints, c.delivered ? 3000 - prices[c.ability] : 3000) << c.name;
  EXPECT_NEAR(core->cooldownTimes[c.ability], c.delivered ? lengths[c.ability] - 0.02f : 0, 1e-4f);
  // After a refusal the button stays on screen although the placement itself is over, as the next
  // check shows. That is why a second press is tried at the end.
  EXPECT_EQ(PlaceButton()->activeSelf(), !c.delivered);
  EXPECT_FALSE(core->PlacementPending());
  EXPECT_FALSE(MouseController::clickedMine);
  if (c.ability == 0) {
    auto mines = AllMines();
    ASSERT_EQ(mines.size(), 3u);
    for (::Mine* m : mines) {
      EXPECT_EQ(m->placed, c.delivered);
      EXPECT_EQ(m->gameObject()->activeInHierarchy(), c.delivered);
      // Placed mines are cut loose from the first one and stand alone; refused ones stay its
      // children, hidden with it. The first is left out because it is the parent.
      if (m != mines[0]) EXPECT_EQ(m->transform()->parent() == nullptr, c.delivered);
    }
    if (c.delivered) {
      // Three mines 8 apart across the touch point.
      const float x = mines[0]->transform()->position().x;
      EXPECT_NEAR(x, c.at.x, 0.1f);
      EXPECT_NEAR(mines[1]->transform()->position().x, x + 8, 1e-4f);
      EXPECT_NEAR(mines[2]->transform()->position().x, x - 8, 1e-4f);
    }
  } else if (c.ability == 1) {
    EXPECT_EQ(Count<LandingUnit>(), c.delivered ? 1 : 0);
    if (c.delivered) {
      LandingUnit* plane = Newest<LandingUnit>();
      // The three points lie along x, 15 apart and centred on the touch: for a touch at x = 40
      // they would be 25, 40 and 55.
      EXPECT_NEAR(plane->dropPosition.x, c.at.x - 15, 0.1f);
      EXPECT_NEAR(plane->minDrop.x, c.at.x, 0.1f);
      EXPECT_NEAR(plane->lastDrop.x, c.at.x + 15, 0.1f);
      EXPECT_NEAR(plane->minDrop.y, 50, 0.2f);
      EXPECT_EQ(plane->unitCount, 3);
    }
  } else {
    EXPECT_EQ(Count<BomberPlane>(), c.delivered ? 1 : 0);
  }
  if (!c.delivered) {
    // A second press of the still shown button stays refused.
    core->Place();
    Frames();
    EXPECT_FLOAT_EQ(core->commanderPoints, 3000);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, ConfirmTest,
                         ::testing::Values(ConfirmCase{"mines_on_road", 0, kRoad, true},
                                           ConfirmCase{"mines_on_field", 0, kField, false},
                                           ConfirmCase{"mines_on_Cube", 0, kCube, false},
                                           ConfirmCase{"drop_on_field", 1, kField, true},
                                           ConfirmCase{"drop_on_road", 1, kRoad, false},
                                           ConfirmCase{"bomber_on_road", 2, kRoad, true},
                                           ConfirmCase{"bomber_on_field", 2, kField, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CommanderAbilities, ADropConfirmedWithoutATouchFliesOnTheLastVerdict) {
  core->AirDrop(200);
  Frames();
  // Leaves the field's verdict standing. Cancel does not clear it, and the second AirDrop is then
  // confirmed on it without a touch of its own.
  Touch(kField);
  core->Cancel();
  Frames();
  EXPECT_FLOAT_EQ(core->commanderPoints, 3000);  // cancel is free
  EXPECT_FALSE(PlaceButton()->activeSelf());
  core->AirDrop(200);
  Frames();
  core->Place();
  Frames();
  EXPECT_EQ(Count<LandingUnit>(), 1);
  EXPECT_FLOAT_EQ(core->commanderPoints, 2800);
}

TEST_F(CommanderAbilities, MinesNoRayHasMovedStayPendingAndUncharged) {
  core->Mine(100);
  Frames();
  Touch(kRoad);
  core->Cancel();
  core->Mine(100);  // the road verdict is still standing
  Frames();
  // Unlike the drop, a standing verdict isn't enough for mines: these are new and no touch has
  // moved them. The press is refused but the placement stays pending, so the touch and press
  // further down can still finish it.
  core->Place();
  Frames();
  EXPECT_TRUE(core->PlacementPending());
  EXPECT_FLOAT_EQ(core->commanderPoints, 3000);
  for (::Mine* m : AllMines()) EXPECT_FALSE(m->placed);
  Touch(kRoad);
  core->Place();
  Frames();
  EXPECT_FLOAT_EQ(core->commanderPoints, 2900);
}

TEST_F(CommanderAbilities, AnAbandonedPlacementLeavesNothingForThePlaceButton) {
  // Mines and the bomber both accept the road, so after the touch Place would go through; what
  // stops it is RemoveMine, which ends either placement.
  for (int ability : {0, 2}) {
    if (ability == 0) core->Mine(100);
    else core->AirBomber(300);
    Frames();
    Touch(kRoad);
    core->RemoveMine();  // a unit pick
    Frames();
    EXPECT_FALSE(PlaceButton()->activeSelf());
    EXPECT_FALSE(MouseController::clickedMine);
    core->Place();
    Frames();
    EXPECT_FLOAT_EQ(core->commanderPoints, 3000) << ability;
    EXPECT_EQ(Count<BomberPlane>(), 0);
    // AllMines also sees hidden mines, so this shows that they were destroyed and not just
    // switched off.
    EXPECT_TRUE(AllMines().empty());
  }
}

// ---- key R -------------------------------------------------------------------------

TEST_F(CommanderAbilities, RTurnsTheMineRowAQuarterAboutTheVertical) {
  core->Mine(100);
  Frames();
  Touch(kRoad);
  BattleKey(KeyCode::R);
  auto mines = AllMines();
  // The step from the first mine to the second is (8, 0, 0) before the turn and lies along z after
  // it. The sign of z is left open, as either direction is a quarter turn.
  const Vec3 d = mines[1]->transform()->position() - mines[0]->transform()->position();
  EXPECT_NEAR(std::abs(d.z), 8, 0.01f);
  EXPECT_NEAR(d.x, 0, 0.01f);
  EXPECT_NEAR(d.y, 0, 0.01f);
}

// The y is a quaternion component, the sine of half the yaw, not an angle. Starting at 90 with 90
// more per press: yaw 90 gives 0.7071, 180 gives 1, 270 gives 0.7071 and 360 gives 0.
struct TurnCase {
  const char* name;
  int presses;     // R presses from the starter's yaw 90, or -1: Euler angles (0, 360, 0) set directly
  float y;         // the rotation's y as read
  bool backwards;  // flown from child 2 to child 0
};
// Named by its index alone in test lists.
void PrintTo(const TurnCase&, std::ostream* os) { *os << "case"; }
class BomberTurnTest : public AbilityFixture, public ::testing::WithParamInterface<TurnCase> {};

// A y of at least 0.7 flies child 0 to 2, exactly 0 the other way; anything
// else (a full turn through Euler angles reads a speck below 0) flies 0 to 2
// too, rather than charging for no plane.
TEST_P(BomberTurnTest, TheRotationReadPicksTheRoute) {
  const TurnCase c = GetParam();
  core->AirBomber(300);
  Frames();
  Touch(kRoad);
  Transform* marker = Marker(2)->transform();
  if (c.presses < 0) marker->setEulerAngles(Vec3(0, 360, 0));
  // Doesn't run for the row with -1, whose rotation was set through Euler angles just above.
  for (int i = 0; i < c.presses; ++i) BattleKey(KeyCode::R);
  const float y = marker->rotation().y;
  // Compared without its sign, since a quaternion and its negative stand for the same rotation.
  EXPECT_NEAR(std::abs(y), c.y, 1e-3f) << c.name;
  // The two full turns differ by a speck that decides the route: three presses must read exactly
  // 0, the Euler angles must not. If rounding in the rotation code changed, these lines would fail
  // before the route checks and show why.
  if (c.presses == 3) EXPECT_EQ(y, 0.f);
  if (c.presses < 0) EXPECT_NE(y, 0.f);
  // The end points are read before Place, while the marker still stands as it was turned.
  const Vec3 from = marker->GetChild(c.backwards ? 2 : 0)->position();
  const Vec3 to = marker->GetChild(c.backwards ? 0 : 2)->position();
  core->Place();
  Frames();
  ASSERT_EQ(Count<BomberPlane>(), 1) << c.name;
  BomberPlane* plane = Newest<BomberPlane>();
  EXPECT_NEAR(math::Distance(plane->dropPosition, from), 0, 1e-3f) << c.name;
  EXPECT_NEAR(math::Distance(plane->lastDrop, to), 0, 1e-3f);
  EXPECT_FLOAT_EQ(core->commanderPoints, 2700);
}
INSTANTIATE_TEST_SUITE_P(Table, BomberTurnTest,
                         ::testing::Values(TurnCase{"yaw90", 0, 0.7071f, false}, TurnCase{"yaw180", 1, 1, false},
                                           TurnCase{"yaw270", 2, 0.7071f, false}, TurnCase{"yaw360", 3, 0, true},
                                           TurnCase{"euler360", -1, 0, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- barbed wire ---------------------------------------------------------------------

TEST_F(CommanderAbilities, AWireSlotChargesTheWirePriceAndIsUsedUp) {
  core->Barbwire(800);
  // Overwrites the pending price with 100. The wire must still cost its own 800, which leaves 2200
  // of the 3000 points.
  core->Mine(100);  // a later starter writes its own price
  Frames();
  core->InstantiateBarbwire(1);
  Frames();
  EXPECT_FLOAT_EQ(core->commanderPoints, 2200);
  EXPECT_NEAR(core->cooldownTimes[3], 60 - 0.02f, 1e-4f);
  EXPECT_FALSE(Marker(0)->activeSelf());
  Transform* slot = Marker(0)->transform()->GetChild(1);
  // The slot's image is switched off, so the same stretch can't be picked again.
  EXPECT_FALSE(slot->gameObject()->GetComponent<Image>()->enabled());
  bool found = false;
  for (GameObject* g : World::instance().AllObjects())
    if (g && g->name == "AbWire(Clone)") {
      found = true;
      EXPECT_NEAR(math::Distance(g->transform()->position(), slot->position()), 0, 1e-4f);
      EXPECT_NEAR(g->transform()->eulerAngles().y, 30, 1e-3f);
    }
  EXPECT_TRUE(found);
}

// ---- artillery strike -------------------------------------------------------------------

TEST_F(CommanderAbilities, AStrikeDropsFiveShellsASecondApartSpreadingWithEachShell) {
  core->StartRoutine(core->AirStrike(Vec3(10, 0, 20), false), "AirStrike");
  std::vector<Bomb*> shells;
  std::vector<float> times;
  const Vec3 down = math::Euler(130, 0, 0) * Vec3(0, 0, 1);
  // The search comes before the frame is run, so a shell is seen where it was created and not
  // after it has begun to fall. The limit of 300 frames is 6 s, enough for five shells a second
  // apart.
  for (int frame = 0; frame < 300 && shells.size() < 5; ++frame) {
    for (Bomb* b : FindObjectsOfType<Bomb>()) {
      if (std::find(shells.begin(), shells.end(), b) != shells.end()) continue;
      // Shell i at (x + a i, y + 80, z + b i), a and b whole numbers in -10..9.
      const int i = static_cast<int>(shells.size());
      const Vec3 p = b->transform()->position();
      EXPECT_NEAR(p.y, 80, 1e-3f);
      if (i == 0) {
        EXPECT_NEAR(p.x, 10, 1e-3f);
        EXPECT_NEAR(p.z, 20, 1e-3f);
      } else {
        // Dividing by the shell's number gives back the whole number that was drawn: with shell 3
        // at x = 22, (22 - 10) / 3 is 4. Shell 0 has no offset and is checked apart, which also
        // avoids a division by zero.
        for (float off : {(p.x - 10) / i, (p.z - 20) / i}) {
          EXPECT_NEAR(off, std::round(off), 1e-3f) << i;
          EXPECT_GE(off, -10.f);
          EXPECT_LE(off, 9.f);
        }
      }
      EXPECT_NEAR(math::Distance(b->transform()->forward(), down), 0, 1e-4f);
      shells.push_back(b);
      times.push_back(frame * 0.02f);
    }
    Frames();
  }
  ASSERT_EQ(shells.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(times[i], i, 0.1f) << i;
  auto* sound = FindObjectOfType<AudioSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->clip, "whistle");
  EXPECT_FLOAT_EQ(sound->volume, 0.5f);
}

// ---- the SMG gunner's death strike ----------------------------------------------------

struct SmgStrike : AbilityFixture {
  // Sets up the manager with the upgrade owned or not before the soldier is made, then runs a
  // frame with the weapon already set to SMG.
  Unit* Gunner(bool owned) {
    GameObject* m = GameObject::Create("UpgradesManager");
    m->tag = "UpgradesManager";
    m->AddComponent<UpgradesManager>()->upgradesDic["SMGI4"] = owned;
    Unit* u = Instantiate(Templates::Get("AbPara"), Vec3(0, 0, 30), Quat(1, 0, 0, 0))->GetComponent<Unit>();
    u->unitWeapon = UnitWeapon::SMG;
    Frames();
    return u;
  }
  static int Shells() {
    int n = 0;
    // Adds 0 or 1 per object; the null check comes first, so the name of an empty entry is never
    // read.
    for (GameObject* g : World::instance().AllObjects()) n += g && g->name == "AbShellLow(Clone)";
    return n;
  }
};

TEST_F(SmgStrike, ADyingGunnerWithTheUpgradeCallsLowShellsOnAStrikePoint) {
  Unit* u = Gunner(true);
  u->TakeDamage(5000, 0, Vec3(0), "Explosion", 0, Vec3(0));
  // Counted before any frame is run: the first shell comes within the call that kills the gunner.
  ASSERT_EQ(Shells(), 1);
  GameObject* shell = nullptr;
  for (GameObject* g : World::instance().AllObjects())
    if (g && g->name == "AbShellLow(Clone)") shell = g;
  // Takes off the 80 of starting height; what is left must match one of the strike points. Any of
  // them will do, since the choice isn't known here.
  const Vec3 p = shell->transform()->position() - Vec3(0, 80, 0);
  Transform* points = core->transform()->GetChild(1);
  bool onPoint = false;
  for (int i = 0; i < points->childCount(); ++i) onPoint |= math::Distance(points->GetChild(i)->position(), p) < 1e-3f;
  EXPECT_TRUE(onPoint);
  // Shells come at 0, 1, 2, 3 and 4 s, so 4.5 s covers the fifth with half a second to spare.
  rt.RunFor(4.5f, 1.f / 50.f);
  EXPECT_EQ(Shells(), 5);
}

TEST_F(SmgStrike, WithoutTheUpgradeOrStrikePointsNoShellComes) {
  Unit* u = Gunner(false);
  u->TakeDamage(5000, 0, Vec3(0), "Explosion", 0, Vec3(0));
  Frames();
  EXPECT_EQ(Shells(), 0);
  // The second half turns the case round: the strike points go and the upgrade is switched on, so
  // the missing points are the one reason left for no shell. The frame after Destroy lets the
  // removal take effect first.
  Destroy(core->transform()->GetChild(1)->gameObject());
  Frames();
  GameObject::Find("UpgradesManager")->GetComponent<UpgradesManager>()->upgradesDic["SMGI4"] = true;
  Unit* second = Instantiate(Templates::Get("AbPara"), Vec3(5, 0, 30), Quat(1, 0, 0, 0))->GetComponent<Unit>();
  second->unitWeapon = UnitWeapon::SMG;
  Frames();
  // Empties the log so that the message looked for below must come from the second gunner's death.
  rt.ClearLog();
  second->TakeDamage(5000, 0, Vec3(0), "Explosion", 0, Vec3(0));
  Frames();
  EXPECT_EQ(Shells(), 0);
  EXPECT_TRUE(rt.LogContains("no artillery strike points"));
}

// ---- the tutorial ------------------------------------------------------------------------

struct TutorialAbilities : AbilityFixture {
  const char* Tutorial() const override { return "true"; }
};

TEST_F(TutorialAbilities, TheMineAbilityAndItsConfirmEachAdvanceTheDialogue) {
  auto* spawner = FindObjectOfType<WaveSpawner>();
  auto* dialogue = FindObjectOfType<DialogueManager>();
  ASSERT_TRUE(spawner && dialogue);
  // Connects the spawner to the dialogue by hand; the counter is read after priming, so just the
  // battle's own calls are measured.
  spawner->dialogueManager = dialogue;
  PrimeDialogue(dialogue);
  const int start = dialogue->DialogCounter();
  core->Mine(100);
  const int afterMine = dialogue->DialogCounter();
  EXPECT_GT(afterMine, start);
  Frames();
  Touch(kRoad);
  core->Place();
  const int afterPlace = dialogue->DialogCounter();
  EXPECT_GT(afterPlace, afterMine);
  core->AirBomber(300);
  Frames();
  Touch(kRoad);
  core->Place();
  // The bomber's start and its confirm both leave the counter alone: the dialogue follows the mine
  // ability and not placements in general.
  EXPECT_EQ(dialogue->DialogCounter(), afterPlace);
}

}  // namespace
