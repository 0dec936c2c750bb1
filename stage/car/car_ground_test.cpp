/*
 * Checks EvaluateGround against a table of hand-made wheel hits, one row per drive layout and
 * contact pattern, and GroundTangent on its own. No physics world is needed, because the function
 * takes plain hit records. Hits run from the rearmost wheel to the front one, as the function
 * expects.
 */
#include "stage/car/car_ground.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vec2;
using engine::Vec3;

// A hit on flat ground at x (normal up), or a miss.
WheelGroundHit Flat(float x) { return {true, {x, 0}, {0, 1}}; }
// The normal has length 1 and leans left, so the ground climbs to the right and its tangent is
// (0.8, 0.6).
WheelGroundHit Sloped(float x) { return {true, {x, 0}, Vec2{-0.6f, 0.8f}}; }
const WheelGroundHit kMiss{};

struct Case {
  const char* name;
  GroundLayout layout;
  std::vector<WheelGroundHit> hits;
  int previous;
  GroundState expected;
};

TEST(EvaluateGround, EachDriveLayoutReadsItsWheels) {
  // The layout values are rear share, front share and number of rear wheels.
  const GroundLayout both{0.5f, 0.5f, 1}, rear1{1, 0, 1}, rear2{1, 0, 2}, front{0, 1, 1};
  const Vec3 flat{1, 0, 0}, slopeTangent{0.8f, 0.6f, 0};
  // A previous value of 7 is one that no reader produces, so finding it in the result proves it
  // was passed through. The both-axle rows start from 12 or 0 to show that the old value is
  // dropped.
  const Case cases[] = {
      {"both ends on the ground", both, {Flat(-1), Flat(1.5f)}, 0, {true, {2.5f, 0, 0}, 12}},
      {"rear end only", both, {Sloped(-1), kMiss}, 12, {true, slopeTangent, 1}},
      {"front end only", both, {kMiss, Flat(1)}, 12, {true, flat, 2}},
      {"in the air", both, {kMiss, kMiss}, 12, {false, {}, 0}},
      {"rear-driven, front up", rear1, {Flat(-1), kMiss}, 7, {true, flat, 7}},
      {"rear-driven, rear up", rear1, {kMiss, Flat(1)}, 7, {false, {}, 7}},
      {"rear tandem, front up", rear2, {Flat(-2), Flat(-1), kMiss}, 0, {true, {1, 0, 0}, 0}},
      {"rear tandem, last rear wheel up", rear2, {Flat(-2), kMiss, kMiss}, 0, {true, flat, 0}},
      {"all three down", rear2, {Flat(-2), Flat(-1), Flat(2)}, 0, {true, {4, 0, 0}, 0}},
      {"front-driven, front down", front, {kMiss, Sloped(1)}, 1, {true, slopeTangent, 1}},
      {"front-driven, rear only", front, {Flat(-1), kMiss}, 1, {false, {}, 1}},
      {"four wheels, all down", both, {Flat(-2), Flat(-1), Flat(1), Flat(2)}, 0, {true, {1, 0, 0}, 12}},
      {"four wheels, inner ones", both, {kMiss, Flat(-1), Flat(1), kMiss}, 0, {true, {2, 0, 0}, 12}},
      {"four wheels, one front", both, {kMiss, kMiss, Sloped(1), kMiss}, 0, {true, slopeTangent, 2}},
      {"four wheels, rear pair", both, {Flat(-2), Flat(-1), kMiss, kMiss}, 0, {true, {1, 0, 0}, 1}},
  };
  for (const Case& c : cases) {
    // The name is added to each check because all rows share these lines.
    GroundState s = EvaluateGround(c.layout, c.hits, c.previous);
    EXPECT_EQ(s.isGrounded, c.expected.isGrounded) << c.name;
    EXPECT_EQ(s.groundedWheels, c.expected.groundedWheels) << c.name;
    EXPECT_NEAR(s.carDirection.x, c.expected.carDirection.x, 1e-5f) << c.name;
    EXPECT_NEAR(s.carDirection.y, c.expected.carDirection.y, 1e-5f) << c.name;
  }
}

TEST(EvaluateGround, TheTangentPointsForwardAlongTheGround) {
  Vec2 t = GroundTangent(Vec2{-0.6f, 0.8f});  // a climb to the right
  EXPECT_GT(t.x, 0);
  EXPECT_GT(t.y, 0);
  EXPECT_NEAR(t.magnitude(), 1, 1e-5f);
}

}  // namespace
