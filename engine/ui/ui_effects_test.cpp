/*
 * Checks the dissolve by counting pixels of the texture it puts on the image, and the canvas
 * particles by reading the drawn screen. The dissolve tests share a picture cut from the middle of
 * an atlas and a counter of standing and glowing pixels.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/ui/ui_dissolve.h"
#include "engine/ui/ui_particles.h"
#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using test::UiWorld;

// A 64 × 32 picture in the middle of a larger atlas, so the dissolve must cut it out.
render::SpritePtr AtlasPicture() {
  // Texture pixels outside columns 32 to 95 and rows 16 to 47 stay transparent, so a wrong cut
  // would lower the opaque share.
  std::vector<uint8_t> px(128 * 64 * 4, 0);
  for (int y = 16; y < 48; ++y) {
    for (int x = 32; x < 96; ++x) {
      uint8_t* p = &px[static_cast<size_t>(y * 128 + x) * 4];
      p[0] = 40, p[1] = 90, p[2] = 200, p[3] = 255;
    }
  }
  auto tex = render::Texture::Create(128, 64, std::move(px));
  return render::Sprite::Create(tex, Rect{32, 16, 64, 32}, {0.5f, 0.5f}, 100, "panel");
}

// Shares of all pixels, from 0 to 1; the edge pixels are counted in opaque too.
struct Shares {
  float opaque = 0, edge = 0;
};

Shares Count(const Image& img, Color edgeColor) {
  const auto& px = img.sprite->texture->pixels();
  Shares s;
  const size_t n = px.size() / 4;
  for (size_t i = 0; i < n; ++i) {
    if (px[i * 4 + 3] == 0) continue;
    s.opaque += 1;
    // Red alone tells the band from the picture: the default edge colour has 255, the picture 40.
    if (px[i * 4] == static_cast<uint8_t>(std::lround(edgeColor.r * 255))) s.edge += 1;
  }
  s.opaque /= static_cast<float>(n);
  s.edge /= static_cast<float>(n);
  return s;
}

TEST(UiDissolve, FactorIsTheShareStillStanding) {
  UiWorld ui;
  Image& img = ui.Picture("panel", {0, 0}, {64, 32});
  img.sprite = AtlasPicture();
  auto& d = img.gameObject().AddComponent<UiDissolve>();
  struct Case {
    float factor;
    float opaque;
    bool edge;
  };
  // The ends have no band: at 1 the edge width is zero, at 0 every pixel is already gone.
  for (Case c : {Case{1, 1, false}, Case{0.75f, 0.75f, true}, Case{0.5f, 0.5f, true}, Case{0.2f, 0.2f, true},
                 Case{0, 0, false}}) {
    d.factor(c.factor);
    Shares s = Count(img, d.edgeColor);
    // With 64 × 32 pixels the tolerance of 0.03 is about 61 pixels.
    EXPECT_NEAR(s.opaque, c.opaque, 0.03f) << c.factor;
    EXPECT_EQ(s.edge > 0.01f, c.edge) << c.factor;
    EXPECT_LT(s.edge, d.edgeWidth + 0.02f) << c.factor;
  }
  // Going from 0 back to 1 shows that removed pixels get their colours back from the kept copy.
  d.factor(1);
  EXPECT_EQ(img.sprite->texture->width(), 64);
  EXPECT_EQ(img.sprite->texture->pixels()[0], 40) << "whole again: the source's own colours";
  EXPECT_TRUE(img.sprite->texture->streaming());
  // Drawn through the streaming upload, each change of the factor reaching the screen.
  render::Pixel whole = ui.PixelAt(ui.At({0, 0}));
  EXPECT_EQ(whole.b, 200);
  d.factor(0);
  EXPECT_LT(ui.PixelAt(ui.At({0, 0})).b, 10);
}

TEST(UiDissolve, WorksOnlyWhenTheFactorChangesAndFollowsANewPicture) {
  UiWorld ui;
  Image& img = ui.Picture("panel", {0, 0}, {64, 32});
  img.sprite = AtlasPicture();
  auto& d = img.gameObject().AddComponent<UiDissolve>();
  d.factor(0.5f);
  const int after = d.rebuilds();
  d.factor(0.5f);
  // 0.50001 times 512 still rounds to step 256.
  d.factor(0.5f + 1e-5f);  // below one step of the factor
  EXPECT_EQ(d.rebuilds(), after);
  // The same seed dissolves the same way: the noise is the picture's fingerprint.
  auto& again = ui.Picture("again", {0, 100}, {64, 32}).gameObject().AddComponent<UiDissolve>();
  again.gameObject().GetComponent<Image>()->sprite = AtlasPicture();
  again.factor(0.5f);
  for (int i = 0; i < 64; i += 7) EXPECT_EQ(again.NoiseAt(i, i % 32), d.NoiseAt(i, i % 32));
  // A picture put on the image later is cut out anew.
  std::vector<uint8_t> red(16 * 8 * 4, 255);
  img.sprite = render::Sprite::Create(render::Texture::Create(16, 8, red), Rect{0, 0, 16, 8}, {0.5f, 0.5f}, 100, "red");
  // The dissolve notices the new sprite only inside factor(), so the call comes before the checks.
  d.factor(1);
  EXPECT_EQ(img.sprite->texture->width(), 16);
  EXPECT_EQ(d.NoiseAt(20, 0), 0) << "outside the picture";
}

TEST(UiDissolve, NoImageOrPictureIsHarmless) {
  UiWorld ui;
  auto& bare = ui.Box("bare", {0, 0}, {10, 10}).gameObject().AddComponent<UiDissolve>();
  // Without an Image, Prepare gives up before touching a texture; the second object has an Image
  // but no sprite to copy.
  bare.factor(0.3f);
  Image& empty = ui.Picture("empty", {0, 0}, {10, 10});
  auto& d = empty.gameObject().AddComponent<UiDissolve>();
  d.factor(0.3f);
  EXPECT_EQ(d.rebuilds(), 0);
  EXPECT_EQ(empty.sprite, nullptr);
}

TEST(UiParticles, DrawnInTheCanvasOrderNotByTheCameras) {
  UiWorld ui;
  RectTransform& spot = ui.Box("sparks", {-300, 0}, {10, 10});
  auto& particles = spot.gameObject().AddComponent<UiParticles>();
  render::ParticleSystem& ps = particles.system();
  ps.playOnAwake = false;
  ps.rateOverTime = 0;
  // A single particle without speed, large and long-lived, makes a spot to probe.
  ps.startSpeed = {0};
  ps.startLifetime = {10};
  ps.startSize = {120};
  ps.startColor = render::Gradient{Color::FromRGB(0xFF0000)};
  ps.Emit(1);
  Rect bounds;
  EXPECT_FALSE(ps.WorldBounds(bounds)) << "no world camera draws it";
  // A later sibling covers it; a sibling laid before does not.
  ui.Picture("under", {-300, 0}, {200, 200}, Color::FromRGB(0x0000FF)).transform().SetSiblingIndex(0);
  ui.Picture("cover", {-300, 40}, {200, 40}, Color::FromRGB(0x00FF00));
  // Below the green bar, which spans y 20 to 60, the red particle shows over the blue picture.
  render::Pixel mid = ui.PixelAt(ui.At({-300, -20}));
  EXPECT_GT(mid.r, 200);
  EXPECT_LT(mid.b, 60);
  render::Pixel covered = ui.PixelAt(ui.At({-300, 40}));
  EXPECT_GT(covered.g, 200);
  EXPECT_LT(covered.r, 60);
}

}  // namespace
}  // namespace engine::ui
