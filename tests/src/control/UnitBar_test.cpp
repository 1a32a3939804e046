// The bar of unit slots: numbering, the one price of a slot (tooltip,
// colour, pick test and charge), the price cuts and their reset at the next
// battle, the mega slot's point, upgrades.
#include "src/control/BarFixture.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "localisation/HoverLocaliserUI.h"
#include "progression/ToolTipItemHover.h"

using namespace engine;

namespace {

using UnitBarTest = BarFixture;

std::string NumberOf(MouseController* mc, int slot) {
  Transform* bar = mc->soldiersTransform.get();
  Transform* s = bar->GetChild(slot);
  return s->childCount() > 5 ? s->GetChild(5)->gameObject()->GetComponent<Text>()->text : "";
}

TEST_F(UnitBarTest, SlotsAreNumberedByTheChildrenOfTheBarAndShiftLeft) {
  ASSERT_EQ(mc->units.size(), 2u);
  EXPECT_EQ(NumberOf(mc, 0), "1");
  EXPECT_EQ(NumberOf(mc, 1), "2");
  mc->EquipMegaUnit(12);
  mc->EquipNewUnit(3);
  // The mega slot has no number of its own but counts for the next one.
  EXPECT_EQ(mc->soldiersTransform->GetChild(2)->childCount(), 5);
  EXPECT_EQ(NumberOf(mc, 3), "4");
  Frames();
  auto x = [&](int i) { return mc->soldiersTransform->GetChild(i)->gameObject()->GetComponent<RectTransform>()->anchoredPosition.x; };
  EXPECT_FLOAT_EQ(x(3) - x(2), 81);
  EXPECT_FLOAT_EQ(x(3) - x(0), 3 * 81);
  EXPECT_EQ(mc->unitGreenPoints.size(), 4u);
}

// Outside the tutorial and hold-the-line mode a slot costs twice its
// template price, and that one price is shown, coloured and charged.
TEST_F(UnitBarTest, OnePricePerSlotForTooltipColourPickAndCharge) {
  EXPECT_EQ(mc->TooltipPrice(0), 100);
  EXPECT_EQ(mc->TooltipPrice(1), 300);
  struct Case {
    int money;
    Color rifleman, aagun;
  } cases[] = {{1000, Color::green(), Color::green()},
               {300, Color::green(), Color::green()},
               {299, Color::green(), Color::red()},
               {100, Color::green(), Color::red()},
               {99, Color::red(), Color::red()}};
  for (const Case& c : cases) {
    SetMoney(c.money);
    EXPECT_EQ(mc->unitGreenPoints[0]->color, c.rifleman) << c.money;
    EXPECT_EQ(mc->unitGreenPoints[1]->color, c.aagun) << c.money;
  }
  // 299 is short of the gun's 300 though above its template price of 150.
  SetMoney(299);
  mc->InstantiateUnit(Template("AAGun"));
  EXPECT_EQ(Hand(), nullptr);
  SetMoney(300);
  Unit* gun = Place("AAGun", {0, 0, 10});
  ASSERT_TRUE(gun);
  EXPECT_TRUE(gun->IsPlaced());
  EXPECT_EQ(money->money, 0);
}

TEST_F(UnitBarTest, OnlyAChangeOfColourPulsesThePoint) {
  auto pulsing = [&] { return mc->unitGreenPoints[0]->GetComponent<Animator>()->GetBool("Change"); };
  SetMoney(50);
  EXPECT_TRUE(pulsing());
  SetMoney(60);
  EXPECT_FALSE(pulsing());
  SetMoney(100);
  EXPECT_TRUE(pulsing());
}

struct NoFactorTest : BarFixture {
  const char* Tutorial() const override { return "true"; }
};

TEST_F(NoFactorTest, TheTutorialAndHoldTheLineSellAtTheTemplatePrice) {
  mc->EquipNewUnit(0);
  EXPECT_EQ(mc->TooltipPrice(0), 50);
  Prefs::SetString("Tutorial", "false");
  core->gameMode = Core::GameMode::HoldTheLine;
  mc->EquipNewUnit(10);
  EXPECT_EQ(mc->TooltipPrice(1), 150);
  SetMoney(150);
  EXPECT_EQ(mc->unitGreenPoints[1]->color, Color::green());
}

// The cut shows the frame after the key is seen; the slot, its colour and
// the charge follow the cut price; the template, shared by every battle, is
// back to its own price at the next one.
TEST_F(UnitBarTest, BazookaCutIsChargedAndUndoneAtTheNextBattle) {
  mc->EquipNewUnit(1);
  mc->EquipNewUnit(1);  // a second slot of the same template is not cut twice
  EXPECT_EQ(mc->TooltipPrice(2), 500);
  mc->upgradesManager->upgradesDic["BazookaI2"] = true;
  Frames();
  EXPECT_EQ(mc->bazookaDiscount, 1);
  Frames();
  EXPECT_EQ(mc->bazookaDiscount, 2);
  EXPECT_EQ(Template("Bazooka")->unitPrice, 200);
  EXPECT_EQ(mc->TooltipPrice(2), 400);
  EXPECT_EQ(mc->TooltipPrice(3), 400);
  SetMoney(400);
  EXPECT_EQ(mc->unitGreenPoints[2]->color, Color::green());
  Unit* b = Place("Bazooka", {0, 0, 10});
  ASSERT_TRUE(b && b->IsPlaced());
  EXPECT_EQ(money->money, 0);

  Load();
  EXPECT_EQ(Template("Bazooka")->unitPrice, 250);
}

TEST_F(UnitBarTest, BayonetCutTakesThirtyPercent) {
  mc->EquipNewUnit(9);
  mc->upgradesManager->upgradesDic["BayonetI2"] = true;
  Frames(2);
  EXPECT_EQ(Template("Charger")->unitPrice, 35);
  EXPECT_EQ(mc->TooltipPrice(2), 70);
  Load();
  EXPECT_EQ(Template("Charger")->unitPrice, 50);
}

TEST_F(UnitBarTest, MegaSlotIsGreenFromTheNumberOfGunnersItConsumes) {
  mc->EquipMegaUnit(12);
  Image* point = mc->unitGreenPoints.back().get();
  EXPECT_EQ(point->color, Color::red());
  EXPECT_EQ(mc->TooltipPrice(2), 100);  // the mega template's price, no factor
  Place("Gunman", {-5, 0, 10});
  Place("Gunman", {0, 0, 10});
  EXPECT_EQ(point->color, Color::red());
  Place("Gunman", {5, 0, 10});
  EXPECT_EQ(mc->smgInField, 3);
  EXPECT_EQ(point->color, Color::green());
}

TEST_F(UnitBarTest, AHigherTierReplacesTheLowerInTheEquippedList) {
  mc->EquipNewUpgrade(0, 0, 1);
  mc->EquipNewUpgrade(0, 0, 2);
  ASSERT_EQ(mc->upgrads.size(), 1u);
  EXPECT_EQ(mc->upgrads[0]->name, "Upgrade_M1_I2");
  EXPECT_TRUE(mc->upgradesManager->upgradesDic["M1I1"]);
  EXPECT_TRUE(mc->upgradesManager->upgradesDic["M1I2"]);
  EXPECT_FALSE(mc->upgradesManager->upgradesDic["M1I0"]);
}

TEST_F(UnitBarTest, ASlotAddedOnAnotherTabShowsWithTheUnitTab) {
  mc->ChangeTabs(1);
  mc->EquipNewUnit(3);
  GameObject* slot = mc->soldiersTransform->GetChild(2)->gameObject();
  EXPECT_FALSE(slot->activeSelf());
  mc->ChangeTabs(0);
  EXPECT_TRUE(slot->activeSelf());
}

}  // namespace

namespace {

// The slot's tooltip lives on its button child: title over price.
TEST_F(UnitBarTest, TheSlotsTooltipIsAToolTipItemHoverOnItsButton) {
  GameObject* button = mc->soldiersTransform->GetChild(0)->GetChild(0)->gameObject();
  auto* tip = button->GetComponent<ToolTipItemHover>();
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->hoverType, ToolTipItemHover::HoverType::DontDown);
  EXPECT_EQ(tip->unitIndex, 0);
  EXPECT_EQ(tip->name, Template("Rifleman")->unitName);
  EXPECT_EQ(mc->TooltipName(0), tip->name);
  EXPECT_EQ(tip->Text(), tip->name + "\n100");
  // Without a catalogue (no store in this scene) the title is not keyed.
  EXPECT_EQ(button->GetComponent<HoverLocaliserUI>(), nullptr);
}

}  // namespace
