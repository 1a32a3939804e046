#pragma once
// Plays the first battle of the game's own content as a player would:
// through the real unit bar, put and cancel buttons and the speed button,
// placing riflemen beside the roads as the money allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "control/MouseController.h"
#include "control/PlaceableBuilding.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "forces/Unit.h"
#include "localisation/TextLocaliserUI.h"
#include "support/Pointer.h"

struct BattlePlayer {
  engine::Runtime& rt;
  Pointer pointer{[this] { rt.Step(); }};
  MouseController* mc = engine::FindObjectOfType<MouseController>();
  Core* core = Core::instance;
  int riflemen = 0, guns = 0;

  explicit BattlePlayer(engine::Runtime& r) : rt(r) {}
  BattlePlayer(const BattlePlayer&) = delete;

  Unit* Hand() const { return mc->currentUnit ? mc->currentUnit.get() : nullptr; }
  engine::GameObject* PutMenuButton(int i) const { return mc->putMenu->transform()->GetChild(i)->gameObject(); }

  // The speed button twice: x1.5 -> x2 -> x2.5.
  void SpeedUp() {
    for (int i = 0; i < 2; ++i) pointer.Click(core->timingSpeed->gameObject());
  }

  // Picks from slot `slot`, clicks the ground at `at` and puts the unit
  // there; false (with the hand emptied) when the pick, the spot or the
  // money says no.
  bool Place(int slot, engine::Vec3 at) {
    pointer.Click(mc->soldiersButtons[slot]->gameObject());
    if (!Hand()) return false;
    pointer.ClickAt(Pointer::Screen(at));
    for (int i = 0; i < 3; ++i) rt.Step();
    Unit* u = Hand();
    if (u && u->GetComponent<PlaceableBuilding>()->placeAble) pointer.Click(PutMenuButton(0));
    if (Hand()) {
      pointer.Click(PutMenuButton(1));
      return false;
    }
    return u && u->IsPlaced();
  }

  bool PanelOpen() const { return core->upgradeUI && core->upgradeUI->activeInHierarchy(); }
  // A card of an open level-up panel that can be clicked, once it has been
  // revealed: one that leaves the field as it is (money, reward, health)
  // when there is one, else the first; nullptr when there is none.
  engine::GameObject* RevealedCard() const {
    if (!PanelOpen()) return nullptr;
    engine::Transform* panel = core->upgradeUI->transform();
    engine::GameObject* first = nullptr;
    for (int i = 0; i < panel->childCount(); ++i) {
      engine::GameObject* card = panel->GetChild(i)->gameObject();
      auto* b = card->GetComponent<engine::Button>();
      if (!b || !b->enabled() || !b->interactable) continue;
      if (!first) first = card;
      auto* title = card->transform()->childCount() > 3
                        ? card->transform()->GetChild(3)->gameObject()->GetComponent<TextLocaliserUI>()
                        : nullptr;
      const std::string key = title ? title->localisedString.key : "";
      if (key == "coin_rush_passive" || key == "extra_reward_passive" || key == "healing_bandage_passive")
        return card;
    }
    return first;
  }
  // Takes a card of an open panel, by pointer; false when none is revealed yet.
  bool TakeCard() {
    engine::GameObject* card = RevealedCard();
    if (!card) return false;
    pointer.Click(card);
    ++cardsTaken;
    return true;
  }
  // While a panel is open: waits for its reveal and takes a card.
  void TakeCards() {
    for (int i = 0; i < 120 && PanelOpen(); ++i)
      if (!TakeCard()) rt.Step(1.f / 30.f);
  }
  int cardsTaken = 0;

  // Runs until the battle ends or `seconds` of game time have passed,
  // calling `each` about once a second of game time. Level-up cards are
  // taken as soon as they are revealed.
  template <class F>
  void PlayUntilTheEnd(float seconds, F each) {
    double next = engine::Time::timeAsDouble();
    while (!core->gameEnded && engine::Time::timeAsDouble() < seconds) {
      rt.Step(1.f / 30.f);
      if (TakeCard()) continue;
      if (engine::Time::timeAsDouble() >= next) {
        next = engine::Time::timeAsDouble() + 1;
        each();
      }
    }
  }

  // The anti-aircraft gun behind the first road, then riflemen on spots off
  // the roads, nearest the base first, whenever the money allows.
  void DefendAndPlay(float seconds) {
    static const engine::Vec3 spots[] = {
        {23, 0, 4.5f}, {23, 0, -4.5f}, {13, 0, 6},   {13, 0, -6},    {2, 0, 8},    {2, 0, -8},  {-10, 0, 9},
        {-10, 0, -8},  {30, 0, 13},    {30, 0, -13}, {-22, 0, 9},    {-22, 0, -10}, {8, 0, 24}, {8, 0, -24},
        {-34, 0, 9},   {-34, 0, -9},   {18, 0, 16},  {18, 0, -16},   {-4, 0, 26},  {-4, 0, -26}};
    size_t nextSpot = 0;
    if (Place(1, {36, 0, 12})) ++guns;
    PlayUntilTheEnd(seconds, [&] {
      while (nextSpot < std::size(spots) && Place(0, spots[nextSpot])) {
        ++riflemen;
        ++nextSpot;
      }
    });
  }

  int Logged(const std::string& message) const {
    return static_cast<int>(std::count_if(rt.log().begin(), rt.log().end(),
                                          [&](const engine::LogLine& l) { return l.message == message; }));
  }
  bool ResultsShown() const { return core->restartButton && core->restartButton->activeInHierarchy(); }
  void ExpectNoErrors() const {
    for (const engine::LogLine& l : rt.log())
      if (l.kind == engine::LogKind::Error) ADD_FAILURE() << l.message;
  }
};
