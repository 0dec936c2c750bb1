/*
 * Tests the sprite collection's picks and the backdrop's scaling, the latter once with an explicit
 * camera and screen size and once through the shared stage camera. The fixture supplies a new
 * world for each test and plain sprites made in memory, whose sizes are chosen so that the
 * expected scales can be worked out by hand.
 */
#include "core/ui/sprite_helpers.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/testing/headless_world.h"

namespace {

using engine::render::Sprite;

class SpriteFixture : public ::testing::Test {
 protected:
  // Each pixel takes four bytes, all set to 255. At 100 pixels to a world unit, a 400 by 200
  // sprite measures 4 by 2.
  engine::render::SpritePtr MakeSprite(int w, int h, const char* name) {
    auto tex = engine::render::Texture::Create(w, h, std::vector<uint8_t>(w * h * 4, 255));
    return Sprite::Create(tex, name, 100);
  }
  engine::testing::HeadlessWorld world;
};

TEST_F(SpriteFixture, CollectionsHandOutInOrderOrAtRandom) {
  auto& c = world.CreateGameObject("c").AddComponent<SpriteCollection>();
  EXPECT_EQ(c.GetSprite(), nullptr);
  auto a = MakeSprite(1, 1, "a"), b = MakeSprite(1, 1, "b");
  c.sprites = {a};
  EXPECT_EQ(c.GetRandomSprite(), a);
  EXPECT_EQ(c.GetInOrderSprite(), a);
  // With a single sprite the index wraps onto itself, (0 + 1) % 1 = 0, so the same picture comes
  // again.
  EXPECT_EQ(c.GetInOrderSprite(), a);
  c.sprites = {a, b};
  c.keepTheOrder = true;
  // Starting on the last index puts the wrap into the second call: b at 1, then (1 + 1) % 2 = 0
  // gives a.
  c.currentIndex = 1;
  EXPECT_EQ(c.GetSprite(), b);
  EXPECT_EQ(c.GetSprite(), a);  // after the last, the first
  c.keepTheOrder = false;
  std::map<const Sprite*, int> seen;
  // With even odds, the chance that 200 draws miss one of the two sprites is 2 in 2^200, so the
  // count below does not depend on luck in practice.
  for (int i = 0; i < 200; ++i) seen[c.GetSprite().get()]++;
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SpriteFixture, StretchFillsTheViewAsAsked) {
  auto& camObj = world.CreateGameObject("cam");
  auto& cam = camObj.AddComponent<engine::render::Camera>();
  cam.orthographicSize = 5;  // a view 10 high, 20 wide on a 2:1 screen
  auto& obj = world.CreateGameObject("backdrop");
  auto& sr = obj.AddComponent<engine::render::SpriteRenderer>();
  sr.sprite = MakeSprite(400, 200, "band");  // 4 × 2 world units
  auto& s = obj.AddComponent<AutoStretchSprite>();
  s.spriteRenderer = sr;
  struct Case {
    AutoStretchSprite::FillMode mode;
    bool aspect;
    engine::Vec2 start, want;
  };
  using M = AutoStretchSprite::FillMode;
  // The view is 20 by 10 and the sprite 4 by 2, so filling either axis means a scale of 5. Without
  // the aspect, an axis the mode leaves out keeps its start value, as the 3 in {1, 3} to {5, 3}.
  // With it, that axis follows: {1, 2} filled along y gives 5 * 1 / 2 = 2.5 for x.
  const Case cases[] = {
      {M::fillAll, false, {1, 1}, {5, 5}},
      {M::fillX, false, {1, 3}, {5, 3}},
      {M::fillY, false, {2, 1}, {2, 5}},
      {M::fillAll, true, {2, 3}, {2, 3}},
      {M::fillX, true, {1, 1}, {5, 5}},
      {M::fillY, true, {2, 2}, {5, 5}},
      // Preserving the aspect keeps the 2:1 of the scale, and a flat scale stays flat.
      {M::fillX, true, {2, 1}, {5, 2.5f}},
      {M::fillY, true, {1, 2}, {2.5f, 5}},
      {M::fillX, true, {0, 1}, {0, 1}},
  };
  for (const Case& c : cases) {
    // Resize starts from the current scale, so each case sets its own; otherwise the result of the
    // case before would carry over.
    obj.transform().localScale(c.start);
    s.fillMode = c.mode;
    s.preserveAspect = c.aspect;
    s.Resize(cam, 1280, 640);
    EXPECT_NEAR(obj.transform().localScale().x, c.want.x, 1e-4) << static_cast<int>(c.mode) << c.aspect;
    EXPECT_NEAR(obj.transform().localScale().y, c.want.y, 1e-4) << static_cast<int>(c.mode) << c.aspect;
  }
}

// The backdrops stretch to the stage's camera, which the stage hands down.
TEST_F(SpriteFixture, ResizeStretchesToTheStagesCameraOnTheScreen) {
  // Resize without arguments reads the screen's size, so the 2:1 screen has to be set up first.
  engine::render::RenderSystem::Get().UseHeadless(1280, 640);
  auto& obj = world.CreateGameObject("backdrop");
  auto& sr = obj.AddComponent<engine::render::SpriteRenderer>();
  sr.sprite = MakeSprite(400, 200, "band");  // 4 × 2 world units
  auto& s = obj.AddComponent<AutoStretchSprite>();
  s.spriteRenderer = sr;
  // This call must come before stageCamera is assigned below, since it checks that an empty
  // reference leaves the scale alone.
  s.Resize();
  EXPECT_EQ(obj.transform().localScale(), engine::Vec2(1, 1)) << "no stage, no camera: unchanged";
  auto& cam = world.CreateGameObject("cam").AddComponent<engine::render::Camera>();
  cam.orthographicSize = 5;  // 10 high, 20 wide on the 2:1 screen
  // The reference is static and belongs to no single backdrop, so the existing component picks up
  // the camera at its next Resize.
  AutoStretchSprite::stageCamera = cam;
  s.Resize();
  EXPECT_NEAR(obj.transform().localScale().x, 5, 1e-4);
  EXPECT_NEAR(obj.transform().localScale().y, 5, 1e-4);
}

}  // namespace
