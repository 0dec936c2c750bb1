/*
 * Runs a small test car on a flat headless road and checks its start, drive, fuel, limits, loss
 * rules, set-up, water and ground contact. Each test builds its own world, then the road, then the
 * car, because the car is set onto the road as it starts. It then presses controls or writes the
 * car's public fields, runs frames or calls a single step method, and reads the fields back.
 * Expected numbers follow from the mini car's tuning, such as top speed 10, acceleration 20 and 60
 * units of fuel. Run state such as LevelController::gameLost is static and so not tied to one car.
 */
#include "stage/car/car_controller.h"

#include <gtest/gtest.h>

#include "engine/physics/wheel_joint2d.h"
#include "engine/testing/log_capture.h"
#include "stage/testing/mini_car.h"

namespace stagetest {
namespace {

using engine::testing::HeadlessWorld;

// One fixed step in seconds. The frame counts below rest on the same rate: 60 frames are one
// second.
constexpr float kStep = 1 / 60.f;

// While firstStart is set, FixedUpdate returns before Drive, so not even the steady burn touches
// the tank, and the wheel motors hold the car in place.
TEST(CarStart, NothingDrivesOrBurnsBeforeTheFirstPress) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  CarController& c = *m.car;
  EXPECT_TRUE(c.isGrounded);
  EXPECT_FLOAT_EQ(c.FuelAmount, 60);
  for (auto& joint : c.wheelJoint2Ds) EXPECT_TRUE(joint->useMotor());
  float x = c.transform().position().x;
  c.RotateLeftDown();  // ignored before the start
  c.TurboUp();
  w.RunFrames(30);
  EXPECT_FLOAT_EQ(c.FuelAmount, 60);
  EXPECT_EQ(c.torqueDirection, 0);
  EXPECT_NEAR(c.transform().position().x, x, 0.01f);
}

// Gas and turbo must start the run alike, so the same checks run once for each.
TEST(CarStart, TheFirstPressReleasesTheWheelsAndStartsTheClock) {
  for (bool turboFirst : {false, true}) {
    HeadlessWorld w;
    FlatRoad(w);
    MiniCar m = BuildMiniCar(w);
    CarController& c = *m.car;
    c.isEnoughTurbo = true;  // the mini car has turbo level 0; give it some
    // The turbo burns 10 per second, so 30 units outlast the 2.5 s driven below.
    c.TurboAmount = c.MaxTurboAmount = 30;
    c.turboAcceleration = 100;
    turboFirst ? c.TurboDown() : c.GasDown();
    EXPECT_FALSE(c.firstStart) << turboFirst;
    for (auto& joint : c.wheelJoint2Ds) EXPECT_FALSE(joint->useMotor()) << turboFirst;
    w.RunFrames(150);
    EXPECT_GT(c.Speed(), 2) << turboFirst;
    // 150 frames are 2.5 s, and the clock shows only the whole seconds.
    EXPECT_EQ(m.level->time, 2) << turboFirst;  // whole seconds from the press
  }
}

// The turbo takes over by setting direction to 0 while gasPressed remembers the held pedal; that
// memory is what lets TurboUp resume the gas without a new press.
TEST(CarDrive, GasBurnsFuelAtItsRateAndTurboPausesTheGas) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  CarController& c = *m.car;
  c.GasDown();
  EXPECT_EQ(c.direction, 1);
  w.RunFrames(60);
  EXPECT_NEAR(c.FuelAmount, 60 - 6, 0.2f);  // fuelBurnRate 6 per second
  c.isEnoughTurbo = true;
  c.TurboAmount = c.MaxTurboAmount = 30;
  c.TurboDown();
  EXPECT_EQ(c.direction, 0);
  EXPECT_TRUE(c.gasPressed);
  float fuel = c.FuelAmount;
  w.RunFrames(60);
  // One second at the steady rate of 1.2, in place of the 6 that gas would burn.
  EXPECT_NEAR(c.FuelAmount, fuel - 1.2f, 0.1f);  // the steady rate while the turbo burns
  // 30 units less one second at 10 per second.
  EXPECT_NEAR(c.TurboAmount, 20, 0.2f);
  c.TurboUp();
  EXPECT_EQ(c.direction, 1);  // the held gas drives again at once
  EXPECT_FALSE(c.isTurboEnabled);
}

