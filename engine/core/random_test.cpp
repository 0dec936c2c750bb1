/*
 * Checks the generator against fixed output, its ranges against their bounds, and that seeding the
 * global instance again repeats its draws.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(Random, SameSeedSameSequenceOnEveryMachine) {
  // pcg32's published reference output for seed 42, stream 54.
  Random r(42, 54);
  const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (uint32_t e : expected) EXPECT_EQ(r.NextUInt(), e);
}

TEST(Random, RangesStayInsideTheirBounds) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    float f = r.Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
  // 2000 draws over five values, -2 to 2: each must turn up, so a bound that is off by one shows.
  EXPECT_EQ(seen.size(), 5u);
  // Empty and reversed ranges return the minimum.
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(5, 1), 5);
}

TEST(Random, GlobalIsReseeded) {
  Random::InitState(3);
  int a = Random::Global().Range(0, 1000000);
  Random::InitState(3);
  EXPECT_EQ(Random::Global().Range(0, 1000000), a);
}

}  // namespace
}  // namespace engine
