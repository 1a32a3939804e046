// The desktop program: plays the game in a window, or runs scenes headless
// for tests and demos. `frontline --help` lists the options.
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/LoadError.h"
#include "engine/platform/Prefs.h"

namespace {

// Printed alone by Fail to standard error, and by --help together with kOptions to standard
// output, so it has to make sense without the longer list.
const char* kUsage =
    "usage: frontline [--headless] [--scene INDEX_OR_NAME | --scene-file PATH] [--frames N] [--dt S]\n"
    "                 [--seed N] [--data-dir DIR] [--content DIR] [--input FILE]\n"
    "                 [--width W] [--height H] [--fullscreen] [--screenshot FILE]\n";

// Plain text that nothing checks against the code: the limit 16384 repeats kMaxWindowSide, and the
// 1/60 s default repeats the starting value of dt in main, so a change there needs one here too.
const char* kOptions =
    "\n"
    "  --headless          run without a window, sound or GPU; every log line goes to\n"
    "                      standard output (without it, warnings and errors go to\n"
    "                      standard error)\n"
    "  --scene SCENE       start in the scene of this build index or name (default 0,\n"
    "                      the main menu); a level started so gets the stored setting\n"
    "                      \"Tutorial\" the menu would give it, unless one is stored\n"
    "  --scene-file PATH   start in this scene file instead\n"
    "  --frames N          stop after N frames (0, the default: run until quit)\n"
    "  --dt S              step every frame by S seconds instead of the real time\n"
    "                      (headless runs and screenshots step 1/60 s by default)\n"
    "  --seed N            seed of the random numbers (0 to 4294967295)\n"
    "  --data-dir DIR      keep saves and settings in DIR instead of\n"
    "                      $XDG_DATA_HOME/frontline or ~/.local/share/frontline\n"
    "  --content DIR       read the game's content from DIR\n"
    "  --input FILE        replay the scripted input of FILE (docs/input-script.md)\n"
    "  --width W           window width in pixels (1 to 16384, default 1280)\n"
    "  --height H          window height in pixels (1 to 16384, default 720)\n"
    "  --fullscreen        fill the screen\n"
    "  --screenshot FILE   write the last frame (frame N of --frames) as a PNG to FILE\n"
    "                      and quit; needs a window\n"
    "  -h, --help          print this help\n"
    "\n"
    "Exit status: 0 done, 1 a run that failed (a scene that does not load, no display,\n"
    "a data folder in use by another copy, a screenshot not written), 2 a bad command line.\n";

// The build index of the tutorial level.
constexpr int kTutorialLevel = 7;
// A long long to match the bounds of ParseWhole; it also keeps the casts of width and height to
// int exact.
constexpr long long kMaxWindowSide = 16384;

// A whole number from `low` to `high`, written as digits after an optional
// minus sign (no spaces, no plus, no fraction).
bool ParseWhole(const std::string& s, long long low, long long high, long long& out) {
  // An empty string and a lone "-" both leave `first` at the end of the string and are refused on
  // the next line. The digit check is needed because strtoll itself would skip leading spaces,
  // take a plus and stop quietly at trailing text, reading "12x" as 12.
  const size_t first = !s.empty() && s[0] == '-' ? 1 : 0;
  if (first == s.size() || s.find_first_not_of("0123456789", first) != std::string::npos) return false;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make a
  // good number fail.
  errno = 0;
  out = std::strtoll(s.c_str(), nullptr, 10);
  // `out` is written even when the result is false: "99999999999999999999" leaves the largest long
  // long there with ERANGE set. Callers may use it only after true.
  return errno != ERANGE && out >= low && out <= high;
}

// strtof skips leading spaces, hence the check on the first character. The end pointer catches
// trailing text ("0.02s" stops at the s), and isfinite turns away "inf" and "nan", which strtof
// accepts as numbers. As in ParseWhole, `out` may be overwritten on failure.
bool ParsePositiveSeconds(const std::string& s, float& out) {
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtof(s.c_str(), &end);
  return *end == '\0' && errno != ERANGE && std::isfinite(out) && out > 0;
}

// Returns the exit status for a bad command line, so that main can report and leave in one
// statement. Failures of the run itself print no usage and end with 1.
int Fail(const std::string& message) {
  std::cerr << "frontline: " << message << "\n" << kUsage;
  return 2;
}

// The error_code overload reports a missing or unreadable path as false instead of throwing, which
// matters because main calls this outside its try block.
bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// A level started from the command line gets the tutorial setting that the
// menu's load would have given it; a stored setting is kept.
void SetTutorialForLevel(int buildIndex) {
  // Index 0 is the main menu, which needs no setting, and an index outside the build list stores
  // nothing; the caller still passes the scene on to be loaded.
  if (buildIndex <= 0 || buildIndex >= engine::SceneManager::sceneCountInBuildSettings()) return;
  if (engine::Prefs::HasKey("Tutorial")) return;
  engine::Prefs::SetString("Tutorial", buildIndex == kTutorialLevel ? "true" : "false");
}

}  // namespace

