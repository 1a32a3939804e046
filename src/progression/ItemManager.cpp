/*
 * Holds the item catalogue and moves its state between memory and two files, the player's progress
 * and the defaults. `infos` is the form in between: BuildInfos fills it from `items` before a
 * write, and LoadItems merges both files in it before copying the result back. Awake must
 * therefore write or check the default file first and load afterwards, and Start derives the
 * equipped list from the loaded names. In the menu the merged state is saved again at once; in a
 * battle loading writes nothing to the progress file.
 */
#include "progression/ItemManager.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "battle/Core.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/render/Cursor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/ProgressFile.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ItemManager);

void ItemManager::Reflect(TypeBuilder<ItemManager>& t) {
  t.field("items", &ItemManager::items);
  t.field("achievements", &ItemManager::achievements);
  t.field("mainHonorPoints", &ItemManager::mainHonorPoints);
  t.field("defaultLanguage", &ItemManager::defaultLanguage);
  t.field("mainHonorPointsText", &ItemManager::mainHonorPointsText);
  t.field("playTutorial", &ItemManager::playTutorial);
  t.field("camera_Sen", &ItemManager::camera_Sen);
  t.field("mainCursor", &ItemManager::mainCursor);
  t.field("makeSaveFile", &ItemManager::makeSaveFile);
  t.field("removeAllHPAfterStart", &ItemManager::removeAllHPAfterStart);
  t.field("mainLockedImg", &ItemManager::mainLockedImg);
  t.field("mainUnlockedImg", &ItemManager::mainUnlockedImg);
  t.field("mainUnitBackgroundUnLockedImage", &ItemManager::mainUnitBackgroundUnLockedImage);
  t.field("upgradeBackgroundUnLockImage", &ItemManager::upgradeBackgroundUnLockImage);
  t.field("equipedImg", &ItemManager::equipedImg);
  t.field("unlockButton", &ItemManager::unlockButton);
  t.field("unitsWB", &ItemManager::unitsWB);
  t.field("textFont", &ItemManager::textFont);
  t.field("textFont2", &ItemManager::textFont2);
  t.method("SaveDefault", &ItemManager::SaveDefault);
  t.method("LoadDefault", &ItemManager::LoadDefault);
  t.method("UpdateDefaultLanguage", &ItemManager::UpdateDefaultLanguage);
  t.method("AddToUpgrade", &ItemManager::AddToUpgrade);
  t.method("ReCheckLock1", &ItemManager::ReCheckLock1);
  t.method("UnlockMainItem", &ItemManager::UnlockMainItem);
  t.method("UnlockAchievement", &ItemManager::UnlockAchievement);
  t.order(-90);  // both files are read before anyone looks at the catalogue
}

std::string ItemManager::SavePath() { return Files::persistentDataPath() + "/save.txt"; }
std::string ItemManager::DefaultPath() { return Files::persistentDataPath() + "/DefaultSave.txt"; }

void ItemManager::Awake() {
  instance = this;
  Cursor::SetCursor(mainCursor, Vec2(0, 0), CursorMode::Auto);
  // Finding a Core is what marks a battle. LoadItems depends on this, so the lookup has to come
  // before it.
  GameObject* c = GameObject::FindWithTag("Core");
  core = c ? c->GetComponent<Core>() : nullptr;
  // The default file is handled before MakeSaveFile changes any flags, so a file written here
  // holds the catalogue's original states. It also has to precede LoadItems, which uses that file
  // as the base of its merge.
  SaveDefault();
  if (makeSaveFile) MakeSaveFile();
  LoadItems();
  Instance = this;
}

void ItemManager::Start() {
  // The menu's store builds its unlock tree here, which saves.
  if (mainHonorPointsText) ReCheckLock();
  // Rebuilt from nothing in the order of `items`, with each upgrade starting as not equipped. This
  // comes after Awake because loading may have replaced the names copied here.
  soldierUpgradeEquiped.clear();
  for (auto& item : items) {
    Soldier s{item.name, {}};
    for (auto& up : item.secondaryItems) s.soldierUpgrade.push_back({up.name, false});
    soldierUpgradeEquiped.push_back(std::move(s));
  }
}

void ItemManager::OnDestroy() {
  // A newer manager may already have taken over Instance; the test keeps this one from clearing
  // it.
  if (Instance == this) Instance = nullptr;
}