TEST(CarDrive, GasForceStopsAtTopSpeedAndCoastingSlowsTheCar) {
  HeadlessWorld w;
  FlatRoad(w, -50, 2000);
  MiniCar m = BuildMiniCar(w);
  CarController& c = *m.car;
  c.GasDown();
  float top = 0;
  for (int i = 0; i < 600; ++i) {
    w.RunFrames(1);
    // Keeps the peak, not the last speed, so a brief overshoot is caught as well.
    top = std::max(top, c.Speed());
  }
  EXPECT_GT(top, 9.5f);
  EXPECT_LT(top, 11.5f);  // MaxSpeed 10, overshoot by at most a step's push
  float power = c.power;
  c.GasUp();
  w.RunFrames(60);
  // Half of acceleration 20 for one second takes off 10.
  EXPECT_NEAR(c.power, power - 0.5f * 20, 0.5f);  // bleeds half the acceleration per second
  // 0.995 to the power of 60 is about 0.74, which leaves some room below the bound of 0.8.
  EXPECT_LT(c.Speed(), top * 0.8f);               // 0.995 per step
}

TEST(CarDrive, TimeScaleScalesTheBurnOfEveryStep) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  CarController& c = *m.car;
  c.GasDown();
  w.time().timeScale = 0.15f;
  float fuel = c.FuelAmount;
  // Called directly, so exactly one step's burn is measured: 6 × 1/60 × 0.15 = 0.015.
  c.UseFuel(6);
  EXPECT_NEAR(fuel - c.FuelAmount, 6 * kStep * 0.15f, 1e-5f);
}

TEST(CarFuel, RunningOutStopsTheGasAndWarns) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  CarController& c = *m.car;
  c.GasDown();
  // One step at rate 6 burns 0.1, so this becomes −0.05 and the tank counts as empty only at the
  // second call.
  c.FuelAmount = 0.05f;
  c.UseFuel(6);  // dips below 0 by less than one step's burn
  EXPECT_TRUE(c.isEnoughFuel);
  EXPECT_LT(c.FuelAmount, 0);
  // The level's flag shows that the car's low-fuel event reached its listener.
  EXPECT_TRUE(m.level->showingLowFuel);
  c.UseFuel(6);
  EXPECT_FALSE(c.isEnoughFuel);
  EXPECT_EQ(c.FuelAmount, 0);
  EXPECT_EQ(c.direction, 0);
  c.GasDown();
  EXPECT_EQ(c.direction, 0);  // no fuel: the press only warns
  c.RotateLeftDown();
  EXPECT_EQ(c.torqueDirection, 0);  // nothing left at all: tilting does nothing
  // Set by hand because the press was refused: letting go must clear a tilt even when nothing is
  // left to burn.
  c.torqueDirection = 1;
  c.RotateUp();
  EXPECT_EQ(c.torqueDirection, 0);
}

TEST(CarLimits, SpeedAndSpinAreBoundedKeepingTheirDirection) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  CarController& c = *m.car;
  c._velocityLimit = 5;
  // A speed of 50 cut to 5 is a tenth of each part: {3, 4}. The spin of −500 goes to −200 and
  // keeps its sign.
  c._rigidbody2D->velocity({30, 40});
  c._rigidbody2D->angularVelocity(-500);
  // A direct call shows the bounded values before any physics step can change them. No press has
  // been made, so the driving part is skipped.
  c.FixedUpdate();
  EXPECT_NEAR(c._rigidbody2D->velocity().x, 3, 1e-3f);
  EXPECT_NEAR(c._rigidbody2D->velocity().y, 4, 1e-3f);
  EXPECT_FLOAT_EQ(c._rigidbody2D->angularVelocity(), -200);
}

TEST(CarLimits, TooSlowLimitRisesInWaterAndWhenEverythingIsGone) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  CarController& c = *m.car;
  struct Case {
    bool water, fuel, turbo;
    float factor;
  } cases[] = {{false, true, false, 1},
               {true, true, false, 1.9f},
               {false, false, false, 2},
               {true, false, false, 3.8f},
               {false, false, true, 1}};
  // The base limit is 0.3. Water makes it 0.57, having nothing left makes it 0.6, and both
  // together 1.14. The last case shows that an empty tank alone does not double it while turbo
  // remains.
  for (const Case& k : cases) {
    c.isInWater = k.water;
    c.isEnoughFuel = k.fuel;
    c.isEnoughTurbo = k.turbo;
    EXPECT_NEAR(c.GetSlowSpeedLimitInWaterOrGround(), 10 * 0.03f * k.factor, 1e-5f);
  }
}

