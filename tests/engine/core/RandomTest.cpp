/*
 * Draws from generators with equal and different seeds in lockstep, checking that the sequences
 * repeat and the results stay within bounds.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace ragduel::engine {
namespace {

TEST(RandomTest, SameSeedSameSequenceAndRangesHoldTheirBounds) {
  Random a(42), b(42), c(43);
  bool differs = false;
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const float value = a.Range(-2.0f, 3.0f);
    EXPECT_EQ(value, b.Range(-2.0f, 3.0f));
    differs |= value != c.Range(-2.0f, 3.0f);
    EXPECT_GE(value, -2.0f);
    EXPECT_LE(value, 3.0f);
    const int pick = a.Range(1, 9);
    // Each draw from a is mirrored on b, even where the result is unused, since one skipped draw
    // would shift b's sequence and break the next comparison.
    b.Range(1, 9);
    EXPECT_GE(pick, 1);
    EXPECT_LT(pick, 9);
    seen.insert(pick);
    const float unit = a.Value();
    b.Value();
    EXPECT_GE(unit, 0.0f);
    EXPECT_LT(unit, 1.0f);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(seen.size(), 8u);  // every value of the range comes up
  EXPECT_EQ(a.Range(5, 5), 5);  // an empty range gives its start
}

}  // namespace
}  // namespace ragduel::engine
