// The readers of outside input under a seeded mutator: scene and template
// files, the progress files, the localisation table and the input script.
// Each input must end in a clear error naming its file, or in a clean load;
// a crash, a hang, a sanitizer report or an escaped exception fails the test
// and leaves the input in a file (see fuzz/Harness.h).
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/Core.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/LoadError.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fuzz/Harness.h"
#include "fuzz/JsonMutations.h"
#include "localisation/LocalisationSystem.h"
#include "progression/ItemManager.h"
#include "progression/ProgressFile.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

const fs::path kContent = FRONTLINE_CONTENT_DIR;
const fs::path kFixtures = FRONTLINE_FIXTURES_DIR;

// The error lines logged since `from` that do not contain `mark`.
std::vector<std::string> UnclearErrors(const Runtime& rt, size_t from, const std::string& mark) {
  std::vector<std::string> out;
  for (size_t i = from; i < rt.log().size(); ++i)
    if (rt.log()[i].kind == LogKind::Error && rt.log()[i].message.find(mark) == std::string::npos)
      out.push_back(rt.log()[i].message);
  return out;
}

size_t ErrorsSince(const Runtime& rt, size_t from) {
  size_t n = 0;
  for (size_t i = from; i < rt.log().size(); ++i) n += rt.log()[i].kind == LogKind::Error ? 1 : 0;
  return n;
}

std::string Describe(const std::vector<std::string>& errors) {
  std::string s = "an error that does not name the file: " + errors.front();
  if (errors.size() > 1) s += " (and " + std::to_string(errors.size() - 1) + " more)";
  return s;
}

// A content folder whose entries are links to the real content's, with a
// templates folder of its own (links to the real templates) for added ones.
void LinkContent(const fs::path& to) {
  fs::create_directories(to / "templates");
  for (auto& e : fs::directory_iterator(kContent))
    if (e.path().filename() != "templates") fs::create_symlink(e.path(), to / e.path().filename());
  for (auto& e : fs::directory_iterator(kContent / "templates"))
    fs::create_symlink(e.path(), to / "templates" / e.path().filename());
}

// Loads a scene file through the runtime and steps one frame when it loaded
// (FRONTLINE_FUZZ_FRAMES frames, for longer runs).
std::string LoadScene(Runtime& rt, const std::string& path, const std::string& mark) {
  const size_t from = rt.log().size();
  try {
    rt.LoadSceneFile(path);
  } catch (const LoadError& e) {
    fuzz::Note(e.what());
    if (std::string(e.what()).find(mark) == std::string::npos)
      return std::string("a load error that does not name the file: ") + e.what();
    return "";
  }
  fuzz::CountClean();
  static const int frames = static_cast<int>(fuzz::EnvNumber("FRONTLINE_FUZZ_FRAMES", 1));
  rt.Run(frames, 1.f / 30);
  for (size_t i = from; i < rt.log().size(); ++i)
    if (rt.log()[i].kind == LogKind::Error) fuzz::Note("loaded, then: " + rt.log()[i].message);
  return "";
}

RuntimeOptions Options(const TempFolder& tmp, const std::string& content = "") {
  RuntimeOptions o;
  fs::create_directories(tmp / "data");
  o.dataDir = tmp / "data";
  o.contentDir = content.empty() ? kContent.string() : content;
  return o;
}

TEST(LoaderFuzz, SceneFiles) {
  TempFolder tmp;
  Runtime rt(Options(tmp));
  std::vector<std::string> bases = fuzz::FilesUnder(kContent / "scenes", ".json");
  for (const char* f : {"forces/ForcesBattle.json", "enemies/RiflemenBattle.json", "physics/Colliders.json",
                        "render/screenshot_scene.json", "ui/bindings.json"})
    bases.push_back(fuzz::ReadFile(kFixtures / f));
  fuzz::Mutator m(bases, fuzz::FilesUnder(kFixtures, ".json"));
  m.SetStructured(fuzz::JsonMutations(m));
  const std::string path = tmp / "Fuzzed.json";
  auto s = fuzz::Run({"scene", ".json", 1001, 200}, m, [&](const std::string& input, uint64_t) {
    fuzz::WriteFile(path, input);
    return LoadScene(rt, path, "Fuzzed.json");
  });
  EXPECT_EQ(s.failures, 0u);
}

