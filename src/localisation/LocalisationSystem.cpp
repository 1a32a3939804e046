/*
 * Loads three key-to-text tables on the first lookup and serves them by the static current
 * language, while a scene component manages that language. The button methods just set `language`;
 * LateUpdate notices that it differs from oldLang, brings oldLang level, swaps the button pictures
 * and saves. Until then, binders can see the difference in their Updates.
 */
#include "localisation/LocalisationSystem.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "progression/ItemManager.h"

ENGINE_REGISTER_COMPONENT(LocalisationSystem);

const engine::EnumTable& EnumNames(LocalisationSystem::Language) {
  static const engine::EnumTable t = {{"None", 0}, {"English", 1}, {"Chinese", 2}, {"Russia", 3}};
  return t;
}

const char* LocalisationSystem::LanguageName(Language l) {
  switch (l) {
    case Language::None: return "None";
    case Language::English: return "English";
    case Language::Chinese: return "Chinese";
    case Language::Russia: return "Russia";
  }
  return "None";
}

void LocalisationSystem::Reflect(engine::TypeBuilder<LocalisationSystem>& t) {
  t.field("langImages", &LocalisationSystem::langImages);
  t.field("langSprites", &LocalisationSystem::langSprites);
  t.method("En", &LocalisationSystem::En);
  t.method("CH", &LocalisationSystem::CH);
  t.method("Ru", &LocalisationSystem::Ru);
}

// A resource or column that is missing is reported once; lookups then give
// no text instead of reading the resource again on every call.
void LocalisationSystem::Init() {
  csvLoader = std::make_unique<CSVLoader>();
  if (!csvLoader->LoadCSV()) {
    loadFailed_ = true;
    return;
  }
  UpdateDictionaries();
  // UpdateDictionaries sets loadFailed_ for a missing column, so one absent column leaves isInit
  // false and lookups in all three languages empty.
  if (!loadFailed_) isInit = true;
}

void LocalisationSystem::UpdateDictionaries() {
  struct Column {
    const char* id;
    std::map<std::string, std::string>* table;
  };
  for (Column c : {Column{"en", &localisedEN}, Column{"ch", &localisedCH}, Column{"ru", &localisedRU}}) {
    bool found = false;
    *c.table = csvLoader->GetDictionaryValues(c.id, &found);
    if (!found) {
      engine::Log::Error(std::string("The localisation table has no column for \"") + c.id + "\"");
      loadFailed_ = true;
    }
  }
}

const std::map<std::string, std::string>& LocalisationSystem::GetDictionaryForEditor() {
  if (!isInit && !loadFailed_) Init();
  return localisedEN;
}

void LocalisationSystem::Reset() {
  isInit = false;
  loadFailed_ = false;
  csvLoader.reset();
  localisedEN.clear();
  localisedCH.clear();
  localisedRU.clear();
}

std::string LocalisationSystem::GetLocalisedValue(const std::string& key) {
  if (!isInit && !loadFailed_) Init();
  const std::map<std::string, std::string>* table = nullptr;
  switch (language) {
    case Language::English: table = &localisedEN; break;
    case Language::Chinese: table = &localisedCH; break;
    case Language::Russia: table = &localisedRU; break;
    // This return comes before the isInit test, so with None the key comes back even if loading
    // failed.
    case Language::None: return key;
  }
  if (!isInit) return "";
  auto it = table->find(key);
  return it == table->end() ? "" : it->second;
}

void LocalisationSystem::ShowButtons() {
  if (language == Language::None || langImages.size() < 3 || langSprites.size() < 6) return;
  // Sprites lie in pairs per button, the chosen look first: for Chinese, chosen is 1 and the three
  // images take sprites 1, 2 and 5.
  int chosen = static_cast<int>(language) - 1;  // 0 English, 1 Chinese, 2 Russian
  for (int i = 0; i < 3; ++i)
    if (langImages[i]) langImages[i]->sprite = langSprites[i * 2 + (i == chosen ? 0 : 1)];
}

void LocalisationSystem::Save() {
  // The static copy is set even without an item manager; Start reads it to decide between
  // defaultLanguage and startLang.
  ItemManager::language = language;
  if (!itemManager) return;
  itemManager->UpdateDefaultLanguage();
  itemManager->SaveItems(itemManager->items);
}

void LocalisationSystem::Start() {
  itemManager = GetComponent<ItemManager>();
  // Recorded before the choice below, so a different choice counts as a change and LateUpdate
  // handles it.
  oldLang = language;
  if (ItemManager::language != Language::None && itemManager) language = itemManager->defaultLanguage;
  else language = startLang;
  if (language != Language::None) {
    ShowButtons();
    startLangBool = true;
  }
  Save();
}

void LocalisationSystem::LateUpdate() {
  if (language != oldLang) {
    oldLang = language;
    ShowButtons();
    Save();
  }
  // If Start ended with None, startLang is put in after the comparison above, so the next frame's
  // Updates see the change before LateUpdate settles it.
  if (!startLangBool) {
    startLangBool = true;
    language = startLang;
  }
}
