/*
 * Replaces the running scene: LoadFileNow reads the file, unloads the old scene, builds the new
 * objects and wakes them. LoadScene and LoadSceneAsync do not call it directly; they leave a
 * request in one shared state record and a callback with World::AtEndOfFrame, so that objects are
 * not torn down while their own code runs. Build indexes and names are looked up in build.json,
 * which is read again on each lookup. A queued load that fails is logged, while LoadNow and
 * LoadFileNow throw.
 */
#include "engine/core/SceneManager.h"

#include <filesystem>

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/LoadError.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
struct State {
  Scene active;
  bool requested = false;
  std::string requestPath;
  int requestIndex = -1;
  std::shared_ptr<AsyncOperation> async;
  bool asyncStepQueued = false;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

const Scene& SceneManager::GetActiveScene() { return state().active; }

std::vector<std::string> SceneManager::BuildList() {
  std::string path = Files::contentPath() + "/build.json";
  if (!Files::Exists(path)) return {};
  Json j = ReadJsonFile(path);
  auto scenes = j.find("scenes");
  if (!j.is_object() || scenes == j.end() || !scenes->is_array())
    throw LoadError("build.json: scenes: expected a list of scene files");
  std::vector<std::string> out;
  for (size_t i = 0; i < scenes->size(); ++i) {
    if ((*scenes)[i].is_null()) {
      out.emplace_back();  // an index kept for a scene still to come
      continue;
    }
    if (!(*scenes)[i].is_string())
      throw LoadError("build.json: scenes[" + std::to_string(i) + "]: expected a scene file name or null");
    out.push_back((*scenes)[i].get<std::string>());
  }
  return out;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }

std::string SceneManager::NameOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// Names are file stems, so "scenes/Battle01.json" is found as "Battle01"; a "name" inside the
// scene file plays no part. Free indexes are skipped and the first match wins.
int SceneManager::BuildIndexOf(const std::string& name) {
  auto list = BuildList();
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i].empty() && NameOf(list[i]) == name) return static_cast<int>(i);
  return -1;
}

static std::string PathOfIndex(int index) {
  auto list = SceneManager::BuildList();
  if (index < 0 || index >= static_cast<int>(list.size()))
    throw LoadError("build.json: no scene at build index " + std::to_string(index));
  if (list[index].empty()) throw LoadError("build.json: build index " + std::to_string(index) + " has no scene yet");
  return list[index];
}

void SceneManager::LoadFileNow(const std::string& path, int buildIndex) {
  std::string full = std::filesystem::path(path).is_absolute() ? path : Files::contentPath() + "/" + path;
  Json j = ReadJsonFile(full);  // a file that does not parse leaves the old scene alone
  World& w = World::instance();
  w.UnloadScene(false);
  auto& s = state();
  // Set before the build and the wake, so that an Awake asking for the active scene gets the new
  // one.
  s.active = Scene{NameOf(path), buildIndex, path};
  if (j.is_object() && j.contains("name") && j["name"].is_string()) s.active.name = j["name"].get<std::string>();
  auto roots = SceneLoader::BuildScene(j, path);
  w.WakeAll(roots);
  Log::Info("Loaded scene '" + s.active.name + "' (build index " + std::to_string(buildIndex) + ")");
}

void SceneManager::LoadNow(int buildIndex) { LoadFileNow(PathOfIndex(buildIndex), buildIndex); }

void SceneManager::LoadNow(const std::string& name) {
  int i = BuildIndexOf(name);
  if (i < 0) throw LoadError("build.json: no scene named \"" + name + "\"");
  LoadNow(i);
}

static void QueueRequest(std::string path, int index) {
  auto& s = state();
  s.requestPath = std::move(path);
  s.requestIndex = index;
  // A second request in the same frame overwrites path and index but adds no callback, so the last
  // one wins and one scene is loaded.
  if (s.requested) return;
  s.requested = true;
  World::instance().AtEndOfFrame([] {
    auto& st = state();
    // Cleared before the load, so that a LoadScene from an Awake of the new scene queues a
    // callback of its own, which runs a frame later.
    st.requested = false;
    try {
      SceneManager::LoadFileNow(st.requestPath, st.requestIndex);
    } catch (const std::exception& e) {
      Log::Error(std::string("Scene load failed: ") + e.what());
    }
  });
}

void SceneManager::LoadScene(int buildIndex) {
  try {
    QueueRequest(PathOfIndex(buildIndex), buildIndex);
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

void SceneManager::LoadScene(const std::string& name) {
  try {
    int i = BuildIndexOf(name);
    if (i < 0) throw LoadError("build.json: no scene named \"" + name + "\"");
    QueueRequest(PathOfIndex(i), i);
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

// An asynchronous load reads its file over a few frames (progress 0.3, 0.6,
// 0.9), then waits at 0.9 until activation is allowed, and replaces the scene
// at the end of a frame.
void SceneManager::StepAsync() {
  // The first three steps move only the progress figure; LoadFileNow reads the file in the last. A
  // load asked for during frame 1 shows 0.3, 0.6 and 0.9 at the ends of frames 1 to 3 and is
  // activated at the end of frame 4 at the earliest.
  auto& s = state();
  s.asyncStepQueued = false;
  auto op = s.async;
  if (!op || op->done_) return;
  if (op->stage_ < 3) {
    ++op->stage_;
    op->progress_ = 0.3f * op->stage_;
    // Set outright, because 0.3f * 3 lands just above 0.9f.
    if (op->stage_ == 3) op->progress_ = 0.9f;
  } else if (op->allowSceneActivation) {
    try {
      LoadFileNow(op->path, op->index);
    } catch (const std::exception& e) {
      Log::Error(std::string("Scene load failed: ") + e.what());
    }
    // A failed load also ends as done, so code waiting on isDone is released.
    op->progress_ = 1;
    op->done_ = true;
    s.async.reset();
    return;
  }
  s.asyncStepQueued = true;
  World::instance().AtEndOfFrame(StepAsync);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  try {
    op->path = PathOfIndex(buildIndex);
    op->index = buildIndex;
  } catch (const std::exception& e) {
    Log::Error(e.what());
    // Callers get a finished operation, not null; its progress stays 0.
    op->done_ = true;
    return op;
  }
  auto& s = state();
  s.async = op;
  // The flag keeps it to one step per frame: two queued callbacks would advance the stage twice.
  if (!s.asyncStepQueued) {
    s.asyncStepQueued = true;
    World::instance().AtEndOfFrame(StepAsync);
  }
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  int i = BuildIndexOf(name);
  if (i < 0) {
    Log::Error("build.json: no scene named \"" + name + "\"");
    auto op = std::make_shared<AsyncOperation>();
    op->done_ = true;
    return op;
  }
  return LoadSceneAsync(i);
}

}  // namespace engine
