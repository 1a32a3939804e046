// Core: XP and the level-up. Kills fill the XP bar; a full bar (campaign),
// a round start (hold-the-line) or the tutorial script opens the panel: the
// goal moves on, the battle freezes, the candidate lists and the card plan
// are made, and the builders put up to four cards in the slots.
#include <algorithm>

#include "battle/Core.h"
#include "battle/PauseGame.h"
#include "battle/UpgradeUIEnable.h"
#include "control/MouseController.h"
#include "enemies/WaveSpawner.h"
#include "engine/audio/AudioSource.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "forces/Unit.h"
#include "localisation/TextLocaliserUI.h"
#include "progression/ItemManager.h"

using namespace engine;

namespace {

// XP gains end in CheckForStes, which turns a reached goal into a panel: it moves the goal, clears
// the old cards, rebuilds the candidate lists, asks Plan for a mix and has NewUnit, NewUpgrade and
// NewPassive fill the slots through MakeCard. The builders share unitDontHave, unitHave,
// unitHaveUpgrade and passvieList and take out what they offer, so the lists must be rebuilt
// before the first builder runs. A card's effect runs later, from its click callback, through
// EquipNewUnit, Upgrade or Passive. The counters sets, setsCounter and upgradeCounter steer which
// card goes where.
bool TutorialOn() { return Prefs::GetString("Tutorial") == "true"; }
// Not the plain opposite of TutorialOn: if the pref holds neither word, both are false, and addXP
// then counts XP without opening a panel.
bool TutorialOff() { return Prefs::GetString("Tutorial") == "false"; }

// These index UiPrefabs in MakeCard, so the templates there must stand in this order.
constexpr int kUnitCard = 0, kUpgradeCard = 1, kPassiveCard = 2;
// Children of a card template that carry its texts.
constexpr int kDescription = 1, kTitle = 3, kUpgradeName = 4;
// The tutorial's two fixed unit cards: the medic, then the sniper, whose
// first placements move its dialogue on.
constexpr int kTutorialUnits[2] = {5, 2};

// Localisation keys of one passive card. The row number in kPassives is also the id handed to
// Passive, where 0 falls to the default case.
struct PassiveKeys {
  const char* title;
  const char* description;
};
// By passive id: 0 paratroopers, 1 coin rush, 2 extra reward, 3 artillery
// strike, 4 healing bandage.
const PassiveKeys kPassives[5] = {
    {"airborn_passive", "airborn_des"},
    {"coin_rush_passive", "coin_rush_des"},
    {"extra_reward_passive", "extra_reward_des"},
    {"artillery_strike_passive", "artillery_strike_des"},
    {"healing_bandage_passive", "healing_bandage_des"},
};

// Gives null for an empty reference as well as for an object without a Unit, so callers need one
// test only.
Unit* UnitOf(const Ref<GameObject>& g) { return g ? g->GetComponent<Unit>() : nullptr; }

// Takes out the first match; an absent value changes nothing. NewUpgrade relies on that when the
// tutorial offers a unit that is not in unitHaveUpgrade.
void Erase(std::vector<int>& list, int value) {
  if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) list.erase(it);
}

}  // namespace

// ---- XP ------------------------------------------------------------------------

void Core::addXP(int value) {
  if (debugMode) return;
  xp += value;
  // Hold-the-line and the tutorial only gather XP here; their panels are opened by a call from
  // elsewhere.
  if (TutorialOff() && gameMode == GameMode::Normal) CheckForStes();
  // Drawn after the check, because a level-up sets xp back to 0 and moves the goal.
  ShowXp();
}

// The division is done in floats: 3 XP of 8 fills 0.375 of the bar, where integers would show 0
// until the goal is reached.
void Core::ShowXp() {
  if (!xpBar) return;
  // A goal of 0 (a check stopped before it raised the goal) shows a full bar.
  xpBar->fillAmount = xpGaol > 0 ? static_cast<float>(xp) / static_cast<float>(xpGaol) : 1.f;
}