TEST(LoaderFuzz, TemplateFiles) {
  TempFolder tmp;
  LinkContent(tmp / "content");
  Runtime rt(Options(tmp, tmp / "content"));
  Templates::UnloadAll();
  fuzz::Mutator m(fuzz::FilesUnder(kContent / "templates", ".json"), fuzz::FilesUnder(kFixtures, ".json"));
  m.SetStructured(fuzz::JsonMutations(m));
  const std::string scene = tmp / "Place.json";
  auto s = fuzz::Run({"template", ".json", 1002, 800}, m, [&](const std::string& input, uint64_t i) {
    // A new name each time: a template is loaded once per process.
    const std::string name = "Fuzzed" + std::to_string(i);
    const std::string file = tmp / ("content/templates/" + name + ".json");
    fuzz::WriteFile(file, input);
    fuzz::WriteFile(scene, R"({"objects":[{"template":")" + name + R"("}]})");
    std::string problem = LoadScene(rt, scene, "templates/" + name + ".json");
    fs::remove(file);
    return problem;
  });
  Templates::UnloadAll();
  EXPECT_EQ(s.failures, 0u);
}

TEST(LoaderFuzz, ProgressFiles) {
  TempFolder tmp;
  // Every save is synced to the disk: a folder in memory keeps a thousand quick.
  char pattern[] = "/dev/shm/frontline-fuzz-XXXXXX";
  const bool inMemory = fs::is_directory("/dev/shm") && mkdtemp(pattern);
  const std::string data = inMemory ? std::string(pattern) : tmp / "data";
  struct Remove {
    std::string path;
    ~Remove() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  } removeData{inMemory ? data : ""};
  RuntimeOptions o = Options(tmp);
  o.dataDir = data;
  Runtime rt(o);
  // The real files: those the main menu's store writes, for its whole
  // catalogue and for its first four entries (most inputs grow from these:
  // each input is parsed several times).
  rt.LoadScene("MainMenu");
  ItemManager* menu = ItemManager::Instance;
  ASSERT_NE(menu, nullptr);
  ASSERT_GE(menu->items.size(), 4u);
  menu->mainHonorPoints = 321;
  menu->items[0].status = true;
  menu->items[1].allKills = 40;
  // The default file is written by a store whose first entry has its unlock button.
  menu->items[0].button = GameObject::Create("Unlock")->AddComponent<Button>();
  std::vector<std::string> bases;
  auto keep = [&] {
    menu->SaveItems(menu->items);
    menu->UpdateDefaultLanguage();
    bases.push_back(fuzz::ReadFile(data + "/save.txt"));
    bases.push_back(fuzz::ReadFile(data + "/DefaultSave.txt"));
  };
  keep();
  menu->items.resize(4);
  const std::vector<MainItem> catalogue = menu->items;
  keep();
  keep();  // twice: the short files are the bases of two inputs in three
  for (auto& b : bases) ASSERT_GT(b.size(), 100u);
  const std::string shortSave = bases[2], shortDefault = bases[3];

  fuzz::Mutator m(bases, {});
  m.SetStructured(fuzz::JsonMutations(m));
  auto clear = [&] {
    World::instance().UnloadScene(false);
    for (auto& e : fs::directory_iterator(data)) fs::remove_all(e.path());
  };
  auto s = fuzz::Run({"progress", ".txt", 1003, 250}, m, [&](const std::string& input, uint64_t i) -> std::string {
    clear();
    fuzz::Rng r(i);
    const bool battle = r.OneIn(2);
    switch (r.Below(4)) {
      case 0: fuzz::WriteFile(data + "/DefaultSave.txt", input); fuzz::WriteFile(data + "/save.txt", shortSave); break;
      case 1: fuzz::WriteFile(data + "/save.txt.bak", input); fuzz::WriteFile(data + "/save.txt", input + "}"); break;
      default: fuzz::WriteFile(data + "/save.txt", input); fuzz::WriteFile(data + "/DefaultSave.txt", shortDefault); break;
    }
    const size_t from = rt.log().size();
    GameObject* core = GameObject::Create("Core");
    core->tag = "Core";
    if (battle) core->AddComponent<Core>();
    GameObject* go = GameObject::Create("ItemManager");
    go->tag = "ItemManager";
    go->SetActive(false);
    auto* store = go->AddComponent<ItemManager>();
    store->items = catalogue;
    store->items[0].button = GameObject::Create("Unlock")->AddComponent<Button>();
    go->SetActive(true);
    rt.Step(1.f / 30);
    if (ErrorsSince(rt, from) == 0) fuzz::CountClean();
    auto unclear = UnclearErrors(rt, from, data);
    if (!unclear.empty()) return Describe(unclear);

    // Whatever was read, what the store writes back reads back cleanly.
    store->SaveItems(store->items);
    const size_t before = rt.log().size();
    auto back = ProgressFile::Read(data + "/save.txt", true);
    if (!back) return "the store's own save does not read back";
    if (rt.log().size() != before) return "the store's own save reads back with an error: " + rt.log().back().message;
    return "";
  });
  clear();
  EXPECT_EQ(s.failures, 0u);
}

