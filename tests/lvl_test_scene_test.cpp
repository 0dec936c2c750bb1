// The development stage driven by the autoplay bot, pictured headless in the middle of its jump.
#include "scenes/lvl_test_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "art/sounds/sound_bank.h"
#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/input/input_system.h"
#include "engine/input/synthetic_input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "scenes/scene_registry.h"
#include "scenes/test_road.h"
#include "stage/car/car_controller.h"
#include "stage/run/camera_follow.h"
#include "stage/run/level_controller.h"

namespace {

using engine::render::Pixel;

struct Stage {
  explicit Stage(bool autoplay, int turboLevel = 0) {
    engine::render::RenderSystem::Get().UseHeadless(1280, 720);
    Layers::RegisterNames();
    // The stage makes a progress record when there is none; this one has the turbo fitted.
    auto& record = world.CreateGameObject("record").AddComponent<GameDataManager>();
    record.upgradeLevels[0][static_cast<size_t>(GameDataManager::CarUpgrade::Turbo)] = turboLevel;
    scenes::SetAutoplay(autoplay);
    scenes::RegisterAll(world.scenes());
    world.LoadScene("lvl_test");
    world.RunFrames(2);
  }
  CarController& car() { return *CarController::I; }
  engine::testing::HeadlessWorld world;
};

TEST(LvlTest, MidJumpTheCameraZoomsOutOverCarRoadAndSky) {
  Stage s(true);
  ASSERT_TRUE(CarController::I);
  auto* follow = LevelController::I->camerafollow.get();
  ASSERT_NE(follow, nullptr);
  // Off the kicker's lip and at the top of the flight: the middle of the jump.
  bool tookOff = false;
  float widest = 0;
  bool apex = s.world.RunUntil(
      [&] {
        engine::Vec2 p = s.car().transform().position();
        widest = std::max(widest, follow->gameCamera->orthographicSize);
        tookOff = tookOff || (p.x > scenes::TestRoad::kKickerX && !s.car().isGrounded);
        return tookOff && s.car()._rigidbody2D->velocity().y <= 0;
      },
      60 * 40);
  ASSERT_TRUE(apex) << "the car never flew off the kicker; it is at " << s.car().transform().position().x;
  engine::Vec2 car = s.car().transform().position();
  EXPECT_GT(car.y, scenes::TestRoad::Height(car.x) + 1.5f);
  EXPECT_FALSE(s.car().isGrounded);
  EXPECT_FALSE(LevelController::gameLost);
  EXPECT_GT(widest, follow->camOriginalSize + 0.05f);  // zooms out while rising
  auto& rs = engine::render::RenderSystem::Get();
  auto path = s.world.dataDir() / "lvl_test_jump.png";
  rs.RequestScreenshot(path.string());
  s.world.RunFrames(1);
  ASSERT_TRUE(std::filesystem::exists(path));
  if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
    std::filesystem::copy_file(path, std::filesystem::path(keep) / "lvl_test_jump.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  auto& r = rs.renderer();
  auto* cam = engine::render::Camera::main();
  ASSERT_NE(cam, nullptr);
  auto at = [&](engine::Vec2 world) {
    engine::Vec3 p = cam->WorldToScreenPoint(world);
    return r.ReadPixel(static_cast<int>(p.x), 720 - static_cast<int>(p.y));
  };
  Pixel sky = r.ReadPixel(640, 20);
  EXPECT_GT(sky.b, 180);
  EXPECT_GT(sky.b, sky.r + 40);
  // Earth under the road, wherever the road is in view.
  int earth = 0;
  for (float x = car.x - 12; x < car.x + 12; x += 1) {
    engine::Vec3 p = cam->WorldToScreenPoint(engine::Vec2{x, scenes::TestRoad::Height(x) - 1.2f});
    if (p.y < 10 || p.y > 710 || p.x < 10 || p.x > 1270) continue;
    Pixel g = r.ReadPixel(static_cast<int>(p.x), 720 - static_cast<int>(p.y));
    EXPECT_GT(g.r, g.b + 30) << "at x " << x;
    ++earth;
  }
  EXPECT_GT(earth, 3);
  Pixel body = at(car);
  EXPECT_FALSE(body.b > 180 && body.b > body.r + 40) << "sky where the car should be";
}

TEST(LvlTest, TheKeyboardAndAGamepadDriveTheCar) {
  for (bool pad : {false, true}) {
    Stage s(false, 1);
    engine::SyntheticInput input(engine::InputSystem::Get());
    long f = engine::Engine::Current().time().frameCount + 1;
    if (pad) {
      input.Axis(f, engine::GamepadAxis::RightTrigger, 1);
      input.Gamepad(f + 90, engine::GamepadButton::West, true);
      input.Gamepad(f + 120, engine::GamepadButton::West, false);
      input.Gamepad(f + 150, engine::GamepadButton::DpadLeft, true);
    } else {
      input.Key(f, engine::Key::RightArrow, true);
      input.Key(f + 90, engine::Key::Space, true);
      input.Key(f + 120, engine::Key::Space, false);
      input.Key(f + 150, engine::Key::W, true);
    }
    s.world.RunFrames(89);
    EXPECT_EQ(s.car().direction, 1) << pad;
    EXPECT_GT(s.car().Speed(), 3) << pad;
    s.world.RunFrames(10);
    EXPECT_TRUE(s.car().isTurboEnabled) << pad;
    EXPECT_EQ(s.car().direction, 0) << pad;
    s.world.RunFrames(40);
    EXPECT_FALSE(s.car().isTurboEnabled) << pad;
    EXPECT_EQ(s.car().direction, 1) << pad;  // the gas still held drives again
    s.world.RunFrames(30);
    EXPECT_EQ(s.car().torqueDirection, 1) << pad;
  }
}

}  // namespace

namespace {

// The same run twice ends in the same state, bit for bit, whether or not the
// sounds were ever made (a run without a sound device makes none).
TEST(LvlTest, AnAutoplayRunRepeatsExactly) {
  auto run = [] {
    Stage s(true, 3);
    s.world.RunFrames(900);
    engine::Vec2 p = s.car().transform().position();
    return std::array<float, 5>{p.x, p.y, s.car().transform().rotation(), s.car().FuelAmount, s.car().power};
  };
  auto a = run();
  for (const std::string& name : art::sounds::ClipNames()) (void)art::sounds::GetClip(name)->samples();
  auto b = run();
  EXPECT_GT(a[0], 100);  // well on its way
  EXPECT_EQ(a, b);
}

}  // namespace