int main(int argc, char** argv) {
  engine::RuntimeOptions opts;
  opts.headless = false;
  opts.claimDataFolder = true;
  // Kept as text until all options are read; whether it is an index or a name is decided after the
  // loop.
  std::string scene = "0";
  std::string sceneFile;
  float dt = 1.f / 60.f;
  bool dtGiven = false;
  // Options apply from left to right and a repeated one replaces the earlier value: "--frames 5
  // --frames 9" runs 9 frames. A bad option ends the program before a later --help is seen.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // The next argument, which may not be empty.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      // Moving i on keeps the value from being read as the next option. A leading dash is no
      // obstacle, so "--frames -3" gets as far as the range check and its message.
      out = argv[++i];
      return !out.empty();
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      std::cout << kUsage << kOptions;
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
      // value must run first, as it fills v for ParseWhole. The upper bound of INT_MAX makes the
      // cast to int below exact.
      if (!value(v) || !ParseWhole(v, 0, INT_MAX, n))
        return Fail("--frames needs a whole number from 0 to " + std::to_string(INT_MAX));
      opts.frames = static_cast<int>(n);
    } else if (a == "--dt") {
      if (!value(v) || !ParsePositiveSeconds(v, dt)) return Fail("--dt needs a positive number of seconds");
      dtGiven = true;
    } else if (a == "--seed") {
      if (!value(v) || !ParseWhole(v, 0, UINT32_MAX, n))
        return Fail("--seed needs a whole number from 0 to " + std::to_string(UINT32_MAX));
      opts.seed = static_cast<uint32_t>(n);
    } else if (a == "--data-dir") {
      if (!value(opts.dataDir)) return Fail("--data-dir needs a folder");
    } else if (a == "--content") {
      if (!value(opts.contentDir)) return Fail("--content needs a folder");
    } else if (a == "--input") {
      if (!value(opts.inputScript)) return Fail("--input needs a file");
    } else if (a == "--width") {
      if (!value(v) || !ParseWhole(v, 1, kMaxWindowSide, n))
        return Fail("--width needs a whole number from 1 to " + std::to_string(kMaxWindowSide));
      opts.width = static_cast<int>(n);
    } else if (a == "--height") {
      if (!value(v) || !ParseWhole(v, 1, kMaxWindowSide, n))
        return Fail("--height needs a whole number from 1 to " + std::to_string(kMaxWindowSide));
      opts.height = static_cast<int>(n);
    } else if (a == "--screenshot") {
      if (!value(opts.screenshotPath)) return Fail("--screenshot needs a file");
    } else {
      return Fail("unknown option " + a);
    }
  }

  // A scene given by number must be a build index; anything else is a name.
  long long sceneIndex = -1;
  // Looks only at the characters: "-5" and "1-2" count as numbers and are then refused by
  // ParseWhole, while "Level1" is a name.
  const bool sceneByNumber = scene.find_first_not_of("-0123456789") == std::string::npos;
  // With --scene-file the scene text is not parsed and sceneIndex stays -1; the loading below
  // tests sceneFile first, so that value is not used.
  if (sceneFile.empty() && sceneByNumber && !ParseWhole(scene, 0, INT_MAX, sceneIndex))
    return Fail("--scene needs a build index from 0 to " + std::to_string(INT_MAX) + " or a scene name");
  // Checked before anything is loaded, so that a long run does not end with nowhere to put its
  // picture.
  if (!opts.screenshotPath.empty()) {
    if (opts.headless) return Fail("--screenshot needs a window; it cannot be used with --headless");
    std::string folder = std::filesystem::path(opts.screenshotPath).parent_path().string();
    // A bare name such as "shot.png" has no parent path and means the current folder.
    if (folder.empty()) folder = ".";
    if (!IsFolder(folder)) return Fail("--screenshot " + opts.screenshotPath + ": there is no folder " + folder);
  }
  if (!opts.contentDir.empty() && !IsFolder(opts.contentDir))
    return Fail("--content " + opts.contentDir + ": there is no such folder");
  // A missing default folder is no mistake in the command line, so it ends with 1 and without the
  // usage, unlike a wrong --content above.
  if (opts.contentDir.empty() && !IsFolder(engine::Files::contentPath())) {
    std::cerr << "frontline: the content folder " << engine::Files::contentPath()
              << " is missing; name one with --content\n";
    return 1;
  }

  opts.echoLog = opts.headless;
  opts.echoProblems = !opts.headless;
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
    } else if (sceneByNumber) {
      // Stored before the load, so that the level's own start can already read it.
      SetTutorialForLevel(static_cast<int>(sceneIndex));
      rt.LoadScene(static_cast<int>(sceneIndex));
    } else {
      SetTutorialForLevel(engine::SceneManager::BuildIndexOf(scene));
      rt.LoadScene(scene);
    }
    using Clock = std::chrono::steady_clock;
    // Taken after the scene has loaded, so the loading time does not end up in the first real-time
    // step.
    auto last = Clock::now();
    for (int frame = 0; opts.frames == 0 || frame < opts.frames; ++frame) {
      // Asked before each step: a quit requested during one frame ends the run before the next,
      // even if --frames is not used up.
      if (engine::Application::quitRequested()) break;
      float step = opts.fixedFrameDelta;
      // Zero or less means that no fixed step was chosen. The step is then the time since the
      // previous pass, so passes 20 ms apart step 0.02 s.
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
