/*
 * Brings the engine up and down around a single live instance and drives it frame by frame. The
 * constructor applies the options, resets the world's time and adds the modules the factories
 * make; scene loading then goes through SceneManager and stepping through World. A log hook
 * gathers messages in log_, which LogContains and CountLog search.
 */
#include "engine/core/Runtime.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Quality.h"

namespace engine {

static Runtime* g_current = nullptr;

Runtime* Runtime::current() { return g_current; }

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
  if (g_current) throw std::logic_error("only one Runtime may exist at a time");
  g_current = this;
  if (!options_.dataDir.empty()) Files::SetPersistentDataPath(options_.dataDir);
  if (!options_.contentDir.empty()) Files::SetContentPath(options_.contentDir);
  Log::SetEcho(options_.echoLog);
  Log::SetProblemEcho(options_.echoProblems);
  // The hook captures `this`, so it must be removed before the object goes away.
  hook_ = Log::AddHook([this](LogKind k, const std::string& m) { log_.push_back({k, m}); });
  if (options_.claimDataFolder) {
    std::string problem;
    if (!Files::LockPersistentDataPath(problem)) {
      // A throwing constructor never reaches the destructor, so its work is undone by hand here
      // and in the catch below.
      Log::RemoveHook(hook_);
      Log::SetEcho(false);
      Log::SetProblemEcho(false);
      g_current = nullptr;
      throw std::runtime_error(problem);
    }
    // Runs only once the lock is held, so a second copy can't delete files the first is still
    // writing.
    Files::RemoveStaleTemporaryFiles(Files::persistentDataPath());
  }
  // Without a seed option, runs start from the same fixed seed.
  Random::Seed(options_.seed.value_or(12345));
  Quality::SetScreenSize(options_.width, options_.height);
  Application::ResetQuit();
  World& w = World::instance();
  w.ResetTime();
  try {
    for (auto& f : ModuleRegistry::factories())
      if (auto m = f.make(options_)) w.AddModule(std::move(m));
  } catch (...) {
    // A module refusing its options (a bad input script) leaves nothing behind.
    w.ClearModules();
    Log::RemoveHook(hook_);
    Log::SetEcho(false);
    Log::SetProblemEcho(false);
    g_current = nullptr;
    throw;
  }
}

Runtime::~Runtime() {
  World& w = World::instance();
  // The scene goes first, while the modules are still there.
  w.UnloadScene(true);
  w.ClearModules();
  Log::RemoveHook(hook_);
  Log::SetEcho(false);
  Log::SetProblemEcho(false);
  g_current = nullptr;
}

void Runtime::LoadScene(int buildIndex) { SceneManager::LoadNow(buildIndex); }
void Runtime::LoadScene(const std::string& name) { SceneManager::LoadNow(name); }
void Runtime::LoadSceneFile(const std::string& path) { SceneManager::LoadFileNow(path); }

void Runtime::Step(float dt) { World::instance().RunFrame(dt); }

void Runtime::Run(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Runtime::RunFor(float seconds, float dt) {
  // The small margin keeps a sum that rounds just below `seconds` from adding a step. With 0.05
  // and a dt of 0.02, steps run at 0, 0.02 and 0.04, so three in all. `dt` must be above zero.
  for (float t = 0; t < seconds - 1e-6f; t += dt) Step(dt);
}

bool Runtime::LogContains(const std::string& text) const {
  for (auto& l : log_)
    if (l.message.find(text) != std::string::npos) return true;
  return false;
}

int Runtime::CountLog(LogKind kind) const {
  int n = 0;
  for (auto& l : log_) n += l.kind == kind ? 1 : 0;
  return n;
}

bool Runtime::opensWindow() const {
  for (auto& m : World::instance().modules())
    if (m->OpensWindow()) return true;
  return false;
}

}  // namespace engine
