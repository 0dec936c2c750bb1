// The finish line: righting the car the short way, the roll-out to the end
// mark, the emergency close, and the tutorial's close at the line.
#include "stage/run/finish.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/ui/layers.h"
#include "engine/physics/box_collider2d.h"
#include "engine/testing/log_capture.h"
#include "stage/run/camera_follow.h"
#include "stage/run/game_controller.h"
#include "stage/testing/mini_car.h"

namespace stagetest {
namespace {

using engine::testing::HeadlessWorld;
using engine::testing::LogCapture;

// The trigger and the end mark are both children of the line, because PushCar looks for "end"
// under the trigger's parent.
struct FinishLine {
  engine::GameObject* line = nullptr;
  Finish* finish = nullptr;
  engine::GameObject* end = nullptr;
};

FinishLine BuildFinish(HeadlessWorld& w, float x, float endX) {
  FinishLine f;
  f.line = &w.CreateGameObject("FinishLine");
  engine::GameObject& trigger = w.CreateGameObject("finish", &f.line->transform());
  trigger.layer = Layers::FINISH;
  trigger.transform().position({x, 0});
  auto& box = trigger.AddComponent<engine::BoxCollider2D>();
  box.isTrigger(true);
  // 40 units tall and centred on y = 0, so a car crossing up to 20 units above the road still
  // touches it.
  box.size({1, 40});
  f.finish = &trigger.AddComponent<Finish>();
  f.end = &w.CreateGameObject("end", &f.line->transform());
  f.end->transform().position({endX, 0});
  return f;
}

class FinishTest : public ::testing::Test {
 protected:
  // The line stands at x = 20 and the end mark at 32, leaving 12 units of roll-out. justShowMap is
  // static and serves as the sign that the run was closed, so it has to be cleared before each
  // test.
  void SetUp() override {
    FlatRoad(w, -50, 400);
    run = BuildMiniCar(w);
    line = BuildFinish(w, 20, 32);
    run.level->finishPosition = &line.finish->gameObject();
    GameController::justShowMap = false;
  }
  // ShowTutorial is static and outlives the fixture, so it is put back after every test.
  void TearDown() override { GameDataManager::ShowTutorial = true; }
  /// Drives until the line is crossed; false if it never is.
  bool DriveOver() {
    run.car->GasDown();
    // Gives up after 1200 frames, which is 20 s.
    return w.RunUntil([&] { return line.finish->isFinished; }, 60 * 20);
  }
  HeadlessWorld w;
  MiniCar run;
  FinishLine line;
};

TEST_F(FinishTest, TheCarIsRightedRolledToTheEndMarkBrakedAndTheSectionClosed) {
  LogCapture log;
  ASSERT_TRUE(DriveOver());
  EXPECT_TRUE(LevelController::gameLost);
  EXPECT_NEAR(LevelController::distance, 20, 1e-3f);  // start to finish line, whatever the car did
  EXPECT_FALSE(run.car->isTurboEnabled);
  // PushCar logs this and closes the run without waiting in between, so the closed state can be
  // checked straight away.
  ASSERT_TRUE(w.RunUntil([&] { return log.Contains("Push Car after while"); }, 60 * 10));
  EXPECT_GE(run.car->transform().position().x, 32 - 1.5f);
  EXPECT_TRUE(GameController::justShowMap);  // the section was closed
  EXPECT_EQ(log.Count("Section 1-1 finished"), 1u);
  // Braked: every wheel motor holds again.
  for (auto& joint : run.car->wheelJoint2Ds) EXPECT_TRUE(joint->useMotor());
  // Zombies pass through the car from the roll-out on.
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(Layers::CAR, Layers::ZOMBIE));
}

TEST_F(FinishTest, AnUpsideDownCarTurnsTheShortWayUpright) {
  // The two angles lie 30 degrees either side of upside down: 150 is nearer to 0 by turning
  // clockwise, 210 nearer to 360 by turning anticlockwise.
  for (float start : {150.f, 210.f}) {
    run.car->_rigidbody2D->position({0, 30});  // clear of the road
    run.car->_rigidbody2D->rotation(start);
    w.RunFrames(1);
    float before = run.car->_rigidbody2D->rotation();
    line.finish->StartRoutine(line.finish->RotateCar());
    w.RunFrames(3);
    // The signed difference gives the direction of the turn even if the angle wraps.
    float turned = engine::Mathf::DeltaAngle(before, run.car->_rigidbody2D->rotation());
    if (start < 180) {
      EXPECT_LT(turned, 0) << "clockwise from " << start;
    } else {
      EXPECT_GT(turned, 0) << "anticlockwise from " << start;
    }
    // Ends both RotateCar and the emergency timer it started; otherwise the first pass would go on
    // applying its torque during the second.
    line.finish->StopAllRoutines();
  }
}

TEST_F(FinishTest, ACarAlreadyPastTheEndIsBrakedAndClosedInTheSameStep) {
  run.car->transform().position({40, 0.8f});
  LevelController::gameLost = false;
  LogCapture log;
  // At x = 40 the car is beyond the mark at 32, so the roll-out loop never waits and the routine
  // finishes inside StartRoutine. No frame has to be run before the checks.
  line.finish->StartRoutine(line.finish->PushCar());
  EXPECT_TRUE(log.Contains("Push Car after while"));
  EXPECT_TRUE(GameController::justShowMap);
}

TEST_F(FinishTest, ACarThatCanNotBeRightedClosesTheRunAfterSixSeconds) {
  // Wedged: a kinematic body turns for no torque.
  run.car->_rigidbody2D->rotation(90);
  // At 90 degrees the car stays outside the 25 degree tolerance, so RotateCar keeps looping and
  // only the timer can close the run.
  run.car->_rigidbody2D->bodyType(engine::RigidbodyType2D::Kinematic);
  LevelController::gameLost = true;
  LogCapture log;
  line.finish->StartRoutine(line.finish->RotateCar());
  // 5.9 s is just short of the six seconds; the 12 frames that follow bring it to about 6.1 s.
  w.RunFrames(static_cast<int>(5.9f * 60));
  EXPECT_FALSE(GameController::justShowMap);
  w.RunFrames(12);
  EXPECT_TRUE(GameController::justShowMap);
  EXPECT_FALSE(log.Contains("Push Car"));
}

TEST_F(FinishTest, ACarHeldShortOfTheEndMarkClosesTheRunSixSecondsAfterTheLine) {
  engine::GameObject& wall = w.CreateGameObject("wall");
  wall.layer = Layers::ROAD;
  // The wall fills x from 26.5 to 27.5, between the line and the end mark: the car can cross and
  // start its roll-out but can't complete it.
  wall.transform().position({27, 5});
  wall.AddComponent<engine::BoxCollider2D>().size({1, 10});
  LogCapture log;
  ASSERT_TRUE(DriveOver());
  ASSERT_TRUE(w.RunUntil([&] { return log.Contains("Push Car"); }, 60 * 5));
  // The timer has been running since RotateCar began at the crossing, so 6.1 s from here is more
  // than enough.
  EXPECT_TRUE(w.RunUntil([] { return GameController::justShowMap; }, static_cast<int>(6.1f * 60)));
  EXPECT_LT(run.car->transform().position().x, 32 - 1.5f);
  EXPECT_FALSE(log.Contains("Push Car after while"));
  // EmergencyEnd stops the other routines after closing, so the roll-out can't close the section a
  // second time.
  EXPECT_EQ(log.Count("Section 1-1 finished"), 1u);
}

TEST_F(FinishTest, TheTutorialClosesInTheFrameOfTheCrossing) {
  GameDataManager::ShowTutorial = true;
  LogCapture log;
  // No further frames are run: the tutorial branch breaks the wheel and closes the section within
  // the trigger callback, without starting RotateCar.
  ASSERT_TRUE(DriveOver());
  EXPECT_TRUE(log.Contains("Tutorial finished"));
  EXPECT_FALSE(log.Contains("Rotate Car"));
  EXPECT_FALSE(run.car->isEnoughFuel);  // the wheel is broken: the car rolls out
}

TEST_F(FinishTest, OnlyTheCarCountsAndOnlyOnce) {
  engine::GameObject& zombie = w.CreateGameObject("zombie");
  zombie.layer = Layers::ZOMBIE;
  auto& box = zombie.AddComponent<engine::BoxCollider2D>();
  // The layer is checked before isFinished is set, so a zombie doesn't use up the crossing.
  line.finish->OnTriggerEnter2D(box);
  EXPECT_FALSE(line.finish->isFinished);
  LogCapture log;
  line.finish->OnTriggerEnter2D(*run.car->wheelColliders[0]);
  // A car enters with several colliders; the second wheel finds isFinished already set and is
  // ignored.
  line.finish->OnTriggerEnter2D(*run.car->wheelColliders[1]);
  // Whole lines are compared, so the later message "Rotate Car after while" is not counted.
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(), [](auto& l) { return l.text == "Rotate Car"; }), 1);
}

TEST_F(FinishTest, TheCentreOfMassSurvivesTheFreezeOfTheRotation) {
  engine::Rigidbody2D& body = *run.car->_rigidbody2D;
  body.centerOfMass({0.3f, -0.25f});
  // RotateCar freezes the rotation until the car lands and then releases it. A centre of mass
  // recomputed from the colliders at either change would lose the value set by hand and alter how
  // the car balances in the roll-out.
  body.freezeRotation(true);
  body.freezeRotation(false);
  EXPECT_NEAR(body.centerOfMass().x, 0.3f, 1e-4f);
  EXPECT_NEAR(body.centerOfMass().y, -0.25f, 1e-4f);
}

}  // namespace
}  // namespace stagetest