// Picks the card mix from D kinds not on the bar, H kinds on it, W kinds with an upgrade to take
// and A upgrades available. Each triple is units, upgrades, passives and adds up to the four
// slots; a changed row must still do so, or the fill loop runs out of work. With D = 3, H = 6, W =
// 2 and A = 4, the column is 3 and the row moreSome, which gives one unit, two upgrades and one
// passive.
Core::CardPlan Core::Plan(int D, int H, int W, int A) {
  // A negative count would otherwise miss the test for 0 and get a column chosen by W.
  A = std::max(A, 0);
  // Column 0 means no upgrade and 1 a single one; 2, 3 and 4 mean several, spread over at most
  // one, exactly two, or more kinds.
  const int column = A == 0 ? 0 : A == 1 ? 1 : W <= 1 ? 2 : W == 2 ? 3 : 4;
  using P = CardPlan;
  static const P none[5] = {{0, 0, 4}, {0, 1, 3}, {0, 1, 3}, {0, 2, 2}, {0, 2, 2}};
  static const P oneFew[5] = {{1, 0, 3}, {1, 1, 2}, {1, 1, 2}, {1, 2, 1}, {1, 2, 1}};
  static const P oneMany[5] = {{0, 0, 4}, {0, 1, 3}, {0, 2, 2}, {0, 1, 3}, {0, 3, 1}};
  static const P moreFew[5] = {{2, 0, 2}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}};
  static const P moreSome[5] = {{1, 0, 3}, {1, 1, 2}, {0, 1, 3}, {1, 2, 1}, {1, 2, 1}};
  static const P moreMany[5] = {{0, 0, 4}, {0, 1, 3}, {0, 1, 3}, {0, 2, 2}, {0, 3, 1}};
  // With no kind left to add, the row must hold no unit cards; with one left, at most one.
  if (D <= 0) return none[column];
  if (D == 1) return H <= 7 ? oneFew[column] : oneMany[column];
  if (H <= 5) return moreFew[column];
  if (H <= 7) return moreSome[column];
  return moreMany[column];
}

// ---- the level-up check -----------------------------------------------------------

