// One stage of every theme pictured headless in the middle of a run: each is
// a place of its own. HILLHORDE_KEEP_SHOTS=DIR keeps the pictures.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "tests/stage_rig.h"

namespace stagetest {
namespace {

// Drives one stage per theme for seven seconds, takes a picture and boils it down to two mean
// colours, one for the sky and one for the ground. The means are gathered in a list while the
// stages run one after another, and only then is every pair compared. Pixels are read from the
// renderer while that stage's rig is still alive, right after the frame that made the picture.
struct Look {
  std::string theme;
  /// Mean colours of the sky (upper third) and of the ground (lower third).
  std::array<float, 3> sky{}, ground{};
};

// Samples a grid instead of every pixel: rows 0 to 239 give 20 rows of 80 points, 1600 in all. The
// width of 1280 is the rig's headless screen, and y1 must be above y0 or the division is by zero.
std::array<float, 3> Mean(engine::render::Renderer& r, int y0, int y1) {
  std::array<float, 3> sum{};
  int n = 0;
  for (int y = y0; y < y1; y += 12) {
    for (int x = 0; x < 1280; x += 16, ++n) {
      engine::render::Pixel p = r.ReadPixel(x, y);
      sum[0] += p.r;
      sum[1] += p.g;
      sum[2] += p.b;
    }
  }
  for (float& c : sum) c /= static_cast<float>(n);
  return sum;
}

// Straight-line distance in RGB: differences of 3, 4 and 0 give 5.
float Distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  float d = 0;
  for (int i = 0; i < 3; ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(d);
}

TEST(StageLook, EveryThemeIsADistinctPlaceMidRun) {
  const char* stages[] = {"lvl_1_2", "lvl_4_2", "lvl_7_2", "lvl_9_2", "lvl_12_2", "lvl_15_2"};
  std::vector<Look> looks;
  for (const char* scene : stages) {
    StageRig rig(scene, true, true);
    rig.world.RunFrames(60 * 7);
    // A finished or lost run would picture something other than the drive, so the test stops here.
    ASSERT_EQ(rig.outcome(), StageRig::Outcome::Running) << scene;
    auto& rs = engine::render::RenderSystem::Get();
    auto path = rig.world.dataDir() / (std::string(scene) + ".png");
    rs.RequestScreenshot(path.string());
    // The request is carried out by the next frame, so the file exists only after this one.
    rig.world.RunFrames(1);
    ASSERT_TRUE(std::filesystem::exists(path)) << scene;
    if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
      std::filesystem::copy_file(path, std::filesystem::path(keep) / path.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    auto& r = rs.renderer();
    looks.push_back({scene, Mean(r, 0, 240), Mean(r, 560, 720)});
    // The camera's clear colour shows nowhere: a sky covers the whole view.
    engine::Color clear = rig.world.scene().FindObjectOfType<engine::render::Camera>()->backgroundColor;
    engine::render::Pixel corner = r.ReadPixel(2, 2);
    // Both colours are packed into one 24-bit number. Adding 0.5 rounds the clear colour's floats
    // to bytes: 0.5 becomes 128.
    EXPECT_NE(corner.r * 65536 + corner.g * 256 + corner.b, static_cast<int>(clear.r * 255 + 0.5f) * 65536 +
                                                                static_cast<int>(clear.g * 255 + 0.5f) * 256 +
                                                                static_cast<int>(clear.b * 255 + 0.5f))
        << scene;
  }
  for (size_t i = 0; i < looks.size(); ++i) {
    for (size_t j = i + 1; j < looks.size(); ++j) {
      // Sky and ground add up, so two themes may share a sky if their grounds are more than 40
      // apart.
      float apart = Distance(looks[i].sky, looks[j].sky) + Distance(looks[i].ground, looks[j].ground);
      EXPECT_GT(apart, 40) << looks[i].theme << " and " << looks[j].theme << " look alike";
    }
  }
}

}  // namespace
}  // namespace stagetest
