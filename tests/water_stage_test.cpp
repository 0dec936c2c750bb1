// The stages' pools as the bot drives through them: the surface wakes as the
// car nears, the car wades in and out, and the stage is still finished.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/render/water_surface.h"
#include "stage_rig.h"
#include "world/obstacles/mine.h"
#include "world/obstacles/water.h"

namespace {

using stagetest::StageRig;

std::vector<Mine*> Mines(StageRig& rig) {
  std::vector<Mine*> mines;
  rig.world.scene().FindObjectsOfType(mines);
  return mines;
}

TEST(WaterStage, TheBotWadesThroughThePoolAndFinishes) {
  StageRig rig("lvl_4_3", true, true);
  rig.world.RunFrames(1);
  // The pool's sea mine throws the car clear over the water; this drive is about the water.
  for (auto* mine : Mines(rig)) mine->gameObject().SetActive(false);
  auto* zone = rig.world.scene().FindObjectOfType<WaterCarCollider>(true);
  ASSERT_NE(zone, nullptr);
  auto* surface = zone->gameObject().GetComponentInParent<engine::render::WaterSurface2D>();
  ASSERT_NE(surface, nullptr);
  float left = surface->transform().position().x - surface->width / 2;
  float right = left + surface->width;
  EXPECT_FALSE(surface->gameObject().activeInHierarchy()) << "off while the car is far away";
  ASSERT_TRUE(rig.world.RunUntil([&] { return rig.car() && rig.car()->isInWater; }, 120 * 60));
  EXPECT_TRUE(surface->gameObject().activeInHierarchy());
  float entry = rig.car()->transform().position().x;
  EXPECT_TRUE(entry > left - 4 && entry < right) << entry;
  rig.world.RunFrames(20);
  EXPECT_GT(surface->MaxHeight(), 0.01f) << "the car's entry rippled the water";
  ASSERT_TRUE(std::filesystem::exists(rig.Shot("water_splash.png")));
  ASSERT_TRUE(rig.world.RunUntil([&] { return !rig.car()->isInWater; }, 60 * 60));
  EXPECT_GT(rig.car()->transform().position().x, right - 2);
  EXPECT_EQ(rig.Drive(240), StageRig::Outcome::Finished);
}

// A car that meets the pool's mine is thrown, yet lands on the road and crosses
// the finish line: the run is closed.
TEST(WaterStage, TheCarThrownByThePoolsMineStillFinishes) {
  StageRig rig("lvl_4_3", true);
  rig.world.RunFrames(1);
  std::vector<Mine*> mines = Mines(rig);
  ASSERT_EQ(mines.size(), 1u);
  ASSERT_TRUE(rig.world.RunUntil([&] { return mines[0]->isDestroyed; }, 120 * 60)) << "the bot meets the mine";
  EXPECT_EQ(rig.Drive(240), StageRig::Outcome::Finished);
}

}  // namespace
