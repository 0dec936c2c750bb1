// A car is its record: an edit of the record alone changes the car's body,
// wheels and parts on the stage.
#include <gtest/gtest.h>

#include "core/data/car_data.h"
#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/headless_world.h"
#include "scenes/car_prefabs.h"
#include "stage/car/car_controller.h"
#include "stage/car/car_tech.h"
#include "stage/car/gun.h"

namespace {

// Edits a copy of the tow truck's record, builds a car from it and reads the results back from its
// bodies, colliders, mounts and components. The tyre level goes into the progress record before
// the car is set up, and one frame runs before the checks. A second car, built from the bare id,
// then shows what the same fields give without the edit.
TEST(CarRecord, AnEditOfTheRecordAloneReachesTheCarsBodyWheelsAndParts) {
  engine::testing::HeadlessWorld world;
  engine::render::RenderSystem::Get().UseHeadless(320, 180);
  Layers::RegisterNames();
  // Without gravity the car, which has no road here, doesn't fall during the frame it runs.
  engine::Physics2D::gravity({0, 0});
  auto& progress = world.CreateGameObject("record").AddComponent<GameDataManager>();
  GameDataManager::ShowTutorial = false;
  const int id = static_cast<int>(CarId::TowTruck);
  progress.CarID(id);
  progress.upgradeLevels[id][static_cast<size_t>(GameDataManager::CarUpgrade::Tire)] = 2;

  // This is a copy, so CarData::Get(id) still gives the unedited values the plain car is compared
  // with below.
  CarData edited = CarData::Get(id);
  edited.frame.mass = 48;
  edited.frame.wheelMass = 3;
  edited.frame.centerOfMass = {0.5f, 0.2f};
  edited.frame.tyreFriction = 1.4f;
  edited.mounts.gun = {1.5f, 1.9f};
  edited.mounts.gun2.reset();
  edited.quirks.hoverGlow = true;
  edited.quirks.wheatCloud = true;
  // The tyre level picks the entry: level 2, set above, gives 1.2, while level 0 would give 1 and
  // fail the check on the wheels.
  edited.quirks.wheelPictureScales = {1, 1.2f, 1.2f, 1.2f};

  CarController& car = *scenes::BuildCar(edited).GetComponent<CarController>();
  car.SetCar();
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(car._rigidbody2D->mass(), 48);
  EXPECT_EQ(car._rigidbody2D->centerOfMass(), engine::Vec2(0.5f, 0.2f));
  ASSERT_EQ(car.wheelColliders.size(), 3u);
  for (size_t i = 0; i < car.wheelColliders.size(); ++i) {
    EXPECT_FLOAT_EQ(car.wheelRigidbodies[i]->mass(), 3);
    EXPECT_FLOAT_EQ(car.wheelColliders[i]->sharedMaterial().friction, 1.4f);
    EXPECT_FLOAT_EQ(car.wheelSRs[i]->transform().localScale().x, 1.2f) << "tyre level 2's picture scale";
  }
  EXPECT_EQ(car.gun->transform().localPosition(), engine::Vec2(1.5f, 1.9f));
  EXPECT_FALSE(car.gun2);
  EXPECT_TRUE(car.hook) << "the hook stays with its mount";
  EXPECT_TRUE(car.hasHoverWheel);
  EXPECT_EQ(car.hoverFrontWheelIdx, 2);
  EXPECT_NE(car.GetComponent<CarTech_Tractor>(), nullptr);

  // The same car as its file has it, for the difference.
  CarController& plain = *scenes::BuildCar(id).GetComponent<CarController>();
  EXPECT_FLOAT_EQ(plain._rigidbody2D->mass(), CarData::Get(id).frame.mass);
  EXPECT_TRUE(plain.gun2);
  EXPECT_FALSE(plain.hasHoverWheel);
  EXPECT_EQ(plain.GetComponent<CarTech_Tractor>(), nullptr);
  // Gravity is a static setting, so it is put back for tests that run later in the same process.
  engine::Physics2D::ResetSettings();
}

}  // namespace