void Core::CheckForStes() {
  // The winning kill pays XP too: no panel over the results screen.
  if (gameEnded) return;
  // Without a panel no card could lift the freeze.
  if (!upgradeUI || UiPrefabs.empty()) {
    // The goal stays where it is on this path, so later XP gains come back here; the flag keeps
    // the warning to one.
    if (!reportedNoPanel_)
      Log::Warning("Core '" + gameObject()->name + "': upgradeUI or UiPrefabs is not set; this battle has no level-ups");
    reportedNoPanel_ = true;
    return;
  }
  const bool hold = gameMode == GameMode::HoldTheLine;
  // Hold-the-line opens the panel whatever XP has been earned. In the other modes a call below the
  // goal returns before anything is changed.
  if (hold) xp = xpGaol + 5;
  else if (xp < xpGaol) return;

  // Switched off first, so the source ends up enabled only when the bar holds at least one unit.
  if (upgradeAudioSource) {
    upgradeAudioSource->setEnabled(false);
    if (mouseController && !mouseController->units.empty()) upgradeAudioSource->setEnabled(true);
  }
  if (!hold) {
    const int b = (waveSpawner ? waveSpawner->nextWave : 0) + 1;
    // The new goal is the XP just reached plus a step that depends on the wave, so this must run
    // before xp is cleared. With nextWave = 2 and xp = 10, b is 3 and the goal becomes 10 + 12 =
    // 22.
    xpGaol = xp + (b <= 4 ? 4 * b : b <= 9 ? 2 * b : b);
    if (waveSpawner && waveSpawner->waveTextWatting)
      if (Transform* parent = waveSpawner->waveTextWatting->transform()->parent()) {
        // Remembered together with isWaveCounting so that EquipNewUnit can show the hidden
        // countdown again.
        countingPanel = parent;
        parent->gameObject()->SetActive(false);
        isWaveCounting = true;
      }
  }
  xp = 0;
  if (!TutorialOn()) StartRoutine(Test(), "Test");

  // ClosePanel makes this button usable again once a card is chosen. The wave counter hidden next
  // comes back only when ClosePanel is called with true, as EquipNewUnit does.
  if (timingSpeed) timingSpeed->interactable = false;
  if (waveCounterUI) waveCounterUI->SetActive(false);
  // Counting upwards works only while Destroy leaves the children attached until later; if they
  // went at once, the indices would shift and every second card would stay.
  if (upgradeUI)
    for (int i = 0; i < upgradeUI->transform()->childCount(); ++i)
      Destroy(upgradeUI->transform()->GetChild(i)->gameObject());

  // Must be 0 before any builder runs: SetColorToFont reads it to recognise the fourth card, and
  // NewUnit passes it on as the slot of a substitute passive.
  sets = 0;
  BuildCandidateLists();
  // Keeps the list from being empty, in which case NewUnit would make a passive card instead of
  // the tutorial's unit card.
  if (TutorialOn()) unitDontHave.push_back(kTutorialUnits[0]);
  // Refilled for each panel, since NewPassive removes what it draws. Healing joins only below 500,
  // the same cap Passive puts on the healed value.
  passvieList = {0, 1, 2, 3};
  if (coreHealth < 500) passvieList.push_back(4);

  // Counted after the lists are complete. W holds a kind once however many upgrades it has open,
  // so W and A can differ.
  const int D = static_cast<int>(unitDontHave.size());
  const int H = static_cast<int>(unitHave.size());
  const int W = static_cast<int>(unitHaveUpgrade.size());
  const int A = itemManager ? itemManager->allAvaliabeUpgrade : 0;
  CardPlan plan = Plan(D, H, W, A);
  // Replaces the table's mix: no new units in hold-the-line, and one upgrade card if any upgrade
  // is available. It takes effect only in the last branch below, as do all planned mixes.
  if (hold) plan = A >= 1 ? CardPlan{0, 1, 3} : CardPlan{0, 0, 4};

  // Early panels have a fixed mix and ignore the plan. Count 0 gets it only in the tutorial,
  // counts 1 and 2 in any mode, and count 3 swaps the upgrade for a third passive.
  if ((TutorialOn() && upgradeCounter == 0) || upgradeCounter == 1 || upgradeCounter == 2) {
    NewUnit(0);
    NewUpgrade(1);
    NewPassive(2);
    NewPassive(3);
    // Raised after the builders, which read the counter to choose the tutorial's cards and which
    // of them can be clicked.
    ++upgradeCounter;
  } else if (upgradeCounter == 3) {
    NewUnit(0);
    NewPassive(1);
    NewPassive(2);
    NewPassive(3);
    ++upgradeCounter;
  } else {
    while (sets < 4) {
      // Four slots need four passes, which leaves room for one failed unit draw. After two
      // failures five passes have filled only three slots, and the battle is ended rather than
      // looping on.
      if (setsCounter >= 5) {
        auto n = [](size_t v) { return std::to_string(v); };
        Log::Error("Game End Un correctlly!");
        Log::Error("unitHave.Count: " + n(unitHave.size()) + ", Unit Dont Have Count: " + n(unitDontHave.size()) +
                   ", allAvaliabeUpgrade: " + std::to_string(itemManager ? itemManager->allAvaliabeUpgrade : 0) +
                   ", unitHaveUpgrade.Count: " + n(unitHaveUpgrade.size()));
        const std::string u = std::to_string(plan.units), g = std::to_string(plan.upgrades),
                          p = std::to_string(plan.passives);
        Log::Error("AFTER LOOP unit: " + u + ", upgrade: " + g + ", passive: " + p);
        Log::Error("LOOP STUCK! ...... unitPerc: " + u + " , upgradePerc: " + g + " , passivePerc: " + p);
        EndGame();
        break;
      }
      // Units go first, then upgrades, then passives, so unit cards get the lowest slots. A failed
      // draw leaves both sets and the plan as they were, and the next pass draws again.
      if (plan.units > 0) {
        if (NewUnit(sets)) {
          ++sets;
          --plan.units;
        }
      } else if (plan.upgrades > 0) {
        // The slot counts as used even if the builder found nothing to offer, so a panel can show
        // fewer than four cards.
        NewUpgrade(sets);
        ++sets;
        --plan.upgrades;
      } else if (plan.passives > 0) {
        NewPassive(sets);
        ++sets;
        --plan.passives;
      }
      ++setsCounter;
    }
  }

  // Gives the next panel its full number of passes.
  setsCounter = 0;
  unitAttemped = upgradeAttemped = passiveAttemped = 0;
  // Shown only now, with the old cards cleared and the new ones in place.
  if (upgradeUI) upgradeUI->SetActive(true);
  if (blurImg) blurImg->SetActive(true);
  if (mouseController) mouseController->DeSelectCurrentUnit();
}

