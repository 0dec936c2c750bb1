/*
 * Checks the shop clock against a device clock that the test moves by hand. One test sets it back
 * by amounts on both sides of the two-day limit, with and without a restart, and then forward
 * again. The other covers date parsing and the limit on future dates.
 */
#include "store/shop/shop_clock.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "store/shop/testing/shop_world.h"

namespace {

using namespace std::chrono;
using shop_testing::ShopWorld;

TEST(ShopClock, NeverRunsBackWithinTwoDaysAndTakesALargerCorrection) {
  struct Case {
    const char* what;
    hours back;
    seconds shopBehindDevice;  // how far the shop's time then lies from the device's
  };
  const Case cases[] = {
      {"an hour back", hours(1), hours(1)},
      {"two days back", hours(48), hours(48)},
      {"three days back: corrected", hours(72), seconds(0)},
  };
  for (const Case& c : cases) {
    // Built inside the loop, so each case starts with its own world and takes its own reference
    // time.
    ShopWorld w(nullptr, false);
    auto seen = ShopClock::UtcNow();
    engine::Clock::AdvanceTestTime(-c.back);
    EXPECT_EQ(ShopClock::UtcNow() - engine::Clock::UtcNow(), c.shopBehindDevice) << c.what;
    // The mark is in the save, so a restart keeps it.
    ShopClock::Reset();
    EXPECT_EQ(ShopClock::UtcNow() - engine::Clock::UtcNow(), c.shopBehindDevice) << c.what << " after a restart";
    // Going forward by the setback plus an hour puts the device at the first reading plus one
    // hour: 48 hours back, then 49 forward. It leads again, so the shop must follow it exactly.
    engine::Clock::AdvanceTestTime(c.back + hours(1));
    EXPECT_EQ(ShopClock::UtcNow(), seen + hours(1)) << c.what << ": forward again, the device leads";
  }
}

TEST(ShopClock, DatesReadStrictlyAndFutureTimesArePulledWithinTheirSpan) {
  ShopWorld w(nullptr, false);
  PlayerPrefsBridge::SetString("d1", "06/15/26 9:05:00");
  // The month lacks its leading zero, which the strict format rejects; a one-digit hour as in d1
  // is allowed.
  PlayerPrefsBridge::SetString("d2", "6/15/26 9:05:00");
  ASSERT_TRUE(ShopClock::ReadDate("d1"));
  EXPECT_FALSE(ShopClock::ReadDate("d2"));
  EXPECT_FALSE(ShopClock::ReadDate("missing"));
  auto now = ShopClock::Now();
  EXPECT_EQ(ShopClock::PullWithin(now + hours(30), hours(24)), now + hours(24));
  EXPECT_EQ(ShopClock::PullWithin(now + hours(3), hours(24)), now + hours(3));
}

}  // namespace
