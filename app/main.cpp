// The desktop program: plays the game in a window, or runs scenes headless
// for tests and demos. `frontline --help` lists the options.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/LoadError.h"

namespace {

const char* kUsage =
    "usage: frontline [--headless] [--scene INDEX_OR_NAME | --scene-file PATH] [--frames N] [--dt S]\n"
    "                 [--seed N] [--data-dir DIR] [--content DIR] [--input FILE]\n"
    "                 [--width W] [--height H] [--fullscreen] [--screenshot FILE]\n";

bool ParseInt(const std::string& s, long& out) {
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return !s.empty() && *end == '\0';
}

bool ParseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && *end == '\0';
}

int Fail(const std::string& message) {
  std::cerr << "frontline: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  engine::RuntimeOptions opts;
  opts.headless = false;
  std::string scene = "0";
  std::string sceneFile;
  float dt = 1.f / 60.f;
  bool dtGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    long n = 0;
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--headless") {
      opts.headless = true;
    } else if (a == "--fullscreen") {
      opts.fullscreen = true;
    } else if (a == "--scene") {
      if (!value(scene)) return Fail("--scene needs a build index or name");
    } else if (a == "--scene-file") {
      if (!value(sceneFile)) return Fail("--scene-file needs a path");
    } else if (a == "--frames") {
      if (!value(v) || !ParseInt(v, n) || n < 0) return Fail("--frames needs a whole number");
      opts.frames = static_cast<int>(n);
    } else if (a == "--dt") {
      if (!value(v) || !ParseFloat(v, dt) || !(dt > 0)) return Fail("--dt needs a positive number of seconds");
      dtGiven = true;
    } else if (a == "--seed") {
      if (!value(v) || !ParseInt(v, n) || n < 0) return Fail("--seed needs a whole number");
      opts.seed = static_cast<uint32_t>(n);
    } else if (a == "--data-dir") {
      if (!value(opts.dataDir)) return Fail("--data-dir needs a folder");
    } else if (a == "--content") {
      if (!value(opts.contentDir)) return Fail("--content needs a folder");
    } else if (a == "--input") {
      if (!value(opts.inputScript)) return Fail("--input needs a file");
    } else if (a == "--width") {
      if (!value(v) || !ParseInt(v, n) || n <= 0) return Fail("--width needs a positive whole number");
      opts.width = static_cast<int>(n);
    } else if (a == "--height") {
      if (!value(v) || !ParseInt(v, n) || n <= 0) return Fail("--height needs a positive whole number");
      opts.height = static_cast<int>(n);
    } else if (a == "--screenshot") {
      if (!value(opts.screenshotPath)) return Fail("--screenshot needs a file");
    } else {
      return Fail("unknown option " + a);
    }
  }
  opts.echoLog = opts.headless;
  // Screenshots and headless runs step fixed frames so that they repeat.
  if (opts.headless || !opts.screenshotPath.empty() || dtGiven) opts.fixedFrameDelta = dt;

  try {
    engine::Runtime rt(opts);
    if (!opts.headless && !rt.opensWindow()) {
      std::cerr << "frontline: this build cannot open a window yet; run with --headless\n";
      return 2;
    }
    if (!sceneFile.empty()) {
      rt.LoadSceneFile(sceneFile);
    } else {
      long index = 0;
      if (ParseInt(scene, index)) rt.LoadScene(static_cast<int>(index));
      else rt.LoadScene(scene);
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; opts.frames == 0 || frame < opts.frames; ++frame) {
      if (engine::Application::quitRequested()) break;
      float step = opts.fixedFrameDelta;
      if (step <= 0) {
        auto now = Clock::now();
        step = std::chrono::duration<float>(now - last).count();
        last = now;
      }
      rt.Step(step);
    }
  } catch (const engine::LoadError& e) {
    std::cerr << "frontline: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "frontline: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
