// Loads every scene, template and animation controller of the content folder
// headless and fails with the loader's message on the first broken one. It
// also fails on a text widget of a scene that shows words without a binder
// keeping it in the player's language, and on a text key that lacks one of
// the three languages (a tutorial sentence would then type nothing). Run as a
// test.
#include <cctype>
#include <filesystem>
#include <iostream>
#include <set>
#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/platform/Files.h"
#include "engine/platform/LoadError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Dropdown.h"
#include "localisation/DropdownLocaliserUI.h"
#include "localisation/LocalisationSystem.h"
#include "localisation/TextLocaliserUI.h"

namespace {

// Text widgets whose words the game writes in code, by the end of their
// object path: the dialogue's text and name, the tooltip box, the offer's and
// the picture panel's texts, the wave banner's captions, the results'
// counters, the wizard's own buttons, the honor-point balance, the speed
// and pause signs.
constexpr std::string_view kWrittenInCode[] = {
    "DialogueBox/Text",        "DialogueBox/Name",        "ToolTip/Text",         "AdChoiceMenu/Panel/Tips",
    "AdChoiceMenu/Panel/Title", "AdChoiceMenu/Panel/Yes/Label", "AdChoiceMenu/Panel/No/Label",
    "TutorialMenu/Panel/Tips", "TutorialMenu/Panel/Title", "TutorialMenu/Panel/Yes/Label",
    "TutorialMenu/Panel/No/Label", "HowToPlay/Panel/Picture/Caption", "WaveBanner/Caption",
    "Panel/GameOver",          "Value",                   "Wizard/StartBattle/Label", "Wizard/Next/Label",
    "UnitTree/Balance",        "SpeedButton/TimeText",    "PauseButton/Label",
};

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0 &&
         (s.size() == tail.size() || s[s.size() - tail.size() - 1] == '/');
}

std::string PathOf(engine::GameObject* go) {
  std::string path = go->name;
  for (engine::Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

// Two letters in a row (Latin, Cyrillic or Chinese) make a word; numbers
// and signs do not.
bool ShowsWords(const std::string& text) {
  int run = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    i += length;
    const bool letter = (cp < 0x80 && std::isalpha(static_cast<int>(cp))) || (cp >= 0xC0 && cp <= 0x24F) ||
                        (cp >= 0x400 && cp <= 0x4FF) || (cp >= 0x4E00 && cp <= 0x9FFF);
    run = letter ? run + 1 : 0;
    if (run >= 2) return true;
  }
  return false;
}

// The caption of a dropdown whose options a DropdownLocaliserUI keys.
bool KeyedCaption(engine::Text* t) {
  for (engine::Transform* p = t->transform()->parent(); p; p = p->parent())
    if (auto* d = p->gameObject()->GetComponent<engine::Dropdown>())
      return d->captionText.get() == t && p->gameObject()->GetComponent<DropdownLocaliserUI>();
  return false;
}

// The scene's text widgets with words and no binder, one line each.
int ReportUnboundTexts(const std::string& scene) {
  int found = 0;
  for (engine::GameObject* go : engine::World::instance().AllObjects()) {
    if (!go) continue;
    for (engine::Text* t : go->GetComponents<engine::Text>()) {
      if (!ShowsWords(t->text) || go->GetComponent<TextLocaliserUI>() || KeyedCaption(t)) continue;
      const std::string path = PathOf(go);
      bool exempt = false;
      for (std::string_view tail : kWrittenInCode) exempt = exempt || EndsWith(path, tail);
      if (exempt) continue;
      std::cerr << scene << ": " << path << ": the text \"" << t->text << "\" has no TextLocaliserUI\n";
      ++found;
    }
  }
  return found;
}

int ReportKeysMissingALanguage() {
  LocalisationSystem::GetDictionaryForEditor();
  std::set<std::string> keys;
  for (auto* table : {&LocalisationSystem::localisedEN, &LocalisationSystem::localisedCH, &LocalisationSystem::localisedRU})
    for (auto& [k, v] : *table) keys.insert(k);
  int found = 0;
  const std::pair<const char*, std::map<std::string, std::string>*> columns[] = {
      {"en", &LocalisationSystem::localisedEN}, {"ch", &LocalisationSystem::localisedCH},
      {"ru", &LocalisationSystem::localisedRU}};
  for (const std::string& k : keys)
    for (auto [id, table] : columns) {
      auto it = table->find(k);
      if (it == table->end() || it->second.empty()) {
        std::cerr << "localisation.csv: the key \"" << k << "\" has no text in \"" << id << "\"\n";
        ++found;
      }
    }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  engine::RuntimeOptions opts;
  if (argc > 1) opts.contentDir = argv[1];
  char dataTemplate[] = "/tmp/frontline-content-check-XXXXXX";
  if (char* d = mkdtemp(dataTemplate)) opts.dataDir = d;
  int checked = 0;
  int problems = 0;
  try {
    engine::Runtime rt(opts);
    std::string root = engine::Files::contentPath();
    for (const std::string& name : engine::Templates::Available()) {
      engine::Templates::Get(name);
      ++checked;
    }
    std::error_code aec;
    for (auto& e : fs::directory_iterator(fs::path(root) / "animations", aec))
      if (e.path().extension() == ".json") {
        engine::AnimatorController::Load(e.path().stem().string());
        ++checked;
      }
    problems = ReportKeysMissingALanguage();
    std::set<std::string> scenes;
    for (const std::string& s : engine::SceneManager::BuildList()) {
      if (s.empty()) continue;  // an index kept free
      if (!engine::Files::Exists(root + "/" + s)) throw engine::LoadError("build.json: no such scene file " + s);
      scenes.insert(s);
    }
    std::error_code ec;
    for (auto& e : fs::directory_iterator(fs::path(root) / "scenes", ec))
      if (e.path().extension() == ".json") scenes.insert("scenes/" + e.path().filename().string());
    for (const std::string& s : scenes) {
      size_t errorsBefore = rt.CountLog(engine::LogKind::Error);
      rt.LoadSceneFile(s);
      problems += ReportUnboundTexts(s);
      rt.Step(1.f / 60.f);
      if (static_cast<size_t>(rt.CountLog(engine::LogKind::Error)) > errorsBefore) {
        for (auto& l : rt.log())
          if (l.kind == engine::LogKind::Error) std::cerr << s << ": " << l.message << "\n";
        return 1;
      }
      ++checked;
    }
  } catch (const std::exception& e) {
    std::cerr << "content_check: " << e.what() << "\n";
    fs::remove_all(opts.dataDir);
    return 1;
  }
  fs::remove_all(opts.dataDir);
  if (problems > 0) return 1;
  std::cout << "content_check: " << checked << " files load cleanly\n";
  return 0;
}