bool Core::HasTemplate(int catalogueIndex) {
  if (mouseController && catalogueIndex >= 0 && catalogueIndex < static_cast<int>(mouseController->allUnits.size()) &&
      UnitOf(mouseController->allUnits[catalogueIndex]))
    return true;
  // insert reports true only for an index not seen before, so each bad entry is logged once
  // although every panel asks again.
  if (reportedNoTemplate_.insert(catalogueIndex).second)
    Log::Warning("Core: catalogue entry " + std::to_string(catalogueIndex) +
                 " has no unit template in MouseController.allUnits; no level-up card offers it");
  return false;
}

// Unlocked catalogue entries with a unit template, split by whether the bar
// holds them; those in the bar with an unlocked meta upgrade not taken yet
// are upgrade candidates too.
void Core::BuildCandidateLists() {
  // Cleared before the early return, so a missing manager leaves empty lists and not those of the
  // last panel.
  unitDontHave.clear();
  unitHave.clear();
  unitHaveUpgrade.clear();
  if (!itemManager || !mouseController) return;
  const auto& items = itemManager->items;
  const auto& bar = mouseController->units;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    // One index serves both items and allUnits, so the two lists must keep the same order.
    if (!items[i].status || !HasTemplate(i)) continue;
    const GameObject* unit = mouseController->allUnits[i].get();
    // Compares object identity: the bar must hold the very objects listed in allUnits, since a
    // copy would count as not owned.
    if (std::none_of(bar.begin(), bar.end(), [&](const Ref<GameObject>& g) { return g.get() == unit; })) {
      unitDontHave.push_back(i);
      continue;
    }
    unitHave.push_back(i);
    const auto* taken = i < static_cast<int>(itemManager->soldierUpgradeEquiped.size())
                            ? &itemManager->soldierUpgradeEquiped[i].soldierUpgrade
                            : nullptr;
    const auto& ups = items[i].secondaryItems;
    for (size_t k = 0; k < ups.size(); ++k) {
      // An upgrade beyond the recorded marks, or an entry with no record at all, counts as not
      // taken.
      const bool equiped = taken && k < taken->size() && (*taken)[k].equiped;
      if (ups[k].status && !equiped) {
        unitHaveUpgrade.push_back(i);
        // One entry per kind is enough; it gives the kinds equal odds in NewUpgrade and lets a
        // single Erase remove them.
        break;
      }
    }
  }
}

// The result points into the catalogue itself, and is null for an index out of range, so callers
// test it before use.
const std::string* Core::CatalogueName(int catalogueIndex) const {
  if (itemManager && catalogueIndex >= 0 && catalogueIndex < static_cast<int>(itemManager->items.size()))
    return &itemManager->items[catalogueIndex].name;
  Log::Error("Core: no catalogue entry " + std::to_string(catalogueIndex));
  return nullptr;
}

