#pragma once

namespace engine {

// What the last frame cost the GL backend; zero in headless runs.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
};

}  // namespace engine
