// The "renderdemo" scene drawn headless: the art kit and the world are where they belong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "scenes/scene_registry.h"

namespace {

using engine::render::Pixel;

// Loads the scene without a window, lets it run, asks for one picture and then reads single pixels
// back from the renderer. Fixed spots stand for the interface kit and the ground; the car's spot
// is worked out through the main camera, so it also checks that camera and world agree. The
// request has to come before the last frame, because that frame does the drawing and the pixels
// read later are its result.
TEST(RenderDemo, HeadlessScreenshotShowsKitAndWorld) {
  engine::testing::HeadlessWorld world;
  auto& rs = engine::render::RenderSystem::Get();
  rs.UseHeadless(1280, 720);
  scenes::RegisterAll(world.scenes());
  world.LoadScene("renderdemo");
  world.RunFrames(58);
  auto path = world.dataDir() / "renderdemo.png";
  rs.RequestScreenshot(path.string());
  world.RunFrames(1);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(rs.framesDrawn(), 1);  // headless draws only what it captures
  if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
    std::filesystem::copy_file(path, std::filesystem::path(keep) / "renderdemo.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  auto& r = rs.renderer();
  // Each channel may be off by up to 39 either way: the coin's green of 0xd0 (208) accepts 169 to
  // 247.
  auto near = [](Pixel p, int r, int g, int b) {
    return std::abs(p.r - r) < 40 && std::abs(p.g - g) < 40 && std::abs(p.b - b) < 40;
  };
  struct Case {
    const char* what;
    int x, y;
    int r, g, b;
  } cases[] = {
      {"light panel", 300, 300, 0xf2, 0xde, 0xb0},
      {"dark panel", 1240, 200, 0x2c, 0x36, 0x70},
      {"green button", 1060, 100, 0x6a, 0xd1, 0x3f},
      {"orange button", 1060, 200, 0xff, 0xb0, 0x20},
      {"blue button", 1060, 300, 0x45, 0xb4, 0xff},
      {"coin icon", 86, 66, 0xff, 0xd0, 0x40},
      {"sky", 640, 40, 0x55, 0xaa, 0xe2},
      {"dirt", 100, 700, 0x70, 0x45, 0x2a},
      {"dirt under the dimmer", 1270, 715, 0x27, 0x18, 0x16},
  };
  for (const Case& c : cases) {
    Pixel p = r.ReadPixel(c.x, c.y);
    EXPECT_TRUE(near(p, c.r, c.g, c.b)) << c.what << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
  }
  // The car's body is red where the camera puts it.
  auto* car = world.scene().Find("car");
  ASSERT_NE(car, nullptr);
  auto* cam = engine::render::Camera::main();
  ASSERT_NE(cam, nullptr);
  engine::Vec3 s = cam->WorldToScreenPoint(car->transform().position());
  // Screen points count y from the bottom, pixel rows from the top, hence the flip: a point at y
  // 200 is read from row 520. The 720 has to match the height given to UseHeadless.
  Pixel body = r.ReadPixel(static_cast<int>(s.x), 720 - static_cast<int>(s.y));
  EXPECT_GT(body.r, 180);
  EXPECT_LT(body.g, 90);
}

}  // namespace
