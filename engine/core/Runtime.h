#pragma once
// Runs the engine: makes the modules, loads scenes, steps frames. Used by the
// program `frontline` and, headless, by every game test.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Module.h"
#include "engine/platform/Log.h"

namespace engine {

struct RuntimeOptions {
  bool headless = true;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string dataDir;        // empty: the default persistent data folder
  std::string contentDir;     // empty: the default content folder
  std::optional<uint32_t> seed;
  bool echoLog = false;       // print every log line to standard output
  bool echoProblems = false;  // print warnings and errors to standard error
  // The program's own run: lock the data folder against a second copy (the
  // constructor throws when another holds it) and clear the temporary files
  // of saves that a killed run left behind.
  bool claimDataFolder = false;
  std::string inputScript;    // file of scripted input events to replay
  std::string screenshotPath; // write a PNG of the last frame here (windowed runs)
  int frames = 0;             // frames to run before exit; 0 = until quit
  float fixedFrameDelta = 0;  // frame time of each step; 0 = measured real time
};

struct LogLine {
  LogKind kind;
  std::string message;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* current();
  const RuntimeOptions& options() const { return options_; }

  // Loads a scene now (not at the end of a frame): tests and start-up use it.
  // Throws LoadError on bad data.
  void LoadScene(int buildIndex);
  void LoadScene(const std::string& name);
  void LoadSceneFile(const std::string& path);

  // One frame of `dt` real seconds.
  void Step(float dt = 1.f / 60.f);
  void Run(int frames, float dt = 1.f / 60.f);
  // Steps until `seconds` of real time have been simulated.
  void RunFor(float seconds, float dt = 1.f / 60.f);

  const std::vector<LogLine>& log() const { return log_; }
  bool LogContains(const std::string& text) const;
  int CountLog(LogKind kind) const;
  void ClearLog() { log_.clear(); }

  bool opensWindow() const;

 private:
  RuntimeOptions options_;
  std::vector<LogLine> log_;
  int hook_ = 0;
};

}  // namespace engine
