/*
 * Checks nine-slice drawing by reading back pixels of a stretched ring, and checks the texture
 * coordinates and world size of a sprite that covers only part of its texture.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"

namespace engine::render {
namespace {

// 4×4: a red ring one pixel wide around green.
std::shared_ptr<Texture> Ring() {
  std::vector<uint8_t> px;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      bool edge = x == 0 || y == 0 || x == 3 || y == 3;
      px.insert(px.end(), {uint8_t(edge ? 255 : 0), uint8_t(edge ? 0 : 255), 0, 255});
    }
  }
  return Texture::Create(4, 4, px, TextureFilter::Nearest);
}

TEST(Sprite, SlicedKeepsBordersAndStretchesTheMiddle) {
  auto r = Renderer::CreateHeadless(64, 32);
  auto s = Sprite::Create(Ring(), "ring");
  s->border = {1, 1, 1, 1};
  r->BeginFrame();
  // Scale 2 turns each one-pixel border into two output pixels, so x = 38 is red and x = 36 green.
  // Plain stretching would make the side borders 10 pixels wide and turn (3, 10) red.
  DrawSlicedSprite(*r, *s, {0, 0, 40, 20}, Color::white(), 2);
  struct Case {
    int x, y;
    bool red;
  } cases[] = {{0, 0, true},    {1, 10, true},  {3, 10, false}, {20, 1, true}, {20, 10, false},
               {36, 10, false}, {38, 10, true}, {20, 18, true}, {39, 19, true}};
  for (auto& c : cases) {
    Pixel p = r->ReadPixel(c.x, c.y);
    EXPECT_EQ(p.r, c.red ? 255 : 0) << c.x << "," << c.y;
    EXPECT_EQ(p.g, c.red ? 0 : 255) << c.x << "," << c.y;
  }
  EXPECT_EQ(r->ReadPixel(45, 10).r, 0);  // nothing outside
}

TEST(Sprite, RegionUvAndWorldSize) {
  // On the 4 × 4 texture, x = 1 gives u = 0.25 and y = 2 gives v = 0.5; at 2 pixels per unit the 2
  // × 1 region measures 1 × 0.5.
  auto s = Sprite::Create(Ring(), Rect{1, 2, 2, 1}, {0, 0}, 2);
  EXPECT_EQ(s->uv(), (Rect{0.25f, 0.5f, 0.5f, 0.25f}));
  EXPECT_EQ(s->worldSize(), (Vec2{1, 0.5f}));
}

}  // namespace
}  // namespace engine::render
