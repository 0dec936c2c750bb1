// What the car reports goes out as its events, in the order it happens, and
// the stage controller acts on the ones it handles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "stage/car/car_controller.h"
#include "stage/car/gun.h"
#include "stage/testing/mini_car.h"

namespace stagetest {
namespace {

using engine::testing::HeadlessWorld;

// Every event of the car, as a line per raise (repeats of the per-step ones folded).
struct Heard {
  explicit Heard(CarController& car) {
    engine::GameObject& listener = car.gameObject();
    auto add = [&](engine::Event<>& e, const char* name) { e.Subscribe(listener, [this, name] { Note(name); }); };
    add(car.onRunStarted, "run started");
    add(car.onLowFuel, "low fuel");
    add(car.onLowTurbo, "low turbo");
    add(car.onNoFuel, "no fuel");
    add(car.onNoTurbo, "no turbo");
    add(car.onTooSlow, "too slow");
    add(car.onFastAgain, "fast again");
    add(car.onLost, "lost");
    add(car.onAirtime, "airtime");
    add(car.onBrokeDown, "broke down");
    car.onShot.Subscribe(listener, [this](int left) { Note("shot, " + std::to_string(left) + " left"); });
  }
  void Note(const std::string& what) {
    if (lines.empty() || lines.back() != what) lines.push_back(what);
  }
  bool Has(const std::string& what) const { return std::find(lines.begin(), lines.end(), what) != lines.end(); }
  std::vector<std::string> lines;
};

// The mini car on a long flat road, with an ear on every event.
class CarEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    FlatRoad(w, -50, 2000);
    m = BuildMiniCar(w);
    heard_ = std::make_unique<Heard>(*m.car);
  }
  HeadlessWorld w;
  MiniCar m;
  std::unique_ptr<Heard> heard_;
};

TEST_F(CarEvents, PressesWithNothingLeftWarnAndTheFirstRealPressStartsTheRun) {
  CarController& c = *m.car;
  Heard& heard = *heard_;
  c.TurboDown();  // the mini car has no turbo fitted
  c.GasDown();
  c.GasUp();
  c.isEnoughFuel = false;
  c.GasDown();
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"no turbo", "run started", "no fuel"}));
  w.RunFrames(70);
  EXPECT_GE(m.level->time, 1) << "the controller started the run clock";
}

TEST_F(CarEvents, BurningDownWarnsLowThenEmptyAndTheStandingCarIsLost) {
  CarController& c = *m.car;
  Heard& heard = *heard_;
  c.isEnoughTurbo = true;
  c.TurboAmount = c.MaxTurboAmount = 4;
  c.FuelAmount = 16;  // a quarter of the tank already
  c.TurboDown();
  ASSERT_TRUE(w.RunUntil([&] { return LevelController::gameLost; }, 60 * 20));
  EXPECT_EQ(heard.lines[0], "run started");
  for (const char* line : {"low fuel", "low turbo", "no turbo", "no fuel", "lost"})
    EXPECT_TRUE(heard.Has(line)) << line;
  EXPECT_EQ(heard.lines.back(), "lost");
  EXPECT_TRUE(m.level->showingLowFuel);
}

TEST_F(CarEvents, TooSlowThenFastAgainThenLostWhenItStaysSlow) {
  CarController& c = *m.car;
  Heard& heard = *heard_;
  c.GasDown();
  c.GasUp();  // standing, holding nothing, the grace flag gone: the countdown runs
  w.RunFrames(30);
  c.GasDown();  // the gas ends the countdown and the car gets going
  w.RunFrames(90);
  c.GasUp();
  c.power = 0;
  for (engine::Rigidbody2D* body : {c._rigidbody2D.get(), c.wheelRigidbodies[0].get(), c.wheelRigidbodies[1].get()}) {
    body->velocity({0, 0});
    body->angularVelocity(0);
  }
  ASSERT_TRUE(w.RunUntil([&] { return LevelController::gameLost; }, 60 * 4));
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"run started", "too slow", "fast again", "too slow", "lost"}));
}

TEST_F(CarEvents, EveryPointEightSecondsInTheAirIsOneAirtime) {
  CarController& c = *m.car;
  int airtimes = 0;
  c.onAirtime.Subscribe(c.gameObject(), [&] { ++airtimes; });
  c.GasDown();
  engine::Physics2D::gravity({0, 0});
  c.transform().position(c.transform().position() + Vec2{0, 30});  // far above the road, floating
  w.RunFrames(60 * 2 + 2);
  engine::Physics2D::ResetSettings();
  EXPECT_EQ(airtimes, 2);
}

// A stand-in for the stage world's zombie.
class Target : public engine::Component, public GunTarget {
 public:
  float GetMass() const override { return 2; }
  void ReportBulletCollision(Vec2 force) override { pushes.push_back(force); }
  std::vector<Vec2> pushes;
};

TEST_F(CarEvents, AGunShootsOnlyTargetsAndEveryShotIsReportedWithTheBulletsLeft) {
  CarController& c = *m.car;
  Heard& heard = *heard_;
  engine::GameObject& g = w.CreateGameObject("gun", &c.transform());
  Gun& gun = g.AddComponent<Gun>();
  gun.animateKickback = false;
  auto& trigger = g.AddComponent<engine::BoxCollider2D>();
  trigger.isTrigger(true);
  gun.gunTrigger = &trigger;
  c.bullets = 2;
  engine::GameObject& zombie = w.CreateGameObject("zombie");
  auto& zombieBox = zombie.AddComponent<engine::BoxCollider2D>();
  Target& target = zombie.AddComponent<Target>();
  engine::GameObject& crate = w.CreateGameObject("crate");
  auto& crateBox = crate.AddComponent<engine::BoxCollider2D>();

  gun.OnTriggerEnter2D(crateBox);  // not a target: no shot
  gun.OnTriggerEnter2D(zombieBox);
  gun.OnTriggerEnter2D(zombieBox);
  gun.OnTriggerEnter2D(zombieBox);  // out of bullets: the gun closes
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"shot, 1 left", "shot, 0 left"}));
  ASSERT_EQ(target.pushes.size(), 2u);
  EXPECT_NEAR(target.pushes[0].magnitude(), 2 * gun.shotMultiplier, 1);
  EXPECT_FALSE(trigger.enabled());
}

TEST(CarBreakdown, TheTutorialCarBreakingDownTellsTheHud) {
  for (bool tutorial : {false, true}) {
    HeadlessWorld w;
    FlatRoad(w);
    MiniCar m = BuildMiniCar(w);
    Heard heard(*m.car);
    GameDataManager::ShowTutorial = tutorial;
    m.car->BreakWheel();
    EXPECT_EQ(heard.Has("broke down"), tutorial);
    EXPECT_FALSE(m.car->isEnoughFuel);
    GameDataManager::ShowTutorial = false;
  }
}

TEST_F(CarEvents, WhileTheRescueSceneDrivesThePlayersButtonsDoNothing) {
  CarController& c = *m.car;
  bool rescue = true;
  CarController::rescueSceneRunning = [&] { return rescue; };
  c.GasDown();
  c.TurboDown();
  c.RotateLeftDown();
  EXPECT_TRUE(c.firstStart);
  EXPECT_EQ(c.direction, 0);
  rescue = false;
  c.GasDown();
  EXPECT_EQ(c.direction, 1);
  CarController::rescueSceneRunning = nullptr;
}

}  // namespace
}  // namespace stagetest
