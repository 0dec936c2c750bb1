// A snowy pass: white peaks under a pale sky, pine forests, log cabins and falling snow.
#include "art/themes/paint.h"

namespace art::themes::paint {
namespace {

namespace pal = palette;

constexpr Color kSnow = Color::FromRGB(0xf6fbff), kSnowShade = Color::FromRGB(0xc4d6ea);
constexpr Color kPine = Color::FromRGB(0x2f7a5a), kPineDeep = Color::FromRGB(0x1c5040);
constexpr Color kLog = Color::FromRGB(0x8a5432), kLogDeep = Color::FromRGB(0x5a341c);
constexpr Color kRock = Color::FromRGB(0x7a8aa0), kRockDeep = Color::FromRGB(0x4e5a70);
constexpr Color kWarm = Color::FromRGB(0xffc46b);

void Pine(Canvas& c) {
  Box(c, {88, 330, 24, 50}, 4, Fill(kLogDeep));
  // Tiers start at rows 20, 100, 180 and 260 and are 120 high, so each one covers the last 40 rows
  // of the tier above; drawing from the top down gives that overlap. The last ends on row 380, the
  // picture's bottom.
  for (int tier = 0; tier < 4; ++tier) {
    float top = 20 + 80 * static_cast<float>(tier), half = 36 + 18 * static_cast<float>(tier);
    Poly(c, {{100, top}, {100 + half, top + 120}, {100 - half, top + 120}},
         Fill::Vertical(top, kPine, top + 120, kPineDeep));
    // At its lower edge the cap is 0.45 of the tier's half width, where the tier itself has
    // narrowed to 50/120, about 0.42, so the snow hangs slightly over the sides.
    c.Polygon(std::vector<Vec2>{{100, top + 2}, {100 + half * 0.45f, top + 50}, {100 - half * 0.45f, top + 50}},
              Fill(kSnow));
  }
}

void Cabin(Canvas& c) {
  Box(c, {30, 120, 300, 156}, 4, Fill::Vertical(120, kLog, 276, kLogDeep));
  // The grooves come before the roof, door and windows, which are painted over them.
  for (float y = 140; y < 270; y += 26) c.Line({34, y}, {326, y}, 3, Fill(kLogDeep));
  Poly(c, {{8, 132}, {180, 30}, {352, 132}}, Fill::Vertical(30, kLogDeep, 132, pal::ink));
  Poly(c, {{14, 126}, {180, 24}, {346, 126}, {340, 112}, {180, 44}, {20, 112}}, Fill(kSnow));
  Box(c, {250, 40, 34, 60}, 3, Fill(kRockDeep));
  Box(c, {150, 190, 56, 86}, 3, Fill(kLogDeep));
  Box(c, {62, 160, 56, 50}, 3, Fill(pal::navyDeep));
  Box(c, {240, 160, 56, 50}, 3, Fill(pal::navyDeep));
}

void SnowRock(Canvas& c) {
  Poly(c, {{8, 150}, {40, 60}, {120, 18}, {210, 50}, {252, 150}}, Fill::Vertical(18, kRock, 150, kRockDeep));
  // The cap's upper corners lie 4 rows below the rock's, as in (120, 22) against (120, 18), so the
  // rock's ink outline stays visible above the snow.
  c.Polygon(std::vector<Vec2>{{40, 64}, {120, 22}, {206, 54}, {160, 70}, {110, 52}, {70, 78}}, Fill(kSnow));
}

void Sapling(Canvas& c) {
  Poly(c, {{60, 10}, {112, 100}, {8, 100}}, Fill::Vertical(10, kPine, 100, kPineDeep));
  c.Polygon(std::vector<Vec2>{{60, 12}, {84, 52}, {36, 52}}, Fill(kSnow));
  Box(c, {50, 96, 20, 24}, 3, Fill(kLogDeep));
}

void SnowMound(Canvas& c) {
  // The shared helpers have none for an ellipse, so this calls Inked directly. The ellipse ends on
  // row 70 + 44 = 114, the picture's bottom, so the mound rests flat on the ground line.
  kit::Inked(
      [&](const Fill& f, float g) {
        c.Ellipse({110, 70}, {100, 44}, f, g);
      },
      Fill::Vertical(26, kSnow, 110, kSnowShade), kInk);
}

void PaleSun(Canvas& c) {
  // A radius of 70 around the centre of a 160-pixel picture leaves 10 pixels free, so the halo is
  // not cut off. The disc that follows hides the glow's white core.
  Glow(c, {80, 80}, 70, Color::FromRGB(0xfff4d8));
  c.Circle({80, 80}, 34, Fill(Color::FromRGB(0xfffaf0)));
}

}  // namespace

ThemeSpec SnowPassSpec() {
  ThemeSpec s;
  s.items = {Item("pine", 200, 380, Pine),         Item("cabin", 360, 280, Cabin),
             Item("snowrock", 260, 150, SnowRock), Item("sapling", 120, 120, Sapling),
             Item("mound", 220, 114, SnowMound),   Item("pale_sun", 160, 160, PaleSun, {0.5f, 0.5f}),
             WindowLight("window_warm", kWarm)};
  s.background = Color::FromRGB(0xcfe2f2);
  s.skyTop = Color::FromRGB(0x8fb4da);
  s.skyMiddle = Color::FromRGB(0xcfe2f2);
  s.skyBottom = Color::FromRGB(0xf0f6fb);
  s.celestial = "pale_sun";
  s.celestialOffset = {-6, 4};
  s.cloudBody = Color{1, 1, 1, 0.85f};
  s.cloudShade = Color{0.8f, 0.86f, 0.94f, 0.8f};
  // Each band below uses this tile width, and HillY is asked only about x inside -17 to 17.
  const float w = 34;
  // Jagged peaks far off, their tops white.
  BandSpec far =
      MakeBand(Hills(w, 2.4f, -12, {{2, 1.8f}, {5, 0.9f}, {9, 0.35f}}, 0.6f), kSnow, Color::FromRGB(0x9ab0cc), 0.93f);
  BandSpec mid = MakeBand(Hills(w, 0.4f, -12, {{2, 1.1f}, {5, 0.4f}}, 1.7f), Color::FromRGB(0x6e9a94),
                          Color::FromRGB(0x4e7a7a), 0.8f);
  // At 60 pixels per metre a pine is 3.33 wide, more than the 2.3 step, so neighbours overlap into
  // a forest. The trees run from -15 to 14.9 and reach about 16.7 to each side at most, inside the
  // tile's 17, so the tile's edge cuts none of them.
  for (float x = -15; x < 15; x += 2.3f) mid.pieces.push_back({"", "pine", {x, HillY(mid.outline, x) - 0.2f}});
  mid.tint = Color::FromRGB(0x9cc0c4);
  BandSpec near = MakeBand(Hills(w, -1.3f, -12, {{1, 0.8f}, {3, 0.6f}}, 2.9f), kSnow, kSnowShade, 0.62f);
  // Each x appears twice, as the position and as HillY's argument; change both together or the
  // piece will float or sink.
  near.pieces = {{"", "cabin", {-6, HillY(near.outline, -6) - 0.2f}},
                 {"", "pine", {7, HillY(near.outline, 7) - 0.2f}},
                 {"", "pine", {9.5f, HillY(near.outline, 9.5f) - 0.2f}}};
  near.tint = Color::FromRGB(0xdde8f2);
  s.bands = {far, mid, near};
  s.foreground = {"sapling", "mound"};
  s.terrain.fillTop = Color::FromRGB(0x8c9cb4);
  s.terrain.fillBottom = Color::FromRGB(0x4a5670);
  s.edgeLip = pal::white;
  s.edgeTop = kSnow;
  s.edgeBand = kSnowShade;
  s.edgeShadow = Color::FromRGB(0x3a4660);
  s.weather = Weather::Snow;
  // The key names the scenery object and the second string in each piece names a picture from the
  // items above. The window lights are placed separately from the windows in Cabin, so moving one
  // does not move the other.
  s.scenery = {
      {"pine", {{"", "pine", {0, 0}}, {"", "pine", {1.6f, 0}, 1}}},
      {"cabin",
       {{"", "cabin", {0, 0}},
        {"light", "window_warm", {-1.6f, 1.95f}, 1},
        {"light", "window_warm", {1.4f, 1.95f}, 1}}},
      {"snowrock", {{"", "snowrock", {0, 0}}}},
  };
  return s;
}

}  // namespace art::themes::paint