// Replaces `infos` completely, index for index with `items`. With `withTooAdd` false, tooAdd keeps
// the default of a fresh SecondaryInformation.
void ItemManager::BuildInfos(bool withTooAdd) {
  infos.assign(items.size(), Information{});
  for (size_t i = 0; i < items.size(); ++i) {
    const MainItem& m = items[i];
    Information& info = infos[i];
    info.name = m.name;
    info.description = m.description;
    info.status = m.status;
    info.available = m.available;
    info.honorPoints = m.honorPoints;
    info.allKills = m.allKills;
    info.secondaryInformation.assign(m.secondaryItems.size(), SecondaryInformation{});
    for (size_t j = 0; j < m.secondaryItems.size(); ++j) {
      const SecondaryItem& s = m.secondaryItems[j];
      SecondaryInformation& si = info.secondaryInformation[j];
      si.name = s.name;
      si.description = s.description;
      si.status = s.status;
      si.available = s.available;
      si.honorPoints = s.honorPoints;
      if (withTooAdd) si.tooAdd = s.tooAdd;
    }
  }
}

// Takes `infos` as it stands, so BuildInfos must run first or an older state is written. The
// language is a parameter because the progress file stores the current one and the default file
// the default one.
SaveObject ItemManager::Record(Language lang) const {
  SaveObject s;
  s.infos = infos;
  s.mainHonorPoints = mainHonorPoints;
  s.language = static_cast<int>(lang);
  s.tutorial = playTutorial;
  s.cameraSen = camera_Sen;
  s.achievements = achievements;
  return s;
}

// A language number outside the four languages gives `fallback`.
void ItemManager::ApplyLanguage(int value, const std::string& file, Language fallback, Language& out) {
  // The range test relies on None and Russia being the lowest and highest values. None itself is
  // accepted. `fallback` is passed by value, so a caller may give the same variable as `out`, as
  // SaveDefault does to keep its present language.
  if (value >= static_cast<int>(Language::None) && value <= static_cast<int>(Language::Russia)) {
    out = static_cast<Language>(value);
    return;
  }
  out = fallback;
  Log::Error(file + ": \"language\" " + std::to_string(value) + " is no language; using " +
             std::to_string(static_cast<int>(fallback)));
}

void ItemManager::SaveItems(const std::vector<MainItem>&) {
  BuildInfos(true);
  ProgressFile::Write(SavePath(), Record(language), true);
}

// A readable default file is left untouched and only its language is taken over. Otherwise the
// catalogue as it stands in memory becomes the new default.
void ItemManager::SaveDefault() {
  if (Files::Exists(DefaultPath())) {
    // A default file that cannot be used is set aside and written afresh below.
    if (auto d = ProgressFile::Read(DefaultPath(), false)) {
      ApplyLanguage(d->language, DefaultPath(), defaultLanguage, defaultLanguage);
      return;
    }
  }
  BuildInfos(false);
  // Only the menu's store, whose first entry has its unlock button, writes it.
  if (items.empty() || !items[0].button) return;
  ProgressFile::Write(DefaultPath(), Record(defaultLanguage), false);
}

// The new default language and the rebuilt `infos` take effect in memory even where the file is
// not written.
void ItemManager::UpdateDefaultLanguage() {
  defaultLanguage = language;
  BuildInfos(true);
  if (items.empty() || !items[0].button) return;
  ProgressFile::Write(DefaultPath(), Record(defaultLanguage), false);
}