// ---- the cards -------------------------------------------------------------------------

GameObject* Core::MakeCard(int kind, int slot, const std::vector<std::pair<int, std::string>>& texts,
                           std::function<void()> onClick, bool clickable) {
  // Has no check for a negative kind; callers pass one of the three card constants.
  if (!upgradeUI || kind >= static_cast<int>(UiPrefabs.size()) || !UiPrefabs[kind]) {
    Log::Error("Core: UiPrefabs[" + std::to_string(kind) + "] or upgradeUI is missing; no card made");
    return nullptr;
  }
  GameObject* card = Instantiate(UiPrefabs[kind].get(), upgradeUI->transform());
  Button* button = card->GetComponent<Button>();
  auto* anim = card->AddComponent<Animator>();
  if (slot >= 0 && slot < static_cast<int>(upgradeChoicesAnimator.size())) anim->controller = upgradeChoicesAnimator[slot];
  else Log::Error("Core: upgradeChoicesAnimator has no controller for slot " + std::to_string(slot));

  Transform* root = card->transform();
  for (const auto& [child, key] : texts) {
    Text* text = child < root->childCount() ? root->GetChild(child)->gameObject()->GetComponent<Text>() : nullptr;
    if (!text) {
      Log::Error("Core: card template '" + UiPrefabs[kind]->name + "' has no text at child " + std::to_string(child));
      // A template that lacks one text still gives a card with the others.
      continue;
    }
    auto* localiser = text->gameObject()->AddComponent<TextLocaliserUI>();
    text->font = kanitFont;
    text->fontSize = child == kDescription ? 40 : 52;
    if (child == kDescription) text->lineSpacing = 0.8f;
    text->alignment = TextAnchor::MiddleCenter;
    SetColorToFont(text, Color(249 / 255.f, 243 / 255.f, 227 / 255.f, 1), button);
    localiser->localisedString = LocalisedString(key);
  }
  if (button) {
    // Drops whatever the template's button carried, so that a click runs this card's effect alone.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(onClick));
    // An unclickable card is still shown; the tutorial uses this to leave only the wanted choice
    // open.
    button->interactable = clickable;
  }
  return card;
}

// The colour argument is not used: every card text is the same gold.
void Core::SetColorToFont(Text* text, Color, Button* button) {
  text->color = Color(146 / 255.f, 131 / 255.f, 73 / 255.f, 1);
  // The text is faded out and disabled at the start, and handed to the button's UpgradeUIEnable
  // below, so a card without that component keeps its texts hidden.
  StartRoutine(FadeTextToZeroAlpha(0.01f, text), "FadeTextToZeroAlpha");
  auto* reveal = button ? button->GetComponent<UpgradeUIEnable>() : nullptr;
  if (!reveal) {
    Log::Error("Core: a level-up card has no button with an UpgradeUIEnable; its texts stay hidden");
    return;
  }
  reveal->textsToEnable.emplace_back(text);
  reveal->button = button;
  reveal->core = this;
  // The planned loop raises sets only after the builder returns, so 3 here means the fourth slot
  // is being filled.
  if (sets == 3) {
    if (auto* pause = reveal->mask ? reveal->mask->GetComponent<::PauseGame>() : nullptr) pause->AddEvent();
    reveal->lastOne = true;
  }
}

Routine Core::FadeTextToZeroAlpha(float t, Ref<Text> i) {
  if (!i) co_return;
  i->color.a = 1;
  // The reference is tested again after each wait because the card may be destroyed meanwhile.
  // With t = 0.01 a frame of 0.016 s takes 1.6 off the alpha, so one step is enough.
  while (i && i->color.a > 0) {
    i->color.a -= Time::deltaTime() / t;
    co_await NextFrame{};
  }
  if (i) i->setEnabled(false);
}