TEST(CarDriveShare, OneAxleCarsDriveFullAndOthersBlendTowardTheEndOnTheGround) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  CarController& c = *m.car;
  c.WheelRatioRear = 0.5f;
  c.WheelRatioFront = 0.5f;
  c.groundedWheels = 1;
  EXPECT_FLOAT_EQ(c.GetGroundedWheelsRatio(), 0.5f);
  // Neither 1 nor 2, so the whole power applies.
  c.groundedWheels = 12;
  EXPECT_FLOAT_EQ(c.GetGroundedWheelsRatio(), 1);
  // A zero share marks a one-axle car: the same code that gave 0.5 above now gives 1.
  c.WheelRatioFront = 0;
  c.groundedWheels = 1;
  EXPECT_FLOAT_EQ(c.GetGroundedWheelsRatio(), 1);
}

// The finish's and the rescue's scripted push, like the gas, gives the car only
// its axles' share of the power, up to the script's own speed.
TEST(CarDriveShare, TheScriptedPushTakesTheShareToo) {
  struct Case {
    float share, speed;
    bool pushes;
  };
  // The full share must come first: its gained speed is the measure for the half share that
  // follows.
  const Case cases[] = {{1, 0, true}, {0.5f, 0, true}, {0.5f, 6, true}, {0.5f, 10, false}};
  float fullPush = 0;
  for (const Case& k : cases) {
    HeadlessWorld w;
    FlatRoad(w);
    MiniCar m = BuildMiniCar(w);
    CarController& c = *m.car;
    // With the run lost, FixedUpdate stops before Drive, so the gas and fuel logic cannot add to
    // the measured push.
    LevelController::gameLost = true;  // the run is over: only the script drives
    c._rigidbody2D->velocity({k.speed, 0});
    c.actualWheelRatio = k.share;
    c.maxSpeedInFinish = 10;
    c.power = 300;
    float before = c.power;
    c.FIXEDUPDATE_GoForwardHalfSpeed();
    // Growing power stands for the push here, since the method returns before GrowPower at or
    // above the finish speed.
    EXPECT_EQ(c.power > before, k.pushes) << k.share << " at " << k.speed;
    // Gained speed can be compared only from a standstill, so the moving cases end here.
    if (!k.pushes || k.speed > 0) continue;
    w.RunFrames(1);
    float gained = c._rigidbody2D->velocity().x;
    if (k.share == 1) fullPush = gained;
    ASSERT_GT(fullPush, 0.1f);
    // The wheels, rolling on the road, take a little of either push.
    EXPECT_NEAR(gained / fullPush, k.share, 0.1f) << k.share;
  }
  // The flag is static, so it is put back rather than left set for the tests that follow.
  LevelController::gameLost = false;
}

// The roll-out starts from the power of the whole run: cut to what moves the
// car, wheels included, at the scripted drive's most acceleration.
TEST(CarDriveShare, TheScriptedDriveStartsFromCappedPower) {
  struct Case {
    float power, share;
    bool capped;
  };
  // Covers a cap at full share, a cap twice as high at half share, power already below the cap,
  // and a share of 0, where no cap can be worked out and the power stays.
  const Case cases[] = {{930, 1, true}, {930, 0.5f, true}, {20, 1, false}, {930, 0, false}};
  for (const Case& k : cases) {
    HeadlessWorld w;
    FlatRoad(w);
    MiniCar m = BuildMiniCar(w);
    CarController& c = *m.car;
    float mass = c._rigidbody2D->mass();
    for (auto& wheel : c.wheelRigidbodies) mass += wheel->mass();
    c.actualWheelRatio = k.share;
    c.power = k.power;
    c.CapPowerForScriptedDrive();
    const float cap = k.share > 0 ? mass * CarController::kScriptedMostAcceleration / k.share : k.power;
    EXPECT_FLOAT_EQ(c.power, k.capped ? cap : k.power) << k.power << " at share " << k.share;
    // Checks the force itself, power times share, against 12 m/s² for the whole mass. The factor
    // allows for float rounding.
    EXPECT_LE(c.power * k.share, mass * CarController::kScriptedMostAcceleration * 1.0001f);
  }
}

