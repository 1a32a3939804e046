// Loads every scene, template and animation controller of the content folder
// headless and fails with the loader's message on the first broken one. Run
// as a test.
#include <filesystem>
#include <iostream>
#include <set>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/platform/Files.h"
#include "engine/platform/LoadError.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  engine::RuntimeOptions opts;
  if (argc > 1) opts.contentDir = argv[1];
  char dataTemplate[] = "/tmp/frontline-content-check-XXXXXX";
  if (char* d = mkdtemp(dataTemplate)) opts.dataDir = d;
  int checked = 0;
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
  std::cout << "content_check: " << checked << " files load cleanly\n";
  return 0;
}