// Returns false when the draw was unusable and the slot is still free, true when the slot has been
// dealt with, if need be by a passive card.
bool Core::NewUnit(int choiceIndex) {
  if (unitDontHave.empty()) {
    NewPassive(sets);
    return true;
  }
  ++unitAttemped;
  const bool tutorial = TutorialOn();
  const int a = Random::Range(0, static_cast<int>(unitDontHave.size()));
  const int u = unitDontHave[a];
  // With a single unit on the bar the first candidate is taken instead of the drawn one. In the
  // tutorial the counter decides: 0 gives the first fixed unit, 1 the second.
  int c = mouseController && mouseController->units.size() == 1 ? 0 : a;
  if (tutorial && upgradeCounter == 0) c = 0;
  if (tutorial && upgradeCounter == 1) c = 1;
  // The tutorial's fixed cards are always made; any other draw is tested
  // before its template is read.
  const bool fixed = tutorial && (c == 0 || c == 1);
  if (!fixed) {
    // Must come before the weapon test, which reads through mouseController and the template's
    // Unit.
    if (!HasTemplate(u)) return false;
    if (waveReached == 0 && TutorialOff() && UnitOf(mouseController->allUnits[u])->unitWeapon == ::UnitWeapon::Medic) {
      // Removed so that the retry cannot draw the medic again; the next panel rebuilds the list.
      Erase(unitDontHave, u);
      return false;
    }
  }
  // c indexes the tutorial pair for a fixed card and the candidate list otherwise.
  const int entry = fixed ? kTutorialUnits[c] : unitDontHave[c];
  // The keys come from the catalogue name: "sniper" would give "sniper_name" and "sniper_special".
  // The callback holds the entry by value, since the lists change before the click.
  if (const std::string* name = CatalogueName(entry))
    MakeCard(kUnitCard, choiceIndex, {{kTitle, *name + "_name"}, {kDescription, *name + "_special"}},
             [this, entry] { EquipNewUnit(entry); }, !(tutorial && upgradeCounter > 1));
  // Moved out of the candidates so that the next draw finds another kind. A fixed tutorial unit
  // may not be in the list, hence the search.
  if (std::find(unitDontHave.begin(), unitDontHave.end(), entry) != unitDontHave.end()) {
    Erase(unitDontHave, entry);
    unitHave.push_back(entry);
  }
  return true;
}