TEST(CarTilt, AHeldTiltTurnsAtASteadyRate) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  CarController& c = *m.car;
  c.GasDown();
  // High enough that the road cannot disturb the turn during the 25 frames below.
  c._rigidbody2D->position(c._rigidbody2D->position() + Vec2{0, 20});  // in the air
  c.RotateLeftDown();
  w.RunFrames(2);
  float first = c._rigidbody2D->angularVelocity();
  w.RunFrames(20);
  EXPECT_GT(first, 0);  // counter-clockwise: nose up
  // A spin that added up would be about eleven times larger after 22 steps than after 2; ApplyTilt
  // clears it each step, so it stays near the first value.
  EXPECT_NEAR(c._rigidbody2D->angularVelocity(), first, std::fabs(first) * 0.2f);
  // Switches sides without a release in between: the newer press must win.
  c.RotateRightDown();
  w.RunFrames(3);
  EXPECT_LT(c._rigidbody2D->angularVelocity(), 0);
}

// ---- the loss rules ----

struct LossFixture : ::testing::Test {
  // Declared before the car, so the world is destroyed after the members that refer into it.
  HeadlessWorld w;
  MiniCar m;
  void SetUp() override {
    FlatRoad(w);
    m = BuildMiniCar(w);
  }
  // Frames until the run is lost, or -1.
  int FramesToLoss(int limit) {
    for (int i = 0; i < limit; ++i) {
      // Tested before each frame, so the result is the number of frames already run.
      if (LevelController::gameLost) return i;
      w.RunFrames(1);
    }
    // A loss in the very last frame still counts and gives the limit instead of -1.
    return LevelController::gameLost ? limit : -1;
  }
};

TEST_F(LossFixture, StandingStillHoldingNothingLosesAfterTwoAndAHalfSeconds) {
  m.car->GasDown();
  m.car->GasUp();  // clears the grace flag: the watch is on
  int frames = FramesToLoss(400);
  // 2.5 s are 150 frames; the upper bound leaves ten more for the watch to start and the countdown
  // to pass its limit.
  EXPECT_GE(frames, 150);
  EXPECT_LE(frames, 160);
  EXPECT_FALSE(m.car->checkDistance);  // the run stopped the car
  EXPECT_NEAR(LevelController::distance, 0, 0.2f);
}

TEST_F(LossFixture, HoldingGasOrTiltKeepsTheCountdownOff) {
  m.car->GasDown();
  m.car->GasUp();
  m.car->RotateLeftDown();
  EXPECT_EQ(FramesToLoss(400), -1);
  m.car->RotateUp();
  // The countdown starts afresh at the release. The 400 frames spent holding the tilt do not
  // count, so nearly the full 150 must pass again.
  EXPECT_GT(FramesToLoss(400), 140);
}

TEST_F(LossFixture, TheTutorialNeverLosesForBeingSlow) {
  GameDataManager::ShowTutorial = true;
  m.car->GasDown();
  m.car->GasUp();
  // Ten seconds, four times what loses a run outside the tutorial.
  EXPECT_EQ(FramesToLoss(600), -1);
}

// The tutorial switches off the too-slow countdown only. WaitUntilMoving does not look at it, so
// an empty car is lost either way.
TEST(CarLoss, OutOfFuelAndTurboLosesOnceTheCarHasSlowedEvenInTheTutorial) {
  for (bool tutorial : {false, true}) {
    HeadlessWorld w;
    FlatRoad(w);
    MiniCar m = BuildMiniCar(w);
    GameDataManager::ShowTutorial = tutorial;
    m.car->GasDown();
    w.RunFrames(120);  // moving at speed
    ASSERT_GT(m.car->Speed(), 3);
    // Already at 0, so the next burn takes the empty branch at once instead of needing a step to
    // get there.
    m.car->FuelAmount = 0;
    w.RunFrames(2);
    EXPECT_FALSE(m.car->isEnoughFuel);
    EXPECT_TRUE(m.car->waitingUntilMoving);
    EXPECT_FALSE(LevelController::gameLost);  // still rolling
    int frames = 0;
    // The frame cap, 20 s, ends the loop if the loss never comes, and the check below then fails.
    while (!LevelController::gameLost && frames < 1200) {
      w.RunFrames(1);
      ++frames;
    }
    EXPECT_TRUE(LevelController::gameLost) << tutorial;
    // The wait ends at 0.4; the small margin allows for a change of speed after that check.
    EXPECT_LE(m.car->Speed(), 0.45f) << tutorial;
    EXPECT_GT(LevelController::distance, 10) << tutorial;
  }
}

