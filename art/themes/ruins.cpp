// A ruined city at night in the rain: broken towers with a few lit windows, street lamps and fires.
#include <cmath>

#include "art/themes/paint.h"

namespace art::themes::paint {
namespace {

namespace pal = palette;

constexpr Color kConcrete = Color::FromRGB(0x5a5e6e), kConcreteDeep = Color::FromRGB(0x34384a);
constexpr Color kAsphalt = Color::FromRGB(0x4a4c56), kAsphaltDeep = Color::FromRGB(0x24262e);
constexpr Color kLampLight = Color::FromRGB(0xffe08a);
constexpr Color kWindowDark = Color::FromRGB(0x1a1e2e);

// A tower with its top broken off and a grid of dark windows.
void Ruin(Canvas& c) {
  Poly(c, {{40, 516}, {40, 80}, {110, 40}, {150, 90}, {200, 20}, {250, 70}, {300, 50}, {300, 516}},
       Fill::Vertical(20, kConcrete, 516, kConcreteDeep));
  for (float y = 110; y < 490; y += 62) {
    for (float x = 64; x < 280; x += 56) {
      // Stepping x by 56 adds 168, a multiple of 7, so a whole row is drawn or left blank
      // together. Rows 110 and 172 leave remainders 1 and 0 and stay blank under the broken top;
      // row 234 leaves 6 and is drawn, as are the rows below it.
      bool broken = std::fmod(x * 3 + y, 7.f) < 1.5f;
      if (!broken) c.RoundedRect({x, y, 30, 36}, 2, Fill(kWindowDark));
    }
  }
  Stick(c, {200, 20}, {230, -10}, 5, Fill(pal::steelDeep));
  Stick(c, {110, 40}, {90, 10}, 5, Fill(pal::steelDeep));
}

void StreetLamp(Canvas& c) {
  Stick(c, {40, 416}, {40, 40}, 12, Fill(kAsphaltDeep));
  Stick(c, {40, 44}, {90, 30}, 10, Fill(kAsphaltDeep));
  Box(c, {72, 26, 40, 18}, 6, Fill(kAsphalt));
}

// The glow sits on row 12 of 124. A pivot counts from the bottom, so the spec gives this picture 1
// - 12/124, which puts the pivot on the glow's centre: placing the picture places the light
// source, and the cone hangs below.
void LampLight(Canvas& c) {
  c.Polygon(std::vector<Vec2>{{56, 8}, {76, 8}, {128, 120}, {4, 120}},
            Fill::Vertical(8, kLampLight.WithAlpha(0.5f), 120, kLampLight.WithAlpha(0)));
  Glow(c, {66, 12}, 20, kLampLight);
}

void FireBarrel(Canvas& c) {
  Box(c, {14, 30, 72, 90}, 8, Fill::Vertical(30, Color::FromRGB(0x8a4a2a), 120, Color::FromRGB(0x4a2414)));
  c.Line({18, 60}, {82, 60}, 5, Fill(Color::FromRGB(0x3a1a0e)));
  c.Line({18, 92}, {82, 92}, 5, Fill(Color::FromRGB(0x3a1a0e)));
}

void Fire(Canvas& c, float w, float h) {
  // One closed loop from the bottom centre: up the left side to the first tip, through the notch
  // to the second, and down the right side. Each curve starts where the one before ended, so a
  // joint must be changed in both calls. At 80 by 110 the tips lie at (28, 4) and (56, 2).
  std::vector<Vec2> outer{{w / 2, h - 2}};
  AppendBezier(outer, {w / 2, h - 2}, {2, h - 6}, {10, h * 0.45f}, {w * 0.35f, 4});
  AppendBezier(outer, {w * 0.35f, 4}, {w * 0.5f, h * 0.3f}, {w * 0.75f, h * 0.1f}, {w * 0.7f, 2});
  AppendBezier(outer, {w * 0.7f, 2}, {w - 2, h * 0.4f}, {w - 4, h - 8}, {w / 2, h - 2});
  c.Polygon(outer, Fill::Vertical(4, pal::gold, h, pal::redDeep));
  c.Ellipse({w / 2, h * 0.72f}, {w * 0.22f, h * 0.22f}, Fill(Color::FromRGB(0xfff0a0)));
}

void Ember(Canvas& c) {
  for (Vec2 p : {Vec2{12, 40}, Vec2{30, 14}, Vec2{42, 34}}) c.Circle(p, 3.5f, Fill(pal::orange));
}

void Wreck(Canvas& c) {
  Poly(c, {{10, 130}, {20, 80}, {90, 70}, {130, 30}, {250, 30}, {300, 76}, {350, 86}, {352, 130}},
       Fill::Vertical(30, Color::FromRGB(0x6a4a3a), 130, Color::FromRGB(0x3a2418)));
  Poly(c, {{140, 40}, {240, 40}, {276, 74}, {120, 74}}, Fill(kWindowDark));
  // The wheels come after the body to cover its lower edge, and reach row 150 of the picture's
  // 152.
  for (float x : {80.f, 280.f}) Disc(c, {x, 128}, 22, Fill(kAsphaltDeep));
}

void Rubble(Canvas& c) {
  Poly(c, {{6, 106}, {40, 44}, {90, 62}, {120, 20}, {170, 50}, {220, 36}, {254, 106}},
       Fill::Vertical(20, kConcrete, 106, kConcreteDeep));
  Stick(c, {100, 60}, {60, 0}, 5, Fill(Color::FromRGB(0x8a5a3a)));
}

void BrokenFence(Canvas& c) {
  for (float x = 14; x < 240; x += 30) {
    float top = 10 + std::fmod(x * 11, 30.f);
    Stick(c, {x, 100}, {x + 4, top}, 6, Fill(kAsphaltDeep));
  }
  Stick(c, {10, 40}, {240, 56}, 4, Fill(kAsphaltDeep));
}

void Moon(Canvas& c) {
  Glow(c, {80, 80}, 60, Color::FromRGB(0xb8c8ff));
  c.Circle({80, 80}, 32, Fill(Color::FromRGB(0xe8eeff)));
  // The crescent is not cut out: an opaque disc, close to the sky's middle colour, covers part of
  // the bright one. A change of sky colour needs a matching change here.
  c.Circle({92, 72}, 28, Fill(Color::FromRGB(0x1a2040)));
}

}  // namespace

ThemeSpec RuinsSpec() {
  ThemeSpec s;
  // The celestial, band, foreground and scenery entries below refer to these pictures by name, so
  // a rename must be made in both places. The sizes passed to Fire must equal those of its item,
  // or the flame would be cut off or leave a margin.
  s.items = {Item("ruin", 340, 520, Ruin),
             Item("streetlamp", 130, 420, StreetLamp),
             Item("lamplight", 132, 124, LampLight, {0.5f, 1 - 12.f / 124}),
             Item("firebarrel", 100, 122, FireBarrel),
             Item("fire_slow", 80, 110, [](Canvas& c) { Fire(c, 80, 110); }),
             Item("fire_fast", 96, 150, [](Canvas& c) { Fire(c, 96, 150); }),
             Item("ember", 54, 50, Ember, {0.5f, 0.5f}),
             Item("wreck", 360, 152, Wreck),
             Item("rubble", 260, 110, Rubble),
             Item("brokenfence", 250, 104, BrokenFence),
             Item("night_moon", 160, 160, Moon, {0.5f, 0.5f}),
             WindowLight("window_warm", Color::FromRGB(0xffc060))};
  s.background = Color::FromRGB(0x141a30);
  s.skyTop = Color::FromRGB(0x080c1c);
  s.skyMiddle = Color::FromRGB(0x1a2240);
  s.skyBottom = Color::FromRGB(0x3a3456);
  s.celestial = "night_moon";
  s.celestialOffset = {-7, 4.6f};
  s.cloudBody = Color{0.3f, 0.32f, 0.42f, 0.85f};
  s.cloudShade = Color{0.18f, 0.2f, 0.28f, 0.85f};
  s.cloudsOffsetY = 5.5f;
  // The skyline and the hills share this width, so the three bands repeat over the same distance.
  const float w = 34;
  // A skyline: a few blocks as the band's outline, squared off.
  std::vector<Vec2> skyline{{-w / 2, -12}};
  // Blocks are 1.6 to 3.4 wide and 1.2 to 4.6 high, picked by fmod from the index, so the skyline
  // is the same in each run. The second block, for example, is 2.97 wide and 3.91 high. The last
  // is clipped to w / 2, which also ends the loop.
  float x = -w / 2;
  for (int i = 0; x < w / 2; ++i) {
    float width = 1.6f + std::fmod(static_cast<float>(i) * 1.37f, 1.8f);
    float top = 1.2f + std::fmod(static_cast<float>(i) * 2.71f, 3.4f);
    float right = std::min(w / 2, x + width);
    skyline.push_back({x, top});
    skyline.push_back({right, top});
    x = right;
  }
  skyline.push_back({w / 2, -12});
  BandSpec far = MakeBand(skyline, Color::FromRGB(0x2a3050), Color::FromRGB(0x1e2238), 0.93f);
  // HillY does not suit this outline, which starts at a bottom corner and has vertical walls, so
  // the windows work out their own heights.
  for (float wx = -16; wx < 16; wx += 1.3f) {
    if (std::fmod(wx * 7.3f, 3.f) < 1.2f)
      far.pieces.push_back({"", "window_warm", {wx, 0.4f + std::fmod(wx * 5.1f, 1.6f)}, -2});
  }
  far.tint = Color{1, 0.85f, 0.6f, 0.8f};
  BandSpec mid = MakeBand(Hills(w, -0.5f, -12, {{2, 0.5f}, {7, 0.2f}}, 1.2f), Color::FromRGB(0x30344a),
                          Color::FromRGB(0x22263a), 0.78f);
  // HillY must read the outline of the band the piece stands on. The extra 0.3 sinks the flat
  // base, so no gap opens on a slope.
  for (float px : {-13.f, -4.f, 7.f}) mid.pieces.push_back({"", "ruin", {px, HillY(mid.outline, px) - 0.3f}});
  mid.tint = Color::FromRGB(0x5a6078);
  BandSpec near = MakeBand(Hills(w, -2.0f, -12, {{1, 0.4f}, {5, 0.25f}}, 2.8f), Color::FromRGB(0x3a3c4a),
                           Color::FromRGB(0x26282e), 0.6f);
  near.pieces = {{"", "wreck", {-6, HillY(near.outline, -6) - 0.2f}},
                 {"", "rubble", {6, HillY(near.outline, 6) - 0.2f}}};
  near.tint = Color::FromRGB(0x8a8ca0);
  // The bands are copied here, so their pieces and tints must be set before this line.
  s.bands = {far, mid, near};
  s.foreground = {"rubble", "brokenfence"};
  s.terrain.fillTop = Color::FromRGB(0x4a4a52);
  s.terrain.fillBottom = Color::FromRGB(0x1e1e24);
  s.edgeLip = Color::FromRGB(0x9a9aa6);
  s.edgeTop = kAsphalt;
  s.edgeBand = kAsphaltDeep;
  s.edgeShadow = Color::FromRGB(0x101014);
  s.weather = Weather::Rain;
  // Offsets are in metres from the picture's bottom centre. The light at (-1.55, 4.35) is 93
  // pixels left of column 170 and 261 above row 520, at (77, 259), inside the window that starts
  // at (64, 234). The flames start at 1.45 and 1.4, just under the barrel's rim at 92 / 60 = 1.53,
  // so they seem to rise from inside.
  s.scenery = {
      {"ruin",
       {{"", "ruin", {0, 0}},
        {"light", "window_warm", {-1.55f, 4.35f}, 1},
        {"light", "window_warm", {0.31f, 3.32f}, 1},
        {"light", "window_warm", {1.25f, 6.4f}, 1}}},
      {"streetlamp", {{"", "streetlamp", {0, 0}}, {"light", "lamplight", {0.95f, 6.65f}, 1}}},
      {"firebarrel",
       {{"", "firebarrel", {0, 0}},
        {"flame_slow", "fire_slow", {0, 1.45f}, 1},
        {"flame_fast", "fire_fast", {0, 1.4f}, 1},
        {"spark", "ember", {0.2f, 3.2f}, 2}}},
      {"wreck", {{"", "wreck", {0, 0}}}},
  };
  return s;
}

}  // namespace art::themes::paint
