#pragma once

namespace engine {

// A window or display mode.
struct Resolution {
  int width;
  int height;
  int refreshRate;
};

}  // namespace engine