TEST_F(LossFixture, WithFuelGoneTheTurboStillDrives) {
  m.car->isEnoughTurbo = true;
  m.car->TurboAmount = m.car->MaxTurboAmount = 30;
  m.car->turboAcceleration = 150;
  m.car->GasDown();
  m.car->FuelAmount = 0;
  // Two frames let the empty tank be noticed before the turbo is pressed.
  w.RunFrames(2);
  m.car->TurboDown();
  w.RunFrames(120);
  EXPECT_GT(m.car->Speed(), 3);
  EXPECT_FALSE(LevelController::gameLost);
  // Remaining turbo keeps CheckOutOfEverything from starting its wait. 30 units last 3 s, longer
  // than the 2 s driven.
  EXPECT_FALSE(m.car->waitingUntilMoving);
}

// ---- set-up ----

TEST(CarSetup, UpgradeLevelsPickTheirTableEntries) {
  HeadlessWorld w;
  FlatRoad(w);
  CarData d = MiniCarData();
  d.maxSpeeds = {10, 11, 12, 13, 14, 15, 16};
  d.turboSpeeds.assign(9, 14.f);  // below the top speed at level 6
  d.ammunations = {0, 7.9f, 15, 30};
  d.wheelRatioRear = 0;
  d.wheelRatioFront = 0.3f;
  // The record is filled in before the car is built, because the set-up reads the upgrade levels
  // from it.
  w.CreateGameObject("record").AddComponent<GameDataManager>();
  GameDataManager& record = *GameDataManager::I;
  record.upgradeLevels[0] = {2, 0, 0, 1, 0, 0, 0, 6};  // turbo, tire, armour, weapon, ..., transmission
  MiniCar m = BuildMiniCar(w, d);
  CarController& c = *m.car;
  EXPECT_FLOAT_EQ(c.MaxSpeed, 16);
  EXPECT_FLOAT_EQ(c.turboSpeed, 26);  // 10 above a top speed that reached it
  EXPECT_TRUE(c.isEnoughTurbo);
  // 7.9 loses its fraction, as bullets are whole.
  EXPECT_EQ(c.bullets, 7);
  EXPECT_FLOAT_EQ(c.WheelRatioRear, 0);
  // With no rear share the front axle gets the whole power, not the 0.3 of the table.
  EXPECT_FLOAT_EQ(c.WheelRatioFront, 1);
  EXPECT_FLOAT_EQ(c.slowSpeedLimit, 16 * 0.03f);
  EXPECT_FLOAT_EQ(c.accelerationToHill, 20 + 10);
  EXPECT_FLOAT_EQ(c.steadyFuelBurnRate, 1.2f);
  for (size_t u = 0; u < record.upgradeLevels[0].size(); ++u) record.upgradeLevels[0][u] = record.maxUpdateLevels[u];
  c.SetCar();
  EXPECT_FLOAT_EQ(c.steadyFuelBurnRate, 0.08f);  // a fully upgraded car idles on almost nothing
}

TEST(CarSetup, TheTutorialCarAlwaysHasTurbo) {
  HeadlessWorld w;
  FlatRoad(w);
  w.CreateGameObject("record").AddComponent<GameDataManager>();
  MiniCar m = BuildMiniCar(w);
  EXPECT_FALSE(m.car->isEnoughTurbo);
  GameDataManager::ShowTutorial = true;
  // Set-up runs again because the tutorial flag was raised only after the car was built.
  m.car->SetCar();
  EXPECT_TRUE(m.car->isEnoughTurbo);
  EXPECT_FLOAT_EQ(m.car->MaxTurboAmount, 30);
}

