/*
 * Paints a landscape from back to front: sky, then stars and moon or sun and clouds, then three
 * ridges of hills, each covering the foot of the one before. The time of day picks the colours and
 * what hangs in the sky, while the hills keep the same shape. The painting function can be called
 * directly or wrapped in a recipe that runs it later.
 */
#include "art/backdrops.h"

#include <cmath>
#include <vector>

#include "art/palette.h"

namespace art {
namespace {

namespace pal = palette;
constexpr int W = kBackdropWidth, H = kBackdropHeight;

// At t = 0 the result is a, at t = 1 it is b. Alpha is set to 1 whatever the inputs have, so mixed
// hills are opaque.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

void Hills(Canvas& c, float base, float amplitude, float wavelength, float phase, const Fill& fill) {
  std::vector<Vec2> pts;
  for (float x = -8; x <= W + 8; x += 6) {
    // The second, shorter wave keeps the ridge from looking regular. The height stays within 1.35
    // amplitudes of base: 330 and 26 give 295 to 365.
    float y = base + amplitude * std::sin(x / wavelength + phase) + amplitude * 0.35f * std::sin(x / wavelength * 2.7f);
    pts.push_back({x, y});
  }
  // Closes the shape beyond the picture's lower corners, so no side or bottom edge shows.
  pts.push_back({W + 8.f, H + 8.f});
  pts.push_back({-8, H + 8.f});
  c.Polygon(pts, fill);
}

}  // namespace

void DrawBackdrop(Canvas& c, BackdropTime time) {
  const bool dusk = time == BackdropTime::Dusk;
  Color skyTop = dusk ? pal::navyDeep : pal::skyDeep;
  Color skyLow = dusk ? pal::purple : pal::sky;
  c.RoundedRect({0, 0, W, H}, 0, Fill::Vertical(0, skyTop, H * 0.7f, skyLow));
  if (dusk) {
    for (int i = 0; i < 24; ++i) {
      // Scattered without a random generator, so each painting is alike: star 3 lands at 1191 mod
      // 960 = 231 and 393 mod 243 = 150.
      float x = std::fmod(i * 397.f, W), y = std::fmod(i * 131.f, H * 0.45f);
      c.Circle({x, y}, 1.5f + (i % 3), Fill(pal::white.WithAlpha(0.7f)));
    }
    // A crescent: the moon, then a disc of the same sky over most of it.
    c.Circle({720, 150}, 46, Fill(pal::cream));
    // Needs the very gradient of the sky above, or the disc would show against it.
    c.Circle({738, 140}, 40, Fill::Vertical(0, skyTop, H * 0.7f, skyLow));
  } else {
    c.Circle({200, 120}, 60, Fill(pal::gold.WithAlpha(0.9f)));
    for (Vec2 cloud : {Vec2{620, 110}, Vec2{820, 180}, Vec2{380, 200}}) {
      for (Vec2 puff : {Vec2{-40, 8}, Vec2{0, 0}, Vec2{42, 10}}) c.Circle(cloud + puff, 34, Fill(pal::white));
    }
  }
  Color far = dusk ? Mix(pal::purpleDeep, pal::navyDeep, 0.4f) : Mix(pal::grassDeep, pal::sky, 0.45f);
  Color mid = dusk ? Mix(pal::grassDeep, pal::navyDeep, 0.6f) : pal::grassDeep;
  Color nearTop = dusk ? Mix(pal::grass, pal::navyDeep, 0.55f) : pal::grass;
  Color nearLow = dusk ? Mix(pal::grassDeep, pal::navyDeep, 0.7f) : pal::grassDeep;
  Hills(c, 330, 26, 120, 0.4f, Fill(far));
  Hills(c, 390, 30, 90, 2.1f, Fill(mid));
  // The gradient starts at 420, just above the highest the near ridge can reach, 455 - 32.4.
  Hills(c, 455, 24, 150, 4.0f, Fill::Vertical(420, nearTop, H, nearLow));
}

PictureRecipe BackdropPicture(BackdropTime time) {
  // Captures time by value, as the recipe outlives this call.
  return {time == BackdropTime::Day ? "backdrop_day" : "backdrop_dusk", W, H,
          [time](Canvas& c) { DrawBackdrop(c, time); }};
}

// Each screen paints only the one it shows.
engine::render::SpritePtr LoadingBackdrop(BackdropTime time) { return KeptPicture(BackdropPicture(time)); }

}  // namespace art
