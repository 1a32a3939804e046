// MouseController: the per-frame keys (debug, unit slots, commander
// abilities), the snipers' artillery, the cooldown display and the plane
// button.
#include <algorithm>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "control/MouseController.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "forces/SniperController.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

namespace {
// Index 0 is slot 0, so key 1 picks units[0] and key 8 picks units[7]. SlotKeys walks this table
// with a fixed count of eight, so the two must change together.
constexpr KeyCode kSlotKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                 KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8};
// Seconds that artilleryElapsedTime must reach before a strike may start.
constexpr float kArtilleryPeriod = 20;
}  // namespace

void MouseController::DebugKey() {
  if (!Input::GetKeyDown(KeyCode::P)) return;
  for (int tier = 0; tier < 5; ++tier) EquipNewUpgrade(0, 16, tier);
}

// Takes a zero-based slot. A slot past the end of units, an empty entry or an object without a
// Unit returns before anything changes, so the hand and the put menu stay as they were.
void MouseController::PickByKey(int slot) {
  if (slot < 0 || slot >= static_cast<int>(units.size()) || !units[slot]) return;
  Unit* u = units[slot]->GetComponent<Unit>();
  if (!u) return;
  InstantiateUnit(u);
  // As the slot button does: the put menu is for a unit in hand.
  if (putMenu) putMenu->SetActive(static_cast<bool>(currentUnit));
}

void MouseController::SlotKeys() {
  if (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift)) return;
  if (core->gameMode == Core::GameMode::HoldTheLine && Input::GetKeyDown(KeyCode::Alpha3) && !megaUnits.empty() &&
      megaUnits[0])
    if (Unit* mega = megaUnits[0]->GetComponent<Unit>()) InstantiateUnit(mega);
  for (int i = 0; i < 8; ++i)
    if (Input::GetKeyDown(kSlotKeys[i])) {
      // The first key found ends the search: with 2 and 5 pressed in one frame, only slot 1 is
      // picked.
      PickByKey(i);
      return;
    }
}

void MouseController::AbilityKeys() {
  struct Ability {
    KeyCode key;
    void (Core::*call)(int);
    int price;
  };
  // Each row ties a key to a Core method and the price handed to it. Whether the price can be paid
  // is not checked here.
  static constexpr Ability kAbilities[] = {{KeyCode::Z, &Core::Mine, 100},
                                           {KeyCode::X, &Core::AirDrop, 200},
                                           {KeyCode::C, &Core::AirBomber, 300},
                                           {KeyCode::V, &Core::Barbwire, 800}};
  for (const Ability& a : kAbilities)
    if (Input::GetKeyDown(a.key)) {
      // The hand is emptied and RemoveMine runs before the new ability starts. One ability starts
      // per frame at most, in table order: Z wins over X.
      if (currentUnit) CancleUnit();
      core->RemoveMine();
      (core.get()->*a.call)(a.price);
      return;
    }
  // The tank pick drops the hand itself.
  if (Input::GetKeyDown(KeyCode::B) && !core->haveTank) core->LightTank(1200);
}

// The clock also runs while there are no snipers or no upgrade, so after 20 s of waiting the first
// sniper with a target strikes at once.
void MouseController::Artillery() {
  artilleryElapsedTime += Time::deltaTime();
  if (sniperUnits.empty() || artilleryElapsedTime < kArtilleryPeriod) return;
  if (!upgradesManager) return;
  // A lookup with find adds no entry when the upgrade is absent; absent and false both mean no
  // artillery.
  auto owned = upgradesManager->upgradesDic.find("SniperI0");
  if (owned == upgradesManager->upgradesDic.end() || !owned->second) return;
  for (auto& sniper : sniperUnits) {
    if (!sniper) continue;
    // Only a strike that really starts resets the clock. If no sniper has a target, the search is
    // repeated on the next frame.
    if (StartArtillery(*sniper)) {
      artilleryElapsedTime = 0;
      return;
    }
  }
}

// False means nothing was started, which lets Artillery go on to the next sniper.
bool MouseController::StartArtillery(Unit& sniper) {
  auto* sc = sniper.GetComponent<SniperController>();
  if (!sc || !sc->myTarget) return false;
  StartRoutine(sc->AirStrike(sc->myTarget->position()), "AirStrike");
  return true;
}

void MouseController::CooldownDisplay() {
  for (size_t i = 0; i < cooldownTimes.size(); ++i) {
    if (i >= cooldownImages.size() || !cooldownImages[i] || cooldownTimes[i] < 0) return;
    if (cooldownTimes[i] <= 0) continue;
    cooldownTimes[i] -= Time::deltaTime();
    // The fill is the share of the cooldown still to run: 5 s left of 20 gives 0.25. A missing or
    // zero full time gives 0 instead of a division by zero.
    const float full = i < cooldownTimesStatic.size() ? cooldownTimesStatic[i] : 0.f;
    cooldownImages[i]->fillAmount = full > 0 ? cooldownTimes[i] / full : 0.f;
  }
}

// Buys the plane in entry 0; another id does nothing. All the tests come before the copy is made,
// so a refused purchase costs no money and starts no cooldown.
void MouseController::InstantiatePlane(int plane_id) {
  if ((core && core->gameIsPause) || currentUnit) return;
  if (plane_id != 0 || planes.empty() || !planes[0]) return;
  Unit* plane = planes[0]->GetComponent<Unit>();
  if (!plane || Time::timeScale() <= 0 || Money() < plane->unitPrice) return;
  if (!cooldownTimes.empty() && cooldownTimes[0] > 0) return;
  GameObject* copy = Instantiate(plane->gameObject(), plane->transform()->position(), plane->transform()->rotation());
  if (Unit* bought = copy->GetComponent<Unit>()) {
    bought->SetPlaced(true);
    // Its death takes one from the count of planes up: its purchase adds one.
    bought->JoinSpitfireCount(this);
  }
  // Without a configured full time the cooldown is 0, and the plane can be bought again at once.
  if (!cooldownTimes.empty()) cooldownTimes[0] = cooldownTimesStatic.empty() ? 0.f : cooldownTimesStatic[0];
  if (moneySystem) moneySystem->Sub(plane->unitPrice);
  CheckPlaneMoney();
}
