#pragma once
// The desktop backend of Input: the window's event loop hands every SDL event
// here; keyboard, mouse, wheel, finger and text events are queued for the
// next frame, everything else is ignored.
#include <SDL.h>

namespace engine {

class SdlInput {
 public:
  static void HandleEvent(const SDL_Event& e);
};

}  // namespace engine
