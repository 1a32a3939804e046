/*
 * Checks the range, spread and repeatability of the shared random generator. Seeding it before
 * each test makes the draws the same on each run, so the statistical limits below cannot fail by
 * chance now and then.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using engine::Random;

namespace {

// Every test starts from the same sequence and leaves the generator as a
// fresh process has it.
class RandomTest : public testing::Test {
 protected:
  void SetUp() override { Random::Seed(12345); }
  void TearDown() override { Random::Seed(12345); }
};

}  // namespace

TEST_F(RandomTest, IntRangeExcludesTheUpperEnd) {
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(-1, 3));
  // A thousand draws over four values make a missing one practically impossible, so the set shows
  // both that -1 is reached and that 3 is not.
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
  EXPECT_EQ(Random::Range(5, 6), 5);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed int range gives its first argument, whereas the reversed float range
  // further down is drawn from between its two ends.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(2147483646, 2147483647), 2147483646);
}

TEST_F(RandomTest, FloatRangeStaysWithinBothEnds) {
  float low = 10, high = -10;
  for (int i = 0; i < 10000; ++i) {
    const float v = Random::Range(-2.5f, 7.f);
    ASSERT_GE(v, -2.5f);
    ASSERT_LE(v, 7.f);
    low = std::min(low, v);
    high = std::max(high, v);
    const float reversed = Random::Range(3.f, 1.f);
    ASSERT_GE(reversed, 1.f);
    ASSERT_LE(reversed, 3.f);
    const float unit = Random::value();
    ASSERT_GE(unit, 0.f);
    ASSERT_LE(unit, 1.f);
  }
  // The lowest 0.1 of a range 9.5 wide should receive about 105 of the 10000 draws, so the
  // extremes must come this close.
  EXPECT_LT(low, -2.4f);
  EXPECT_GT(high, 6.9f);
  EXPECT_EQ(Random::Range(1.25f, 1.25f), 1.25f);
}

TEST_F(RandomTest, PointsLieInsideTheUnitShapesAndSpreadOverThem) {
  int negativeX = 0, negativeZ = 0;
  for (int i = 0; i < 2000; ++i) {
    const glm::vec3 p = Random::insideUnitSphere();
    ASSERT_LE(glm::dot(p, p), 1.f);
    negativeX += p.x < 0;
    negativeZ += p.z < 0;
    const glm::vec2 q = Random::insideUnitCircle();
    ASSERT_LE(glm::dot(q, q), 1.f);
  }
  // Half of 2000 points should be negative, with a standard deviation of about 22, so 150 leaves
  // ample room.
  EXPECT_NEAR(negativeX, 1000, 150);
  EXPECT_NEAR(negativeZ, 1000, 150);
}

// Mixes three kinds of draw, so the comparison also covers the order in which they use up the
// sequence.
TEST_F(RandomTest, SeedingRepeatsTheSequence) {
  auto draw = [] {
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) {
      values.push_back(static_cast<float>(Random::Range(0, 1000)));
      values.push_back(Random::value());
      values.push_back(Random::insideUnitSphere().y);
    }
    return values;
  };
  Random::Seed(7);
  const auto first = draw();
  Random::Seed(7);
  EXPECT_EQ(draw(), first);
  Random::Seed(8);
  EXPECT_NE(draw(), first);
}
