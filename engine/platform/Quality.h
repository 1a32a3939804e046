#pragma once

#include <functional>
#include <vector>

#include "engine/platform/Resolution.h"

namespace engine {

// The process-wide quality and screen settings. The GL backend applies them;
// the headless backend only records them, so tests can read what was asked.
class Quality {
 public:
  // 0 off, 1 hard, 2 soft.
  static int shadows();
  static void SetShadows(int value);
  static int masterTextureLimit();
  static void SetMasterTextureLimit(int value);
  // Samples: 0, 2, 4 or 8.
  static int antiAliasing();
  static void SetAntiAliasing(int value);

  // Ascending; the window backend replaces the default list with the
  // display's own modes.
  static std::vector<Resolution> resolutions();
  static void SetResolutions(std::vector<Resolution> list);

  // Records the request and hands it to the applier when a window backend has
  // set one; with none (headless), the screen takes the requested size at once.
  static void SetResolution(int width, int height, bool fullScreen, int refreshRate = 60);
  using Applier = std::function<void(int width, int height, bool fullScreen, int refreshRate)>;
  static void SetApplier(Applier applier);
  static bool fullScreen();

  // The window's current size, set by the backend (default 1280x720).
  static int screenWidth();
  static int screenHeight();
  static void SetScreenSize(int width, int height);
  // The display mode's size, which need not be the window's; until the
  // backend sets it, it is the window's.
  static int displayWidth();
  static int displayHeight();
  static void SetDisplaySize(int width, int height);
};

}  // namespace engine
