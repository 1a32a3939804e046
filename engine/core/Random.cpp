/*
 * Draws all random values from one shared generator, so the seed and the sequence of calls
 * determine every result.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

namespace {

std::mt19937& generator() {
  static std::mt19937 g(12345);
  return g;
}

}  // namespace

int Random::Range(int a, int b) {
  // Returns without drawing, so an empty range leaves the sequence untouched.
  if (b <= a) return a;
  // The distribution includes both ends, hence b - 1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(a, b - 1)(generator());
}

float Random::Range(float a, float b) {
  const float result = std::lerp(a, b, value());
  return std::clamp(result, std::min(a, b), std::max(a, b));
}

float Random::value() {
  return static_cast<float>(static_cast<double>(generator()()) / static_cast<double>(std::mt19937::max()));
}

glm::vec3 Random::insideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    // Points outside are redrawn, which keeps the spread even but varies the number of draws.
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

glm::vec2 Random::insideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

void Random::Seed(uint32_t seed) { generator().seed(seed); }

}  // namespace engine