// Drops spaces and lowers the case, so "Heavy Tank" becomes "heavytank". The cast to unsigned char
// is needed because std::tolower is undefined for negative values other than EOF.
static std::string NormalisedName(const std::string& name) {
  std::string out;
  for (char c : name)
    if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The progress file is laid over the default file entry by entry. Every copy
// stays within the lengths of both sides: a longer list on either side keeps
// its extra entries as they were.
void ItemManager::LoadItems() {
  auto progress = ProgressFile::Read(SavePath(), true);
  // With no usable progress the catalogue keeps its present state and nothing is saved.
  if (!progress) return;

  std::optional<SaveObject> defaults;
  if (Files::Exists(DefaultPath())) defaults = ProgressFile::Read(DefaultPath(), false);
  if (defaults) {
    infos = defaults->infos;
    // An empty catalogue is given the default file's shape first. The copy loops further down stop
    // at the shorter list, so without this they would copy nothing.
    if (items.empty()) {
      items.assign(infos.size(), MainItem{});
      for (size_t i = 0; i < infos.size(); ++i)
        items[i].secondaryItems.assign(infos[i].secondaryInformation.size(), SecondaryItem{});
    }
  } else {
    // No usable default file: the progress is laid over the catalogue itself.
    BuildInfos(false);
  }

  // With five default entries and three saved ones, entries 0 to 2 take the saved values and 3 and
  // 4 keep the defaults.
  for (size_t i = 0; i < progress->infos.size() && i < infos.size(); ++i) {
    const Information& saved = progress->infos[i];
    Information& info = infos[i];
    info.name = NormalisedName(saved.name);
    info.description = saved.description;
    info.status = saved.status;
    info.available = saved.available;
    info.honorPoints = saved.honorPoints;
    info.allKills = saved.allKills;
    for (size_t j = 0; j < saved.secondaryInformation.size() && j < info.secondaryInformation.size(); ++j)
      info.secondaryInformation[j] = saved.secondaryInformation[j];
  }

  mainHonorPoints = progress->mainHonorPoints;
  // An unusable language counts as nothing saved.
  ApplyLanguage(progress->language, SavePath(), Language::None, language);
  playTutorial = progress->tutorial;
  // NaN or infinity would otherwise spread into whatever is calculated from the sensitivity.
  if (std::isfinite(progress->cameraSen)) {
    camera_Sen = progress->cameraSen;
  } else {
    Log::Error(SavePath() + ": \"cameraSen\" is not a finite number; keeping " + FormatNumber(camera_Sen));
  }

  // The merged list is the default file's own (or the catalogue's), so a
  // second read of the default file could add no missing meta upgrade.
  const bool battle = static_cast<bool>(core);
  for (size_t i = 0; i < items.size() && i < infos.size(); ++i) {
    MainItem& item = items[i];
    const Information& info = infos[i];
    // In a battle the texts come from the merged list, whose overlaid item names are in normalised
    // form. In the menu the catalogue keeps its own spelling and descriptions, and only the state
    // and numbers are replaced.
    if (battle) {
      item.name = info.name;
      item.description = info.description;
    }
    item.status = info.status;
    item.available = info.available;
    item.honorPoints = info.honorPoints;
    item.allKills = info.allKills;
    for (size_t j = 0; j < item.secondaryItems.size() && j < info.secondaryInformation.size(); ++j) {
      SecondaryItem& s = item.secondaryItems[j];
      const SecondaryInformation& si = info.secondaryInformation[j];
      if (battle) {
        s.name = si.name;
        s.description = si.description;
      }
      s.status = si.status;
      s.available = si.available;
      s.honorPoints = si.honorPoints;
    }
  }

  // Writes the merged result back, so entries the progress file did not have yet are in it from
  // now on.
  if (!battle) SaveItems(items);
}

// Puts the entries back to the default file's values, as far as both lists reach. The honor-point
// balance, language, tutorial flag and camera setting in that file are not applied. A missing or
// unreadable file changes nothing.
void ItemManager::LoadDefault() {
  if (!Files::Exists(DefaultPath())) return;
  auto d = ProgressFile::Read(DefaultPath(), false);
  if (!d) return;
  infos = d->infos;
  for (size_t i = 0; i < infos.size() && i < items.size(); ++i) {
    MainItem& item = items[i];
    const Information& info = infos[i];
    item.name = info.name;
    item.description = info.description;
    item.status = info.status;
    item.available = info.available;
    item.honorPoints = info.honorPoints;
    for (size_t j = 0; j < info.secondaryInformation.size() && j < item.secondaryItems.size(); ++j) {
      SecondaryItem& s = item.secondaryItems[j];
      const SecondaryInformation& si = info.secondaryInformation[j];
      s.name = si.name;
      s.description = si.description;
      s.status = si.status;
      s.available = si.available;
      s.honorPoints = si.honorPoints;
    }
  }
  ReCheckLock();
}

// Sets the flags in memory only. A progress file read by LoadItems afterwards overrides them for
// the entries it covers.
void ItemManager::MakeSaveFile() {
  for (auto& item : items) {
    item.status = true;
    item.available = false;
    for (auto& s : item.secondaryItems) s.status = true;
  }
}

// Adds to a running total that is not reset here: a unit with three upgrades, two of them with
// status set, adds 2, and a second call for it adds 2 again.
void ItemManager::AddToUpgrade(int unitIndex) {
  if (unitIndex < 0 || unitIndex >= static_cast<int>(items.size())) return;
  for (auto& s : items[unitIndex].secondaryItems) allAvaliabeUpgrade += s.status ? 1 : 0;
}

// The flag is set before SaveItems because Record copies the achievements into the file. An index
// out of range sets no flag, but the save still takes place.
void ItemManager::UnlockAchievement(int achievementIndex) {
  if (achievementIndex >= 0 && achievementIndex < static_cast<int>(achievements.values.size()))
    achievements.values[achievementIndex] = true;
  SaveItems(items);
  Log::Info("New achievement");
}
