// The contact pair table against a standard map, through growth and erasing.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>

#include "engine/physics/PairMap.h"

namespace {

// Drives the table and the reference with the same random inserts and erases, comparing them on
// each lookup and after each round.
TEST(PairMap, KeepsWhatAStandardMapKeepsThroughGrowthAndErasing) {
  engine::PairMap<int> table;
  std::map<uint64_t, int> reference;
  std::mt19937_64 rng(3);
  for (int round = 0; round < 40; ++round) {
    // Keys like the world's: two serials, often repeated.
    for (int i = 0; i < 500; ++i) {
      // Both halves run from 1 to 300, so no key is 0, and 90,000 possible keys let some draws
      // repeat.
      const uint64_t key = (uint64_t(1 + rng() % 300) << 32) | (1 + rng() % 300);
      if (int* v = table.find(key)) {
        ASSERT_TRUE(reference.count(key));
        EXPECT_EQ(*v, reference[key]);
      } else {
        ASSERT_FALSE(reference.count(key));
        table.insert(key) = reference[key] = static_cast<int>(rng() % 1000);
      }
    }
    // One by one, then by a rule.
    for (int i = 0; i < 50 && !reference.empty(); ++i) {
      auto it = std::next(reference.begin(), static_cast<long>(rng() % reference.size()));
      // Erase from the table first, since it->first is gone once the iterator is erased.
      table.erase(it->first);
      reference.erase(it);
    }
    const int cut = static_cast<int>(rng() % 1000);
    // Values run from 0 to 999: a cut of 250 drops 0 to 249, a cut of 0 drops nothing.
    table.eraseIf([&](int v) { return v < cut; });
    std::erase_if(reference, [&](const auto& e) { return e.second < cut; });
    // Equal sizes plus every reference key found leave no room for extra keys.
    ASSERT_EQ(table.size(), reference.size());
    for (auto& [key, value] : reference) {
      int* v = table.find(key);
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(*v, value);
    }
  }
  ASSERT_FALSE(reference.empty());
  table.clear();
  EXPECT_EQ(table.find(reference.begin()->first), nullptr);
  EXPECT_EQ(table.size(), 0u);
}

}  // namespace
