#pragma once
// The screen as game code sees it: the drawable size, full-screen state and
// the display's resolutions. A thin face over Quality, which the window
// backend keeps up to date.
#include <vector>

#include "engine/platform/Resolution.h"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  // Keeps the current size.
  static void SetFullScreen(bool fullScreen);
  // The display's modes, ascending.
  static std::vector<Resolution> resolutions();
  static void SetResolution(int width, int height, bool fullScreen, int refreshRate = 60);
  // The display mode's size, which need not be the window's.
  static int displayWidth();
  static int displayHeight();
};

}  // namespace engine
