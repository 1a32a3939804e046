#pragma once
// The three-language text lookup, and the scene component that settles the
// language at start, shows the language buttons' pictures and saves every
// change through the progress store on its object.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "localisation/CSVLoader.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine
class ItemManager;

class LocalisationSystem : public engine::Component {
 public:
  enum class Language { None = 0, English = 1, Chinese = 2, Russia = 3 };

  static inline Language language = Language::Chinese;
  static inline Language startLang = Language::Chinese;
  static inline Language oldLang = Language::None;
  static inline bool isInit = false;
  static inline std::unique_ptr<CSVLoader> csvLoader;
  static inline std::map<std::string, std::string> localisedEN, localisedCH, localisedRU;

  std::vector<engine::Ref<engine::Image>> langImages;
  std::vector<std::shared_ptr<engine::Sprite>> langSprites;

  // The text of `key` in the current language: no text when it is missing,
  // the key itself while the language is None.
  static std::string GetLocalisedValue(const std::string& key);
  static void Init();
  static void UpdateDictionaries();
  static const std::map<std::string, std::string>& GetDictionaryForEditor();
  // Forgets the tables (tests that swap the resource).
  static void Reset();

  void En() { language = Language::English; }
  void CH() { language = Language::Chinese; }
  void Ru() { language = Language::Russia; }

  void Start() override;
  // After every Update, so that the binders that compare the language with
  // oldLang see each change in the frame it is made.
  void LateUpdate() override;

  static const char* LanguageName(Language l);
  static void Reflect(engine::TypeBuilder<LocalisationSystem>& t);

 private:
  void ShowButtons();
  void Save();

  static inline bool loadFailed_ = false;
  bool startLangBool = false;
  engine::Ref<ItemManager> itemManager;
};

const engine::EnumTable& EnumNames(LocalisationSystem::Language);