TEST(LoaderFuzz, LocalisationTable) {
  TempFolder tmp;
  fs::create_directories(tmp / "content");
  Runtime rt(Options(tmp, tmp / "content"));
  std::vector<std::string> bases = {fuzz::ReadFile(kContent / "localisation.csv"),
                                    fuzz::ReadFile(kFixtures / "menus/content/localisation.csv")};
  // The keys of the real table, and a few that are in none.
  std::vector<std::string> keys = {"", "key", "missing_key", "\"", ","};
  for (auto& line : CSVLoader{bases[0]}.Lines()) keys.push_back(CSVLoader::SplitLine(line)[0]);
  // A text widget shows what the table gives, as the game's texts do.
  Text* shown = GameObject::Create("Shown")->AddComponent<Text>();
  fuzz::Mutator m(bases, {});
  const auto saved = LocalisationSystem::language;
  auto s = fuzz::Run({"localisation", ".csv", 1004, 600}, m, [&](const std::string& input, uint64_t) -> std::string {
    fuzz::WriteFile(tmp / "content/localisation.csv", input);
    const size_t from = rt.log().size();
    LocalisationSystem::Reset();
    using L = LocalisationSystem::Language;
    for (L lang : {L::English, L::Chinese, L::Russia, L::None}) {
      LocalisationSystem::language = lang;
      for (size_t k = 0; k < keys.size(); k += 11) {
        shown->text = LocalisationSystem::GetLocalisedValue(keys[k]);
        shown->preferredWidth();
      }
    }
    LocalisationSystem::GetDictionaryForEditor();
    if (LocalisationSystem::isInit) fuzz::CountClean();
    auto unclear = UnclearErrors(rt, from, "localisation");
    return unclear.empty() ? "" : Describe(unclear);
  });
  LocalisationSystem::language = saved;
  LocalisationSystem::Reset();
  EXPECT_EQ(s.failures, 0u);
}

TEST(LoaderFuzz, InputScripts) {
  TempFolder tmp;
  std::vector<std::string> bases = {fuzz::ReadFile(kFixtures / "input/play.txt")};
  // The example of the script's page, too.
  bases.push_back(
      "# tap the start button, then type a name\n1 mouse_move 640 360\n1 mouse_down left\n2 mouse_up left\n"
      "10 text Иван\n11 key_down Return\n12 key_up Return\n");
  fuzz::Mutator m(bases, {});
  const std::string path = tmp / "script.txt";
  auto s = fuzz::Run({"input", ".txt", 1005, 1500}, m, [&](const std::string& input, uint64_t) -> std::string {
    fuzz::WriteFile(path, input);
    RuntimeOptions o = Options(tmp);
    o.inputScript = path;
    std::unique_ptr<Runtime> rt;
    try {
      rt = std::make_unique<Runtime>(o);
    } catch (const LoadError& e) {
      if (std::string(e.what()).rfind(path + ":", 0) != 0)
        return std::string("a load error that does not start with the file: ") + e.what();
      return "";
    }
    fuzz::CountClean();
    rt->Run(13);
    return "";
  });
  EXPECT_EQ(s.failures, 0u);
}

}  // namespace
