/*
 * Tests the logo by sampling single pixels of its texture instead of comparing it with a stored
 * picture, so small changes to the drawing pass while sun, grass, title and the empty corner stay
 * in place.
 */
#include "art/logo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/png.h"

namespace art {
namespace {

// Four bytes a pixel, rows packed without gaps; x and y must lie inside the texture.
Color PixelAt(const engine::render::Texture& t, int x, int y) {
  const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
  return Color{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

TEST(ArtLogo, SunHillsAndTitleOnATransparentGround) {
  auto logo = Logo();
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo, Logo());  // drawn once
  const auto& tex = *logo->texture;
  ASSERT_EQ(tex.width(), kLogoWidth);
  ASSERT_EQ(tex.height(), kLogoHeight);
  EXPECT_EQ(PixelAt(tex, 4, 4).a, 0) << "corners stay clear for any background";
  Color sky = PixelAt(tex, 512, 120);  // the sun's upper disc: warm
  EXPECT_GT(sky.r, 0.9f);
  EXPECT_GT(sky.g, 0.6f);
  EXPECT_LT(sky.b, 0.5f);
  Color grass = PixelAt(tex, 310, 335);
  EXPECT_GT(grass.g, grass.r);
  EXPECT_GT(grass.g, grass.b);
  // The title's ink reaches well across the lower half.
  int inked = 0;
  // Samples 1024 / 4 = 256 columns of row 560, of which more than 256 / 3 = 85 must be nearly
  // opaque.
  for (int x = 0; x < kLogoWidth; x += 4) inked += PixelAt(tex, x, 560).a > 0.9f ? 1 : 0;
  EXPECT_GT(inked, kLogoWidth / 4 / 3);
  if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
    engine::render::WritePng((std::filesystem::path(keep) / "logo.png").string(), tex.width(), tex.height(),
                             tex.pixels().data());
  }
}

}  // namespace
}  // namespace art
