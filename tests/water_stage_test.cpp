// The stages' pools as the bot drives through them: the surface wakes as the
// car nears, the car wades in and out, and the stage is still finished.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/render_system.h"
#include "engine/render/water_surface.h"
#include "stage_rig.h"
#include "world/obstacles/water.h"

namespace {

using stagetest::StageRig;

void KeepShot(StageRig& rig, const std::string& name) {
  auto path = rig.world.dataDir() / name;
  engine::render::RenderSystem::Get().RequestScreenshot(path.string());
  rig.world.RunFrames(1);
  ASSERT_TRUE(std::filesystem::exists(path));
  if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS"))
    std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);
}

TEST(WaterStage, TheBotWadesThroughThePoolAndFinishes) {
  StageRig rig("lvl_4_3", true, true);
  rig.world.RunFrames(1);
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
  KeepShot(rig, "water_splash.png");
  ASSERT_TRUE(rig.world.RunUntil([&] { return !rig.car()->isInWater; }, 60 * 60));
  EXPECT_GT(rig.car()->transform().position().x, right - 2);
  EXPECT_EQ(rig.Drive(240), StageRig::Outcome::Finished);
}

}  // namespace
