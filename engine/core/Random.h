#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

// The game's one random generator (a Mersenne twister seeded 12345 at start),
// so that a test that reseeds it gets the same run every time.
class Random {
 public:
  // In [a, b); a when b <= a.
  static int Range(int a, int b);
  // In [a, b], both ends included; the arguments may come in either order.
  static float Range(float a, float b);
  // In [0, 1].
  static float value();
  static glm::vec3 insideUnitSphere();
  static glm::vec2 insideUnitCircle();
  static void Seed(uint32_t seed);
};

}  // namespace engine
