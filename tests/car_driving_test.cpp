// Headless driving checks of every car, with no upgrades and with all of them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "tests/car_driving_rig.h"

namespace cartest {
namespace {

struct Trim {
  int car;
  bool full;
};

std::string Name(const ::testing::TestParamInfo<Trim>& info) {
  return "car" + std::to_string(info.param.car) + (info.param.full ? "_full" : "_base");
}

std::vector<Trim> AllTrims() {
  std::vector<Trim> out;
  for (int car = 0; car < kCars; ++car) {
    out.push_back({car, false});
    out.push_back({car, true});
  }
  return out;
}

// The lowest point of any wheel against the road below it (flat at 0).
float LowestWheel(DrivingRig& rig) {
  float low = 1e9f;
  for (size_t i = 0; i < rig.car->wheelRigidbodies.size(); ++i) {
    float r = rig.car->wheelColliders[i]->radius() * rig.car->wheelColliders[i]->transform().localScale().x;
    low = std::min(low, rig.car->wheelRigidbodies[i]->position().y - r);
  }
  return low;
}

class Flat : public ::testing::TestWithParam<Trim> {};

// From rest to 80 % of top speed on the flat, then at top speed (turbo too when
// fitted) without flipping, without the body touching the road, and without any
// wheel sinking into it; last a drop from height at full speed lands on the road.
TEST_P(Flat, AcceleratesHoldsTopSpeedUprightAndNeverSinksThroughTheRoad) {
  Trim t = GetParam();
  DrivingRig rig(t.car, t.full, FlatRoad(-30, 5000));
  rig.car->GasDown();
  float t80 = -1, seconds = 0, worstTilt = 0, lowest = 1e9f;
  bool bodyTouched = false;
  auto watch = [&] {
    worstTilt = std::max(worstTilt, std::fabs(rig.angle()));
    lowest = std::min(lowest, LowestWheel(rig));
    bodyTouched = bodyTouched || rig.car->isBodyTouchingGround;
  };
  while (seconds < 12 && t80 < 0) {
    rig.world.RunFrames(1);
    seconds += 1 / 60.f;
    watch();
    if (rig.speed() >= 0.8f * rig.car->MaxSpeed) t80 = seconds;
  }
  ASSERT_GT(t80, 0) << "never reached 80 % of its top speed";
  RecordProperty("t80", std::to_string(t80));
  EXPECT_LT(t80, 6.f);
  rig.RunFor(2, [&] {
    watch();
    return false;
  });
  EXPECT_GT(rig.speed(), 0.95f * rig.car->MaxSpeed);
  if (rig.car->isEnoughTurbo) {
    rig.car->TurboDown();
    rig.RunFor(3, [&] {
      watch();
      return false;
    });
    EXPECT_GT(rig.speed(), rig.car->MaxSpeed * 1.05f);
  }
  EXPECT_LT(worstTilt, 15.f);
  EXPECT_FALSE(bodyTouched);
  EXPECT_GT(lowest, -0.08f);
  // Off a 25 m drop at speed: the wheels land on the road, not through it.
  rig.body().position(rig.body().position() + Vec2{0, 25});
  rig.body().velocity(rig.body().velocity() + Vec2{0, -15});
  for (auto& w : rig.car->wheelRigidbodies) {
    w->position(w->position() + Vec2{0, 25});
    w->velocity(rig.body().velocity());
  }
  rig.RunFor(3, [&] {
    lowest = std::min(lowest, LowestWheel(rig));
    return false;
  });
  EXPECT_GT(lowest, -0.25f);
  EXPECT_GT(rig.car->transform().position().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Cars, Flat, ::testing::ValuesIn(AllTrims()), Name);

class Climb : public ::testing::TestWithParam<Trim> {};

// Up a road that grows steeper with every metre, driven by the bot: how steep
// it gets before the car falls below a quarter of its top speed. The gas force
// pushes along the ground and grows for as long as the car is below its top
// speed, so a car that keeps its wheels on the road climbs nearly anything;
// what the check guards is that none of them loses the road or flips on the way.
TEST_P(Climb, ClimbsSteepSlopesAtSpeed) {
  Trim t = GetParam();
  constexpr float kRampX = 30;
  DrivingRig rig(t.car, t.full, SteepeningRoad(kRampX));
  rig.Bot();
  float best = 0;
  bool flipped = false;
  rig.RunFor(40, [&] {
    float front = rig.car->wheelRigidbodies.back()->position().x;
    if (rig.speed() >= 0.25f * rig.car->MaxSpeed) best = std::max(best, front);
    flipped = flipped || (rig.car->isBodyTouchingGround && !rig.car->isGrounded);
    // Past 85 degrees it is a wall: that is as steep as the check goes.
    return SteepeningSlope(front, kRampX) >= 85 || (rig.x() > kRampX && rig.speed() < 0.25f * rig.car->MaxSpeed);
  });
  float steepest = SteepeningSlope(best, kRampX);
  RecordProperty("steepest", std::to_string(steepest));
  EXPECT_GT(steepest, 60.f);
  EXPECT_FALSE(flipped);
}

INSTANTIATE_TEST_SUITE_P(Cars, Climb, ::testing::ValuesIn(AllTrims()), Name);

class Fuel : public ::testing::TestWithParam<Trim> {};

// The bot drives the test stage's road until the tank and the turbo are empty:
// the run then ends as a loss once the car has slowed, and how far it got says
// whether the car's own level can be finished. With no upgrades the first
// section is in reach of the first car and most of the way for the others; with
// all upgrades the longest section of its level is well in reach.
TEST_P(Fuel, ATankCarriesTheCarItsLevelsWayAndTheRunEndsOnceItStops) {
  Trim t = GetParam();
  DrivingRig rig(t.car, t.full, scenes::TestRoad::Surface(-40, 9000));
  rig.Bot();
  ASSERT_TRUE(rig.RunFor(420, [] { return LevelController::gameLost; })) << "still going at " << rig.x();
  EXPECT_FALSE(rig.car->isEnoughFuel);
  EXPECT_FALSE(rig.car->isEnoughTurbo);
  EXPECT_LE(rig.speed(), 0.45f);
  float distance = LevelController::distance;
  RecordProperty("distance", std::to_string(distance));
  const GameData& data = GameDataManager::I->gameData;
  int level = t.car + 1;
  if (!t.full) {
    float share = t.car == 0 ? 1.1f : 0.7f;
    EXPECT_GT(distance, share * data.GetSectionDistance(level, 1));
  } else {
    EXPECT_GT(distance, 1.3f * data.GetSectionDistance(level, 3));
  }
}

INSTANTIATE_TEST_SUITE_P(Cars, Fuel, ::testing::ValuesIn(AllTrims()), Name);

// Upgrades are felt: a fully upgraded car is faster, goes further and gets going quicker.
TEST(CarUpgrades, FullUpgradesBeatNoneOnEveryCount) {
  for (int car : {0, 7, 15}) {
    float speed[2], time80[2];
    for (bool full : {false, true}) {
      DrivingRig rig(car, full, FlatRoad(-30, 3000));
      rig.car->GasDown();
      float seconds = 0;
      rig.RunFor(12, [&] {
        seconds += 1 / 60.f;
        return rig.speed() >= 0.8f * 12;  // the same speed for both
      });
      time80[full] = seconds;
      speed[full] = rig.car->MaxSpeed;
    }
    EXPECT_GT(speed[1], speed[0] * 1.3f) << car;
    EXPECT_LT(time80[1], time80[0]) << car;
  }
}

// The loss rules with the game's cars: standing still holding nothing loses
// after 2.5 s, except in the tutorial.
TEST(CarLossRules, StandingStillLosesOutsideTheTutorialOnly) {
  for (int car : {0, 5}) {
    for (bool tutorial : {false, true}) {
      DrivingRig rig(car, false, FlatRoad(-30, 300), 5, tutorial);
      rig.car->GasDown();
      rig.car->GasUp();
      int frames = 0;
      rig.RunFor(5, [&] {
        ++frames;
        return LevelController::gameLost;
      });
      if (tutorial) {
        EXPECT_FALSE(LevelController::gameLost) << car;
      } else {
        EXPECT_TRUE(LevelController::gameLost) << car;
        EXPECT_NEAR(frames / 60.f, 2.5f, 0.2f) << car;
      }
    }
  }
}

}  // namespace
}  // namespace cartest
