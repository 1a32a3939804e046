// Core's share of the battle statistics and the results screen: the five
// counters, the honor points a battle is worth, the cards of the unit kinds
// on the unit bar with their kill thresholds, the payment into the progress
// store, and the count-up that animates the screen.
#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "battle/Core.h"
#include "control/MouseController.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "forces/Unit.h"
#include "localisation/LocalisationSystem.h"
#include "localisation/TextLocaliserUI.h"
#include "progression/ItemManager.h"

using namespace engine;

// Reports from the battle reach GameStatus, which keeps the running totals and works out hpGain
// afresh each time. At the end ShowUpgradesDetails, which does its work only once, walks the unit
// bar, lets BuildResultCard book each kind's kills in the catalogue and draw its card, then pays
// the honor points and saves. CountUpResults moves the shown numbers and the bars listed in
// killsImg towards those totals, a step per call. The widgets it all writes to are registered by
// name in ReflectResults, and most uses test them for null first.
void Core::ReflectResults(TypeBuilder<Core>& t) {
  t.field("honorPointText", &Core::honorPointText);
  t.field("waveReachedText", &Core::waveReachedText);
  t.field("enemyKilledText", &Core::enemyKilledText);
  t.field("AlliedKilledText", &Core::AlliedKilledText);
  t.field("upgradesUnlockedTransform", &Core::upgradesUnlockedTransform);
  t.field("endUnitBackground", &Core::endUnitBackground);
  t.field("progressbarBackground", &Core::progressbarBackground);
  t.field("progressbarMain", &Core::progressbarMain);
  t.field("smallTextFont", &Core::smallTextFont);
  t.method("ShowUpgradesDetails", &Core::ShowUpgradesDetails);
}

// ---- statistics ----------------------------------------------------------

void Core::UpdateGameStatus(int val_enemyUnitsKilled, int val_alliedUnitKilled, int val_coinsCollected, int,
                            int val_waveReached) {
  // A report that comes while no Core is set is dropped. The unnamed fourth argument is ignored
  // here and in GameStatus.
  if (instance)
    instance->GameStatus(val_enemyUnitsKilled, val_alliedUnitKilled, val_coinsCollected, 0, val_waveReached);
}

void Core::GameStatus(int val_enemyUnitsKilled, int val_alliedUnitKilled, int val_coinsCollected, int,
                      int val_waveReached) {
  // Kills and losses go up by one per report however large the value, coins by the value itself,
  // and the wave is overwritten. A 0 leaves its counter alone, so (5, 0, 30, 0, 0) adds one kill
  // and 30 coins.
  if (val_enemyUnitsKilled >= 1) ++enemyUnitsKilled;
  if (val_alliedUnitKilled >= 1) ++alliedUnitKilled;
  if (val_coinsCollected >= 1) coinsCollected += val_coinsCollected;
  if (val_waveReached > 0) waveReached = val_waveReached;
  // Each unit lost is worth the wave reached, a third of it from wave 13 on.
  const int w = waveReached <= 12 ? waveReached : waveReached / 3;
  // Set from the totals and not added to, so repeated reports do not pile up, and all losses are
  // valued at the current wave. Core health 400 with 10 losses at wave 15 gives 400 + 10 * 5 =
  // 450.
  hpGain = coreHealth + alliedUnitKilled * w;
}

// ---- kill thresholds -----------------------------------------------------

