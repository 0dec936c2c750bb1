/*
 * Checks the gauge arithmetic without a world or a car, feeding the result of AngleUnit into
 * NeedleAngle as the controller does.
 */
#include "stage/hud/dashboard_controller.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Dashboard, TheNeedleSweepsFromEmptyToFullAndNeverPastEitherEnd) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    std::array<float, 2> angles;
    float amount, angle;
  };
  // A 60-unit tank on dials from a positive empty angle to a negative full one.
  const Case cases[] = {
      {{110, -110}, 0, 110},     {{110, -110}, 30, 0},     {{110, -110}, 60, -110},
      {{110, -110}, -5, 110},    {{110, -110}, 200, -110}, {{110, -110}, kNaN, 110},
      {{110, -110}, kInf, -110}, {{90, -30}, 15, 60},      {{90, -30}, 60, -30},
  };
  for (const Case& c : cases) {
    // For the dial from 90 to -30 the unit is 120 / 60 = 2 degrees, so 15 units of fuel turn the
    // needle 30 degrees, from 90 to 60.
    float unit = DashboardController::AngleUnit(c.angles, 60);
    EXPECT_FLOAT_EQ(DashboardController::NeedleAngle(c.angles, unit, c.amount), c.angle)
        << c.angles[0] << ".." << c.angles[1] << " at " << c.amount;
  }
}

TEST(Dashboard, AGaugeWithoutAMaximumRestsAtEmpty) {
  const std::array<float, 2> angles{110, -110};
  // NaN fails every comparison, so it shows that AngleUnit rejects more than maxima at or below
  // zero.
  for (float maximum : {0.f, -3.f, std::numeric_limits<float>::quiet_NaN()}) {
    float unit = DashboardController::AngleUnit(angles, maximum);
    EXPECT_EQ(unit, 0) << maximum;
    EXPECT_EQ(DashboardController::NeedleAngle(angles, unit, 25), 110) << maximum;
  }
}

}  // namespace
