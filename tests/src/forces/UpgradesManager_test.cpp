// The upgrade catalogue: the owned set with its faults of data, the passive
// purchase at start, and the bicycle bomber's price cut.
#include "ForcesFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "forces/Upgrade.h"

using namespace engine;

namespace {

using UpgradesTest = ForcesFixture;

// The name is split at the underscores and parts 1 and 2, counted from 0, are joined:
// "Upgrade_Sniper_I0" gives "Sniper" + "I0". Further parts are ignored, and a name without them
// gives an empty key.
TEST(UpgradeKey, PartsOneAndTwoOfTheEntrysName) {
  EXPECT_EQ(UpgradesManager::KeyOf("Upgrade_Sniper_I0"), "SniperI0");
  EXPECT_EQ(UpgradesManager::KeyOf("U_Shiled_I3_extra"), "ShiledI3");
  EXPECT_EQ(UpgradesManager::KeyOf("NoParts"), "");
}

TEST_F(UpgradesTest, ARepeatedKeyIsReportedAndTheFirstStandsAMissingOneReadsNotOwned) {
  auto* um = GameObject::Create("Catalogue")->AddComponent<UpgradesManager>();
  // "M1I0" is listed as owned in the first group and as not owned in the second. The first entry
  // stands, so the set holds two keys and "M1I0" reads owned.
  um->upgrades = {{"A", {{"M1I0", true}, {"M1I1", false}}}, {"B", {{"M1I0", false}}}};
  rt.ClearLog();
  um->UpdateDic();
  EXPECT_TRUE(rt.LogContains("upgrades[1].unitUpgrades[0]: the key \"M1I0\" is listed twice"));
  EXPECT_EQ(um->upgradesDic.size(), 2u);
  EXPECT_TRUE(um->Owned("M1I0"));
  EXPECT_FALSE(um->Owned("BoforsI9"));
  EXPECT_FALSE(um->Owned("BoforsI9"));
  // The log was cleared before UpdateDic, so the two errors are the repeated key and the missing
  // one; asking for "BoforsI9" again adds none.
  EXPECT_EQ(rt.CountLog(LogKind::Error), 2) << "the missing key is reported once";
}

TEST_F(UpgradesTest, PassiveEntriesAreBoughtAtStartAndTheirSlotsTurnGreen) {
  GameObject* barRoot = GameObject::Create("UpgradeBar");
  auto* um = GameObject::Create("Catalogue")->AddComponent<UpgradesManager>();
  um->upgrades = {{"Sniper", {{"SniperI0", false}, {"SniperI1", false}}}};
  um->upgradeParent = barRoot->transform();
  // The title takes child 0 of the bar, which shifts the slots by one: entry 0 of activeUpgrades
  // belongs to child 1, entry 1 to child 2.
  GameObject::Create("Title")->transform()->SetParent(barRoot->transform());
  // The entry is not attached to its slot; their matching positions in the list and the bar are
  // the link. Inside a slot the order counts as well: the button must be child 0 and the mark
  // child 1.
  auto makeSlot = [&](const std::string& entryName, UpgradeType type) {
    GameObject* slot = GameObject::Create("Slot");
    slot->transform()->SetParent(barRoot->transform());
    GameObject::Create("Button")->AddComponent<Button>()->transform()->SetParent(slot->transform());
    GameObject::Create("Mark")->AddComponent<Image>()->transform()->SetParent(slot->transform());
    auto* entry = GameObject::Create(entryName)->AddComponent<Upgrade>();
    entry->upgradeType = type;
    um->activeUpgrades.emplace_back(entry);
    return slot;
  };
  GameObject* sniper = makeSlot("Upgrade_Sniper_I0", UpgradeType::Passive);
  // "NobodyI4" is not in the catalogue, yet its slot must turn green and lock like that of a known
  // passive upgrade.
  GameObject* unknown = makeSlot("Upgrade_Nobody_I4", UpgradeType::Passive);
  GameObject* active = makeSlot("Upgrade_T2_I0", UpgradeType::Avtivable);
  rt.Step();
  // The purchase is written to both the lookup set and the catalogue entry. "SniperI1" has no slot
  // here and stays unowned.
  EXPECT_TRUE(um->upgradesDic["SniperI0"]);
  EXPECT_TRUE(um->upgrades[0].unitUpgrades[0].status);
  EXPECT_FALSE(um->upgradesDic["SniperI1"]);
  for (GameObject* slot : {sniper, unknown}) {
    EXPECT_EQ(slot->transform()->GetChild(1)->gameObject()->GetComponent<Image>()->color, Color::green());
    EXPECT_FALSE(slot->transform()->GetChild(0)->gameObject()->GetComponent<Button>()->interactable);
  }
  EXPECT_TRUE(active->transform()->GetChild(0)->gameObject()->GetComponent<Button>()->interactable);
}

// The bar holds templates, whose prices outlive a battle: the 30 % cut is
// taken from the list price each time, never from last battle's price.
TEST_F(UpgradesTest, TheBicyclePriceCutDoesNotCompoundFromBattleToBattle) {
  GameObject* templ = GameObject::Create("BicycleTemplate");
  Unit* bike = templ->AddComponent<Unit>();
  bike->unitWeapon = UnitWeapon::Bicycle;
  bike->staticUnitPrice = 50;
  // The list price is twice the base of 50, and 70 is that price less 30 %. A cut taken from the
  // last result would give 49 in the second round.
  bike->unitPrice = 100;
  bike->setEnabled(false);
  bar->units = {templ};
  for (int battle = 0; battle < 2; ++battle) {
    // A new catalogue stands for a new battle, while the template with its changed price is
    // carried over.
    auto* um = GameObject::Create("Catalogue")->AddComponent<UpgradesManager>();
    um->upgrades = {{"Bicycle", {{"BicycleI4", true}}}};
    // The set is filled from the list before the frame runs, so the upgrade already reads as owned
    // when the catalogue starts.
    um->UpdateDic();
    rt.Step();
    EXPECT_EQ(bike->unitPrice, 70) << "battle " << battle;
    Destroy(um->gameObject());
    rt.Step();
  }
}

}  // namespace
