// Measures every car on the test roads and prints a table (run by hand while tuning).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/car_driving_rig.h"

namespace cartest {
namespace {

// Puts each car, bare and fully upgraded, through three fresh rigs and prints one line of results;
// a second test follows a single car in detail. Nothing is asserted, and the DISABLED_ prefix
// keeps both out of a run unless disabled tests are asked for. Each measurement has its own scope,
// so a rig is gone before the next is built and only the numbers outlive it.
TEST(CarTuning, DISABLED_Report) {
  for (int car = 0; car < kCars; ++car) {
    for (bool full : {false, true}) {
      float t80 = -1, top = 0;
      {
        DrivingRig rig(car, full, FlatRoad(-30, 3000));
        rig.car->GasDown();
        float t = 0;
        while (t < 20) {
          rig.world.RunFrames(1);
          t += 1 / 60.f;
          top = std::max(top, rig.speed());
          if (t80 < 0 && rig.speed() >= 0.8f * rig.car->MaxSpeed) t80 = t;
          // Top speed is watched for two more seconds: with t80 at 4 s the loop ends just past 6
          // s. A car that never gets there runs the full 20 s and prints t80 as -1.
          if (t80 >= 0 && t > t80 + 2) break;
        }
      }
      float distance = 0, seconds = 0;
      {
        DrivingRig rig(car, full, scenes::TestRoad::Surface(-40, 9000));
        rig.Bot();
        rig.RunFor(400, [&] { return LevelController::gameLost; });
        distance = rig.x();
        seconds = rig.world.time().time;
      }
      float steepest = 0;
      {
        DrivingRig rig(car, full, SteepeningRoad(30));
        rig.Bot();
        float best = 0;
        rig.RunFor(40, [&] {
          float front = rig.car->wheelRigidbodies.back()->position().x;
          if (rig.speed() >= 0.25f * rig.car->MaxSpeed) best = std::max(best, front);
          // The position test keeps the run from ending at the start, where a car at rest is below
          // a quarter of its top speed.
          return rig.x() > 30 && rig.speed() < 0.25f * rig.car->MaxSpeed;
        });
        steepest = SteepeningSlope(best, 30);
      }
      std::printf("car %2d %s t80 %5.2f top %5.1f dist %7.1f in %5.1f s steepest %4.1f\n", car, full ? "full" : "base",
                  t80, top, distance, seconds, steepest);
    }
  }
}

}  // namespace
}  // namespace cartest

namespace cartest {
namespace {

// Traces one bot run: CAR=id FULL=0|1 STEP=seconds.
TEST(CarTuning, DISABLED_Trace) {
  int car = std::getenv("CAR") ? std::atoi(std::getenv("CAR")) : 0;
  bool full = std::getenv("FULL") && std::atoi(std::getenv("FULL")) != 0;
  float step = std::getenv("STEP") ? std::atof(std::getenv("STEP")) : 2;
  DrivingRig rig(car, full, scenes::TestRoad::Surface(-40, 9000));
  rig.Bot();
  float next = 0;
  rig.RunFor(400, [&] {
    if (rig.world.time().time >= next) {
      // Stepping from the last due time, not the current time, stops the lines drifting: with 2
      // they fall due at 0, 2, 4 s. A step of 0 prints every frame.
      next += step;
      std::printf("t %6.1f x %7.1f y %6.1f v %5.1f ang %6.1f fuel %5.1f turbo %5.1f gr %d body %d power %7.1f\n",
                  rig.world.time().time, rig.x(), rig.car->transform().position().y, rig.speed(), rig.angle(),
                  rig.car->FuelAmount, rig.car->TurboAmount, rig.car->isGrounded, rig.car->isBodyTouchingGround,
                  rig.car->power);
      for (auto& w : rig.car->wheelRigidbodies) {
        // In the car's own space the offset doesn't change with the car's place or tilt, so a
        // change here is the wheel moving against the body.
        engine::Vec2 local = rig.car->transform().InverseTransformPoint(w->position());
        std::printf("   wheel %.2f %.2f", local.x, local.y);
      }
      std::printf("\n");
    }
    return LevelController::gameLost;
  });
}

}  // namespace
}  // namespace cartest