// Catalogue names compare lower-cased and without spaces, the way a battle
// reads them back from the progress file, so "M2 Mortar" and "m2mortar" meet.
static std::string Plain(const std::string& name) {
  // The cast to unsigned char below is needed because tolower is undefined for negative values,
  // which a plain char may hold.
  std::string out;
  for (char c : name)
    if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Kills that unlock the five meta upgrades of a catalogue entry.
static const std::array<int, 5>& KillThresholds(const std::string& catalogueName) {
  // Each row must rise: BuildResultCard takes the first value above the kill count as the next
  // goal and the last one as the end.
  static const std::array<int, 5> light = {50, 75, 125, 200, 350};
  static const std::array<int, 5> armored = {75, 125, 250, 450, 750};
  static const std::array<int, 5> sniper = {50, 100, 200, 300, 500};
  static const std::array<int, 5> other = {100, 250, 500, 1000, 1500};
  const std::string n = Plain(catalogueName);
  if (n == "bazooka" || n == "m2mortar" || n == "bicycle") return light;
  if (n == "armored") return armored;
  if (n == "sniper") return sniper;
  return other;
}

// ---- the results screen --------------------------------------------------

namespace {

const Color kGold(174 / 255.f, 160 / 255.f, 115 / 255.f, 1);
const Color kWhite(1, 1, 1, 1);

// Common base of the screen's pictures and texts: a new object under the parent at scale 1, with a
// RectTransform.
RectTransform* NewWidget(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  go->transform()->setLocalScale(Vec3(1, 1, 1));
  return RectTransform::Ensure(go);
}

// Anchors and pivot share the parent's top left corner, so positions run right in x and down in
// negative y: (22, -90) lies 22 right of it and 90 below.
void PlaceTopLeft(RectTransform* r, Vec2 pos) {
  r->anchorMin = r->anchorMax = r->pivot = Vec2(0, 1);
  r->anchoredPosition = pos;
}

Image* NewPicture(const std::string& name, Transform* parent, const std::shared_ptr<Sprite>& sprite) {
  RectTransform* r = NewWidget(name, parent);
  Image* img = r->gameObject()->AddComponent<Image>();
  img->sprite = sprite;
  // Comes after the sprite is set, because the size is taken from it.
  img->SetNativeSize();
  return img;
}

// A card text; with a key it gets a binder that shows the key's text in the
// current language.
Text* NewText(const std::string& name, Transform* parent, const std::string& value, Color color,
              const std::string& font, const char* key, bool smaller, int fontSize = 22) {
  RectTransform* r = NewWidget(name, parent);
  Text* t = r->gameObject()->AddComponent<Text>();
  t->text = value;
  t->font = font;
  t->fontSize = fontSize;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = color;
  // Without a key the text stays as given, which suits counts and upgrade names.
  if (key) {
    auto* binder = r->gameObject()->AddComponent<TextLocaliserUI>();
    binder->localisedString = LocalisedString(key);
    if (smaller) binder->textType = TextLocaliserUI::TextType::SmallerText;
  }
  return t;
}

Text* NewLaidText(const std::string& name, Transform* parent, const std::string& value, Color color,
                  const std::string& font, const char* key, bool smaller, Vec2 pos, int fontSize = 22) {
  Text* t = NewText(name, parent, value, color, font, key, smaller, fontSize);
  RectTransform* r = t->rectTransform();
  PlaceTopLeft(r, pos);
  // A fixed box, so that centred texts of different lengths line up.
  r->sizeDelta = Vec2(343, 34);
  return t;
}

}  // namespace

// Books the kills and unlocks first and draws afterwards, so the progress counts even without a
// screen. The index must be valid in itemManager->items; the caller's loop sees to that.
void Core::BuildResultCard(size_t index, const Unit& unit, int column, int row) {
  ItemManager::MainItem& item = itemManager->items[index];
  const std::array<int, 5>& t = KillThresholds(item.name);
  // K is the total before this battle and B this battle's kills. K is a copy, so the captions
  // below can still add B to it after the catalogue is updated.
  const int K = item.allKills;
  auto kills = unitsKills.find(UnitWeaponName(unit.unitWeapon));
  const int B = kills == unitsKills.end() ? 0 : kills->second;

  // The next threshold not yet reached; past the last the kind is fully upgraded.
  const bool full = K >= t[4];
  // For a fully upgraded kind L = 4 makes the unlock loop cover all five upgrades.
  int T = 1, base = 0, L = 4;
  if (!full) {
    // K is below the last threshold here, so the search always finds one. A mortar with K = 130
    // passes 50, 75 and 125, which gives L = 3 and T = 200.
    L = static_cast<int>(std::find_if(t.begin(), t.end(), [&](int v) { return K < v; }) - t.begin());
    T = t[L];
    base = K;
  }
  // With K = 130 and T = 200, 80 kills make 210 and unlock the upgrade; 20 kills make 150 and do
  // not.
  const bool fresh = !full && B + K >= T;

  if (full || fresh) {
    if (item.secondaryItems.size() < 5)
      Log::Error(SceneManager::GetActiveScene().path + ": ItemManager.items[" + std::to_string(index) + "] (" +
                 item.name + ").secondaryItems: " + std::to_string(item.secondaryItems.size()) +
                 " meta upgrades where five are needed");
    // Starts from 0, so the lower upgrades are marked as well, and stops at the list's end if
    // fewer than five exist.
    for (int level = 0; level <= L && level < static_cast<int>(item.secondaryItems.size()); ++level) {
      item.secondaryItems[level].status = true;
      item.secondaryItems[level].available = false;
    }
  }
  item.allKills = K + B;

  if (!upgradesUnlockedTransform) return;  // no screen to show it on; the catalogue is still paid
  RectTransform* card = NewPicture(unit.unitName, upgradesUnlockedTransform.get(), endUnitBackground)->rectTransform();
  // Columns are 538 apart and rows 90: column 2 in row 1 lands at (1098, -90).
  PlaceTopLeft(card, Vec2(static_cast<float>(column * 538 + 22), static_cast<float>(-90 * row)));
  std::shared_ptr<Sprite> picture;
  if (mouseController && index < mouseController->allUnitsImage.size()) picture = mouseController->allUnitsImage[index];
  Image* portrait = NewPicture("Picture", card->transform(), picture);
  PlaceTopLeft(portrait->rectTransform(), Vec2(0, 0));
  if (!picture) portrait->setEnabled(false);  // no picture: no white square over the card
  RectTransform* bar = NewPicture("Bar", card->transform(), progressbarBackground)->rectTransform();
  bar->anchoredPosition = Vec2(240, -13);
  Image* fill = NewPicture("Fill", bar->transform(), progressbarMain);
  RectTransform* fillRect = fill->rectTransform();
  // Anchored at the middle of the bar's left edge, so the fill starts where the background does.
  fillRect->anchorMin = fillRect->anchorMax = fillRect->pivot = Vec2(0, 0.5f);
  fill->imageType = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0;
  // Stores the image with the fraction CountUpResults grows it to, at most 1. With 130 old and 20
  // new kills against 200 that is 0.75.
  killsImg.emplace_back(fill, std::min(static_cast<float>(B + base) / static_cast<float>(T), 1.f));

  Transform* barT = bar->transform();
  const bool russian = LocalisationSystem::language == LocalisationSystem::Language::Russia;
  if (full) {
    NewLaidText("Caption", barT, "Fully Upgraded", kGold, smallTextFont, "fully_upgraded", true, Vec2(0, 30));
    NewText("MaxUpgrades", barT, "Max Upgrades!", kWhite, smallTextFont, "max_upgrade", true);
  } else if (fresh) {
    NewLaidText("Caption", barT, " New Upgrade!", kGold, smallTextFont, "new_upgrade!", true, Vec2(0, 30));
    itemManager->CounterAddToAch(6);
    // The catalogue may list fewer upgrades than L needs; the name is then left empty.
    const std::string upgrade = L < static_cast<int>(item.secondaryItems.size()) ? item.secondaryItems[L].name : "";
    NewLaidText("Upgrade", barT, upgrade, kWhite, smallTextFont, nullptr, false, Vec2(0, 0));
  } else {
    // The count and the word are children of this caption, so their positions are relative to it
    // and they move with it.
    Text* caption = NewLaidText("Caption", barT, "Next Upgrade: ", kGold, smallTextFont, "next_upgrade", false,
                                Vec2(-80, 30), russian ? 19 : 22);
    Transform* capT = caption->transform();
    NewLaidText("Count", capT, std::to_string(B + K) + "/" + std::to_string(T), kGold, smallTextFont, nullptr, false,
                Vec2(140, -1), russian ? 16 : 22);
    const std::string n = Plain(item.name);
    // A medic's total is worded as heals, and the shield gets no word at all.
    const char* word = n == "medic" ? " Heals" : n == "shield" ? " " : " Kills";
    const char* key = n == "medic" ? "heals" : n == "shield" ? "" : "kills";
    NewLaidText("Word", capT, word, kGold, smallTextFont, key, false, Vec2(220, -1), russian ? 16 : 22);
  }
}

void Core::ShowUpgradesDetails() {
  // Both ends of a battle may ask; the catalogue and the honor points are paid once.
  if (upgradesDetailsShown) return;
  // Set before the work, so a further call returns at once.
  upgradesDetailsShown = true;

  if (itemManager && mouseController) {
    // Holds the catalogue entries already handled: a kind that stands on the bar twice gets one
    // card, and its kills are booked once.
    std::set<size_t> done;
    int column = 0, row = 0;
    for (const auto& u : mouseController->units) {
      const Unit* unit = u ? u->GetComponent<Unit>() : nullptr;
      // Finds the catalogue index by object identity, within the shorter of the two lists.
      for (size_t i = 0; unit && i < mouseController->allUnits.size() && i < itemManager->items.size(); ++i)
        if (mouseController->allUnits[i].get() == u.get() && done.insert(i).second)
          BuildResultCard(i, *unit, column, row);
      // The column moves on for each bar slot, even one that gave no card, so the cards keep the
      // bar's order in rows of three. The fourth slot lands in column 0 of row 1.
      if (++column == 3) {
        column = 0;
        ++row;
      }
    }
  }

  // Paid for a lost battle too; the win test below covers only the counters.
  if (itemManager && hpGain > 0) itemManager->mainHonorPoints += hpGain;
  if (coreHealth >= 1) {
    Log::Info("game win");
    if (itemManager) {
      itemManager->CounterAddToAch(1);
      if (ItemManager::difficulty == 2) itemManager->CounterAddToAch(8);
      if (static_cast<float>(coreHealth) >= maxHealth) itemManager->CounterAddToAch(9);
      if (mouseController) {
        // At most two kinds, with both of these among them, means the two were placed and nothing
        // else.
        const auto& kinds = mouseController->placesUnits;
        auto has = [&](::UnitWeapon w) { return std::find(kinds.begin(), kinds.end(), w) != kinds.end(); };
        if (kinds.size() <= 2 && has(::UnitWeapon::M1) && has(::UnitWeapon::Medic)) itemManager->CounterAddToAch(14);
      }
    }
  }
  // Comes after the kills, unlocks, honor points and counters have changed, so the save follows
  // them all.
  if (itemManager) itemManager->SaveItems(itemManager->items);
  if (restartButton) restartButton->SetActive(true);
}

// ---- the count-up --------------------------------------------------------

// Runs once per frame, not per second, so it goes on at time scale 0. The
// steps of 5 end on the first multiple of 5 not below their total.
void Core::CountUpResults() {
  // A total of 12 is shown as 5, 10 and then 15.
  if (hpGaindif < hpGain) {
    hpGaindif += 5;
    if (honorPointText) honorPointText->text = std::to_string(hpGaindif);
  } else if (hpGain == 0 && honorPointText) {
    // A total of 0 does not enter the branch above, so the 0 has to be written here.
    honorPointText->text = std::to_string(hpGaindif);
  }
  if (waveReacheddif < waveReached) {
    ++waveReacheddif;
    if (waveReachedText) waveReachedText->text = std::to_string(waveReacheddif);
  }
  if (enemyUnitsKilleddif < enemyUnitsKilled) {
    enemyUnitsKilleddif += 5;
    if (enemyKilledText) enemyKilledText->text = std::to_string(enemyUnitsKilleddif);
  }
  if (alliedUnitKilleddif < alliedUnitKilled) {
    alliedUnitKilleddif += 5;
    if (AlliedKilledText) AlliedKilledText->text = std::to_string(alliedUnitKilleddif);
  }
  // A full bar takes about 100 frames and one at 0.75 about 75. The image is tested on each call,
  // since the list may outlive it.
  for (auto& [fill, target] : killsImg)
    if (fill && fill->fillAmount < target) fill->fillAmount += 0.01f;
}
