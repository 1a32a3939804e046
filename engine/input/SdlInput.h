#pragma once
// The desktop backend of Input: the window's event loop hands every SDL event
// here; keyboard, mouse, wheel, finger, text and pointer-leave events are queued for the
// next frame, everything else is ignored. While a scripted run replays its
// input file the real devices are ignored too, so that a pointer resting on
// the display (or other windows opening under it) cannot move the script's
// mouse.
#include <SDL.h>

namespace engine {

class SdlInput {
 public:
  static void HandleEvent(const SDL_Event& e);
  static void SetDevicesIgnored(bool ignored);
};

}  // namespace engine