// Chooses a kind, then the tier to offer, then makes the card. It returns true on every path, also
// when no card was made.
bool Core::NewUpgrade(int choiceIndex) {
  ++upgradeAttemped;
  if (unitHave.empty()) Log::Info("false 1");
  const bool tutorial = TutorialOn();

  int i = -1;
  if (!unitHaveUpgrade.empty()) {
    i = unitHaveUpgrade[Random::Range(0, static_cast<int>(unitHaveUpgrade.size()))];
  } else if (tutorial && upgradeCounter == 2 && mouseController && !mouseController->units.empty()) {
    // A new player owns no meta upgrade yet: the tutorial's upgrade panel
    // offers the first tier of the bar's first unit.
    const auto& all = mouseController->allUnits;
    auto it = std::find(all.begin(), all.end(), mouseController->units.front());
    // The position in allUnits is the catalogue index.
    if (it != all.end()) i = static_cast<int>(it - all.begin());
  }
  // Nothing to offer: no card in this slot.
  if (i < 0) return true;
  const std::string* found = CatalogueName(i);
  if (!found) return true;
  // Copied because the click callback needs the name after this call has ended.
  const std::string name = *found;

  if (mouseController) {
    const auto& bar = mouseController->units;
    const GameObject* unit = i < static_cast<int>(mouseController->allUnits.size()) ? mouseController->allUnits[i].get()
                                                                                    : nullptr;
    if (std::none_of(bar.begin(), bar.end(), [&](const Ref<GameObject>& g) { return g.get() == unit; }))
      Log::Info("false 2");
  }

  // CatalogueName has already shown that itemManager is set and i is in range.
  const auto& ups = itemManager->items[i].secondaryItems;
  // k counts from 0 while the tier in the text keys counts from 1.
  auto unlocked = [&](int k) { return k >= 0 && k < static_cast<int>(ups.size()) && ups[k].status; };
  // The tutorial's first-tier card is offered whether or not the tier is owned.
  const bool tutorialFirstTier = unitHaveUpgrade.empty();
  int tier = 1;
  bool fallback = false;
  if (auto d = upgradesDictionary.find(name); d != upgradesDictionary.end() && !tutorialFirstTier) {
    // The dictionary holds the index, from 0, of the last tier taken. With 0 stored, index 1 is
    // tested, and if it is unlocked the card shows tier 2.
    if (unlocked(d->second + 1)) {
      tier = d->second + 2;
    } else if (!unlocked(0)) {
      Log::Info("false 3");
      return true;
    } else {
      // The next tier is locked but the first is not, so the card falls back to tier 1.
      fallback = true;
    }
  } else if (!tutorialFirstTier && !unlocked(0)) {
    Log::Info("false 4");
    return true;
  }

  std::function<void()> onClick;
  if (tier > 1) {
    // The next tier as the dictionary stands at the click.
    onClick = [this, i, name] {
      auto d = upgradesDictionary.find(name);
      Upgrade(0, i, (d != upgradesDictionary.end() ? d->second : -1) + 1);
    };
  } else {
    onClick = [this, i] { Upgrade(0, i, 0); };
  }
  // Tier 2 gives keys ending in "_upgrade2_name" and "_upgrade2_des". In the tutorial the card can
  // be clicked only while the counter is 2.
  const std::string t = std::to_string(tier);
  GameObject* card = MakeCard(kUpgradeCard, choiceIndex,
                              {{kTitle, name + "_name"},
                               {kUpgradeName, name + "_upgrade" + t + "_name"},
                               {kDescription, name + "_upgrade" + t + "_des"}},
                              std::move(onClick), !tutorial || upgradeCounter == 2);
  if (card && fallback) {
    Transform* title = card->transform()->childCount() > kTitle ? card->transform()->GetChild(kTitle) : nullptr;
    Text* small = title && title->childCount() > 0 ? title->GetChild(0)->gameObject()->GetComponent<Text>() : nullptr;
    if (small) small->text = "1";
  }
  // Taken from both lists, so another upgrade card on this panel offers a different kind.
  Erase(unitHave, i);
  Erase(unitHaveUpgrade, i);
  return true;
}

bool Core::NewPassive(int choiceIndex) {
  ++passiveAttemped;
  const bool tutorial = TutorialOn();
  // In the tutorial the draw skips the first entry. That is id 0, which therefore stays in front
  // and is offered only by the fixed choice below.
  const int m = tutorial ? 1 : 0;
  // Every passive this panel may offer is on it already: no card.
  if (static_cast<int>(passvieList.size()) <= m) return true;
  const int i = Random::Range(m, static_cast<int>(passvieList.size()));
  int id = passvieList[i];
  bool make = true;
  // Happens once, guarded by passiveTut. The id is replaced but the drawn entry is still the one
  // removed at the end.
  if (tutorial && !passiveTut && upgradeCounter >= 3) {
    passiveTut = true;
    id = 0;
  } else if (id < 0 || id > 4 || (id == 4 && coreHealth >= 500)) {
    Log::Info("Passive False");
    make = false;
  }
  if (make)
    MakeCard(kPassiveCard, choiceIndex, {{kTitle, kPassives[id].title}, {kDescription, kPassives[id].description}},
             [this, id] { Passive(id); }, !tutorial || (id == 0 && upgradeCounter >= 3));
  // Removed even when no card was made, so the same entry is not drawn twice for one panel.
  passvieList.erase(passvieList.begin() + i);
  return true;
}