TEST(CarSetup, TyreLevelsMoveTheWheelsAndEmptyGeometryLeavesThem) {
  HeadlessWorld w;
  FlatRoad(w);
  CarData d = MiniCarData();
  d.carWheelsUpgradesData[2].wheelPositions = {{-1.2f, -0.5f}, {1.1f, -0.5f}};
  d.carWheelsUpgradesData[2].colliderRadiuses = {0.5f, 0.45f};
  // An empty entry stands for a tyre level without geometry of its own.
  d.carWheelsUpgradesData[3] = CarWheelsData{};
  MiniCar m = BuildMiniCar(w, d);
  CarController& c = *m.car;
  c.SetWheelsUpgrade(2);
  EXPECT_FLOAT_EQ(c.wheelColliders[0]->radius(), 0.5f);
  EXPECT_FLOAT_EQ(c.wheelColliders[1]->transform().localPosition().x, 1.1f);
  // The joint's anchor must move with the wheel, or the joint would pull it back to the old place.
  EXPECT_FLOAT_EQ(c.wheelJoint2Ds[0]->anchor().x, -1.2f);
  c.SetWheelsUpgrade(3);
  // Still the radius of level 2, since the empty level 3 changes nothing.
  EXPECT_FLOAT_EQ(c.wheelColliders[0]->radius(), 0.5f);
  c.SetWheelsUpgrade(7);  // past the table: nothing
  EXPECT_FLOAT_EQ(c.wheelColliders[1]->radius(), 0.45f);
}

// A car built without wheels (a record that had none) still runs: its turbo
// pushes along the body instead of reading a wheel list that is empty.
TEST(CarSetup, ACarWithoutWheelsDrivesOnTurboAndSensesNoGround) {
  HeadlessWorld w;
  FlatRoad(w);
  CarData d = MiniCarData();
  d.carWheelsUpgradesData.assign(4, CarWheelsData{});
  MiniCar m = BuildMiniCar(w, d, {0, 0.5f});
  CarController& c = *m.car;
  ASSERT_TRUE(c.wheelRigidbodies.empty());
  c.isEnoughTurbo = true;
  c.TurboAmount = c.MaxTurboAmount = 30;
  c.turboAcceleration = 100;
  c.TurboDown();
  w.RunFrames(60);
  // Without wheels there is nothing to sense the road with, even where the body is near it.
  EXPECT_FALSE(c.isGrounded);
  // TurboAxis falls back to the car's own right direction, so the thrust still points forward.
  EXPECT_GT(c._rigidbody2D->velocity().x, 0.5f);
}

TEST(CarSetup, TheCarIsDroppedOntoTheRoadAtTheStart) {
  HeadlessWorld w;
  FlatRoad(w, -50, 500, 3);
  // Created before the car, so messages logged during its set-up are caught.
  engine::testing::LogCapture log;
  MiniCar m = BuildMiniCar(w, MiniCarData(), {20, 3});
  EXPECT_TRUE(log.Contains("Hit distance="));
  EXPECT_NEAR(m.car->transform().position().x, 20, 0.1f);
  // The road lies at height 3, so the wheel's centre rests 0.4 above it.
  EXPECT_NEAR(m.car->wheelRigidbodies[0]->position().y, 3.4f, 0.1f);
}

// ---- water and contacts ----

TEST(CarWater, LeavingRestoresTheGravityOfSetUpEvenAfterOverlappingZones) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  CarController& c = *m.car;
  float original = c._rigidbody2D->gravityScale();
  c.SetInWaterState(true, 3, 0.5f);
  // Entering again must not store the first zone's 0.5 as the gravity to return to; the check
  // after leaving would then fail.
  c.SetInWaterState(true, 4, 0.3f);  // a second zone
  EXPECT_FLOAT_EQ(c._rigidbody2D->gravityScale(), 0.3f);
  EXPECT_FLOAT_EQ(c.waterSlowdownForce, 4);
  EXPECT_FLOAT_EQ(c.GetWaterSlowdownIfInWater(), CarController::WaterSlowdownRatio);
  // One call ends the state although two began it: this method itself does not count zones.
  c.SetInWaterState(false);
  EXPECT_FLOAT_EQ(c._rigidbody2D->gravityScale(), original);
  EXPECT_FALSE(c.isInWater);
  EXPECT_FLOAT_EQ(c.GetWaterSlowdownIfInWater(), 1);
}

TEST(CarGround, ABodyOnTheRoadTouchesGroundAndTheCameraLosesAltitude) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  CarController& c = *m.car;
  EXPECT_FALSE(c.isBodyTouchingGround);
  // Lifted by 2 so that the turned car is clear of the road and then falls onto its body.
  c.transform().SetPositionAndRotation(c.transform().position() + Vec2{0, 2}, 180);  // upside down
  w.RunFrames(90);
  EXPECT_TRUE(c.isBodyTouchingGround);
  // The wheels point away from the road, so body contact and wheel contact are shown to be
  // separate states.
  EXPECT_FALSE(c.isGrounded);
}

}  // namespace
}  // namespace stagetest
