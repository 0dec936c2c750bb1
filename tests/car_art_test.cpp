// The cars' pictures against their physics: every car with every add-on shows
// up where it should, and the wheel it shows is the wheel it drives on.
#include "art/cars/car_art.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "stage/car/gun.h"
#include "tests/car_driving_rig.h"

namespace cartest {
namespace {

// Paints all sixteen cars in a grid, first with no upgrades, then with every
// one; HILLHORDE_KEEP_SHOTS names a folder that keeps both pictures.
TEST(CarArt, EveryCarWithEveryAddOnIsDrawnWhereItStands) {
  engine::testing::HeadlessWorld world;
  auto& rs = engine::render::RenderSystem::Get();
  rs.UseHeadless(1600, 900);
  Layers::RegisterNames();
  engine::Physics2D::gravity({0, 0});
  auto& record = world.CreateGameObject("record").AddComponent<GameDataManager>();
  GameDataManager::ShowTutorial = false;
  engine::GameObject& cam = world.CreateGameObject("camera");
  cam.tag = "MainCamera";
  auto& camera = cam.AddComponent<engine::render::Camera>();
  camera.orthographicSize = 14;
  const engine::Color sky = engine::Color::FromRGB(0x8fd3f4);
  camera.backgroundColor = sky;
  std::vector<CarController*> cars;
  for (int id = 0; id < kCars; ++id) {
    engine::GameObject& car = scenes::BuildCar(id);
    car.transform().position({-18.f + (id % 4) * 12.f, 9.f - (id / 4) * 6.5f});
    auto* c = car.GetComponent<CarController>();
    c->_rigidbody2D->simulated(false);
    for (auto& w : c->wheelRigidbodies) w->simulated(false);
    cars.push_back(c);
  }
  auto shoot = [&](const char* name) {
    world.RunFrames(2);
    auto path = world.dataDir() / name;
    rs.RequestScreenshot(path.string());
    world.RunFrames(1);
    ASSERT_TRUE(std::filesystem::exists(path));
    if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS"))
      std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  };
  // Every wheel centre and the middle of every body are drawn, not sky.
  // The picture of each wheel, as set-up scales it, is as big as the wheel's collider.
  auto wheelsFit = [&](int id, int tyreLevel) {
    CarController& c = *cars[static_cast<size_t>(id)];
    for (size_t i = 0; i < c.wheelSRs.size(); ++i) {
      const auto& sr = *c.wheelSRs[i];
      float shown = (sr.sprite->worldSize().x / 2 - 0.06f) * sr.transform().localScale().x;
      float radius = c.wheelColliders[i]->radius();
      EXPECT_NEAR(shown, radius, 0.012f) << "car " << id << " wheel " << i << " tyre level " << tyreLevel;
    }
  };
  auto drawn = [&](engine::Vec2 world) {
    engine::Vec3 s = camera.WorldToScreenPoint(world);
    auto p = rs.renderer().ReadPixel(static_cast<int>(s.x), 900 - static_cast<int>(s.y));
    return std::abs(p.r - sky.r * 255) + std::abs(p.g - sky.g * 255) + std::abs(p.b - sky.b * 255) > 60;
  };
  for (int id = 0; id < kCars; ++id) {
    record.CarID(id);
    cars[static_cast<size_t>(id)]->SetCar();
  }
  shoot("cars_base.png");
  for (int id = 0; id < kCars; ++id) {
    CarController& c = *cars[static_cast<size_t>(id)];
    EXPECT_FALSE(c.turbo->activeSelf()) << id;
    EXPECT_FALSE(c.gun->gameObject().activeSelf()) << id;
    for (auto& w : c.wheelRigidbodies) EXPECT_TRUE(drawn(w->position())) << "wheel of car " << id;
    EXPECT_TRUE(drawn(c.transform().position() + engine::Vec2{0, 0.2f})) << "body of car " << id;
    wheelsFit(id, 0);
  }
  for (int id = 0; id < kCars; ++id) {
    auto& levels = record.upgradeLevels[static_cast<size_t>(id)];
    for (size_t u = 0; u < levels.size(); ++u) levels[u] = record.maxUpdateLevels[u];
    record.CarID(id);
    cars[static_cast<size_t>(id)]->SetCar();
  }
  shoot("cars_full.png");
  for (int id = 0; id < kCars; ++id) {
    CarController& c = *cars[static_cast<size_t>(id)];
    EXPECT_TRUE(c.armors[2]->activeSelf()) << id;
    EXPECT_TRUE(c.turbo->activeSelf()) << id;
    EXPECT_TRUE(c.gun->gameObject().activeSelf()) << id;
    EXPECT_EQ(c.wheelSRs[0]->sprite, art::cars::Pictures(id).wheels[3]) << id;
    EXPECT_TRUE(drawn(c.wheelRigidbodies[0]->position())) << "wheel of car " << id;
    wheelsFit(id, 3);
  }
}

}  // namespace
}  // namespace cartest
