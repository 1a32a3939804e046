/*
 * Loads object templates on demand: Get looks in a name-to-root map, and on a miss reads the JSON
 * file, has SceneLoader build it and lists the root. Building can place other templates and so
 * call Get again; a set of names under construction stops a template that contains itself. The map
 * holds plain pointers, as World owns the objects.
 */
#include "engine/core/Templates.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/LoadError.h"

namespace engine {

namespace {
struct Store {
  std::map<std::string, GameObject*> loaded;
  std::set<std::string> building;
};
Store& store() {
  static Store s;
  return s;
}
bool ValidName(const std::string& n) {
  // The name becomes part of a file path, so separators, ".." and control characters are refused.
  if (n.empty() || n.find("..") != std::string::npos) return false;
  for (char c : n)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) return false;
  return true;
}
}  // namespace

GameObject* Templates::Get(const std::string& name) {
  auto& s = store();
  if (auto it = s.loaded.find(name); it != s.loaded.end()) return it->second;
  if (!ValidName(name)) throw LoadError("bad template name \"" + name + "\"");
  std::string rel = "templates/" + name + ".json";
  std::string path = Files::contentPath() + "/" + rel;
  if (!Files::Exists(path)) throw LoadError(rel + ": no such template");
  if (s.building.count(name)) throw LoadError(rel + ": the template places itself inside itself");
  Json j = ReadJsonFile(path);
  s.building.insert(name);
  try {
    // Listed by the callback, before references resolve, so a Get for this name from that stage
    // finds the root instead of hitting the building check.
    SceneLoader::BuildTemplate(j, rel, [&](GameObject* root) { s.loaded[name] = root; });
  } catch (...) {
    s.building.erase(name);
    s.loaded.erase(name);
    throw;
  }
  s.building.erase(name);
  return s.loaded.at(name);
}

GameObject* Templates::TryGet(const std::string& name) {
  try {
    return Get(name);
  } catch (const LoadError&) {
    return nullptr;
  }
}

std::vector<std::string> Templates::Available() {
  std::vector<std::string> out;
  // With the error code a missing folder gives an empty list, not an exception.
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::path(Files::contentPath()) / "templates";
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

void Templates::UnloadAll() { store().loaded.clear(); }

}  // namespace engine
