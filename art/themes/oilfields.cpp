// Oil fields: a hot desert afternoon, mesas and dunes, nodding pumpjacks and flare pipes.
#include <cmath>

#include "art/themes/paint.h"

namespace art::themes::paint {
namespace {

namespace pal = palette;

// Paints desert plants, rocks and oil machinery, and puts them together with a hot sky, tinted
// clouds, three hill bands and scenery groups as a ThemeSpec. Machines are split into separate
// pictures where a part has to be placed or turned by itself, such as the pump's base and beam or
// the flare's pipe and flames; the scenery list joins them again by offsets. The painters keep no
// state and use pixels with y downward, while offsets and pivots count upward.
constexpr Color kSand = Color::FromRGB(0xf0cf86), kSandDeep = Color::FromRGB(0xc99a52);
constexpr Color kRust = Color::FromRGB(0xb8582e), kRustDeep = Color::FromRGB(0x7c3418);
constexpr Color kIron = Color::FromRGB(0x4a4a58), kIronDeep = Color::FromRGB(0x2c2c38);
constexpr Color kCactus = Color::FromRGB(0x6aa84a), kCactusDeep = Color::FromRGB(0x3f7a32);
constexpr Color kLamp = Color::FromRGB(0xff6a3a);

// The pumpjack without its beam: the samson post, the gear box and the wellhead.
void PumpBase(Canvas& c) {
  // The base plate's top, y 236, is the floor for the rest: post, brace, gear box and wellhead all
  // end there. Moving the plate means moving them too.
  Box(c, {20, 236, 320, 20}, 4, Fill(kIronDeep));
  Poly(c, {{150, 236}, {176, 60}, {196, 60}, {222, 236}}, Fill::Vertical(60, kIron, 236, kIronDeep));
  Stick(c, {120, 236}, {182, 70}, 10, Fill(kIron));
  Box(c, {240, 176, 70, 60}, 8, Fill::Vertical(176, pal::orange, 236, pal::orangeDeep));
  Disc(c, {275, 190}, 22, Fill(kIronDeep));
  Box(c, {40, 200, 26, 36}, 3, Fill(kIron));
}

// The walking beam with its horse head, pivoting at its middle (the picture's centre).
void PumpBeam(Canvas& c) {
  Box(c, {40, 34, 330, 22}, 5, Fill::Vertical(34, pal::orange, 56, pal::orangeDeep));
  PolyV(c, {{20, 20}, {54, 22}, {60, 74}, {34, 96}, {20, 70}}, Fill::Vertical(20, pal::orange, 96, pal::orangeDeep));
  Stick(c, {30, 92}, {30, 128}, 5, Fill(kIronDeep));
  // The bearing's centre (210, 46) is also the pivot given in the item list, as 210 / 390 and 1 -
  // 46 / 130. Change them together, or the beam will swing about a point beside its bearing.
  Disc(c, {210, 46}, 12, Fill(kIronDeep));
}

void Lamp(Canvas& c) { Glow(c, {32, 32}, 30, kLamp); }

void FlarePipe(Canvas& c) {
  Stick(c, {40, 396}, {40, 28}, 20, Fill::Vertical(28, pal::steel, 396, pal::steelDeep));
  // Four rings, at y 80, 170, 260 and 350. They are 32 wide on a pipe of 20 and so stand out 6
  // pixels on each side.
  for (float y = 80; y < 380; y += 90) Box(c, {24, y, 32, 10}, 3, Fill(kRust));
  Box(c, {26, 10, 28, 26}, 4, Fill(kIron));
}

// One shape serves both flame sizes. Its points mix fractions of w and h with fixed margins of a
// few pixels, so w and h must be the size of the picture it is drawn in.
void Flame(Canvas& c, float w, float h) {
  // From the bottom middle up the left side to the tip, then down the right side to the start. The
  // tip lies at 0.42 of the width, so the flame leans left; at 90 × 140 it is at about (38, 6).
  std::vector<Vec2> outer{{w / 2, h - 4}};
  AppendBezier(outer, {w / 2, h - 4}, {4, h - 10}, {8, h * 0.5f}, {w * 0.42f, 6});
  AppendBezier(outer, {w * 0.42f, 6}, {w * 0.6f, h * 0.35f}, {w - 4, h * 0.5f}, {w / 2, h - 4});
  c.Polygon(outer, Fill::Vertical(6, pal::gold, h, pal::red));
  // The hot core starts 4 pixels above the outer flame's bottom and ends at 0.35 of the height,
  // about y 49 in the small flame, which leaves the outer colour showing around it.
  std::vector<Vec2> inner{{w / 2, h - 8}};
  AppendBezier(inner, {w / 2, h - 8}, {w * 0.28f, h - 14}, {w * 0.3f, h * 0.62f}, {w * 0.48f, h * 0.35f});
  AppendBezier(inner, {w * 0.48f, h * 0.35f}, {w * 0.62f, h * 0.6f}, {w * 0.72f, h * 0.8f}, {w / 2, h - 8});
  c.Polygon(inner, Fill::Vertical(h * 0.35f, pal::white, h, pal::gold));
}

void Spark(Canvas& c) {
  for (Vec2 p : {Vec2{10, 30}, Vec2{26, 12}, Vec2{40, 26}, Vec2{18, 44}}) c.Circle(p, 4, Fill(pal::gold));
}

void OilTank(Canvas& c) {
  Box(c, {20, 40, 300, 176}, 18, Fill::Vertical(40, pal::steel, 216, pal::steelDeep));
  c.Ellipse({170, 44}, {150, 18}, Fill(pal::white.WithAlpha(0.5f)));
  Box(c, {40, 100, 260, 16}, 3, Fill(kRust));
  // Six seams, from x 60 to x 260. The loop stops short of 300, where the thicker iron pole below
  // takes the next place.
  for (float x = 60; x < 300; x += 40) Stick(c, {x, 40}, {x, 216}, 3, Fill(pal::steelDeep.WithAlpha(0.6f)));
  Stick(c, {300, 60}, {300, 216}, 6, Fill(kIron));
}

void Cactus(Canvas& c) {
  Box(c, {52, 30, 36, 226}, 18, Fill::Vertical(30, kCactus, 256, kCactusDeep));
  // Every radius here is about half the bar's shorter side, so trunk and arms end round. Each arm
  // is an upright plus a short crossbar that runs into both it and the trunk: on the left, 20 to
  // 70 overlaps the upright's edge at 40 and the trunk's at 52.
  Box(c, {14, 100, 26, 80}, 13, Fill(kCactus));
  Box(c, {20, 160, 50, 22}, 11, Fill(kCactus));
  Box(c, {100, 70, 26, 84}, 13, Fill(kCactus));
  Box(c, {74, 134, 44, 22}, 11, Fill(kCactus));
}

void Rock(Canvas& c) {
  Poly(c, {{10, 126}, {30, 50}, {90, 20}, {170, 40}, {210, 126}}, Fill::Vertical(20, kRust, 126, kRustDeep));
  Poly(c, {{60, 70}, {100, 42}, {130, 62}, {96, 80}}, Fill(Color::FromRGB(0xd4784a)));
}

void DryBush(Canvas& c) {
  for (int i = 0; i < 9; ++i) {
    // Nine twigs fan out from (100, 116) over angles from -2.6 to -0.52. With y downward a
    // negative sine points up: the first twig ends near (31, 70), the middle one near (101, 26)
    // and the last near (169, 71).
    float a = -2.6f + 0.26f * static_cast<float>(i);
    c.Line({100, 116}, {100 + 80 * std::cos(a), 116 + 90 * std::sin(a)}, 6, Fill(Color::FromRGB(0x9a7a3a)));
  }
}

void DesertSun(Canvas& c) {
  Glow(c, {80, 80}, 78, pal::orange);
  c.Circle({80, 80}, 44, Fill::Vertical(36, Color::FromRGB(0xfff0b0), 124, pal::orange));
}

}  // namespace

ThemeSpec OilFieldsSpec() {
  ThemeSpec s;
  // The flames go through small lambdas because Flame also needs a size; the numbers passed must
  // repeat the width and height of their item.
  s.items = {Item("pump_base", 360, 260, PumpBase),
             Item("pump_beam", 390, 130, PumpBeam, {210.f / 390, 1 - 46.f / 130}),
             Item("lamp", 64, 64, Lamp, {0.5f, 0.5f}),
             Item("flare_pipe", 80, 400, FlarePipe),
             Item("flame_slow", 90, 140, [](Canvas& c) { Flame(c, 90, 140); }),
             Item("flame_fast", 120, 220, [](Canvas& c) { Flame(c, 120, 220); }),
             Item("spark", 50, 56, Spark, {0.5f, 0.5f}),
             Item("oiltank", 340, 220, OilTank),
             Item("cactus", 140, 260, Cactus),
             Item("rock", 220, 130, Rock),
             Item("drybush", 200, 120, DryBush),
             Item("desert_sun", 160, 160, DesertSun, {0.5f, 0.5f})};
  s.background = Color::FromRGB(0xf6c27a);
  s.skyTop = Color::FromRGB(0x6fa8d8);
  s.skyMiddle = Color::FromRGB(0xf4d08e);
  s.skyBottom = Color::FromRGB(0xf8a45a);
  s.celestial = "desert_sun";
  s.celestialOffset = {6, 3.5f};
  // Warm, partly clear cloud colours to suit the afternoon sky; the other two themes set none.
  s.cloudBody = Color{1, 0.96f, 0.88f, 0.8f};
  s.cloudShade = Color{0.95f, 0.8f, 0.6f, 0.7f};
  s.cloudsOffsetY = 5;
  const float w = 34;
  // Mesas far off: flat tops with steep sides, as sums of waves cut to a plateau read well enough.
  BandSpec far = MakeBand(Hills(w, 1.8f, -12, {{1, 1.4f}, {2, 0.8f}, {6, 0.3f}}, 0.8f), Color::FromRGB(0xe0a070),
                          Color::FromRGB(0xf0c090), 0.93f);
  BandSpec mid = MakeBand(Hills(w, 0.1f, -12, {{2, 0.9f}, {3, 0.5f}}, 2.0f), Color::FromRGB(0xe6b46e),
                          Color::FromRGB(0xd09a58), 0.8f);
  // The far-off pumps are bases without beams. Each foot is sunk 0.1 below the hill line read from
  // mid's outline, which hides the gap a slope would leave.
  for (float x : {-11.f, 6.f}) mid.pieces.push_back({"", "pump_base", {x, HillY(mid.outline, x) - 0.1f}});
  mid.pieces.push_back({"", "flare_pipe", {-2, HillY(mid.outline, -2) - 0.1f}});
  mid.tint = Color::FromRGB(0xcf9a6a);
  BandSpec near = MakeBand(Hills(w, -1.5f, -12, {{1, 0.6f}, {4, 0.5f}}, 3.1f), kSand, kSandDeep, 0.62f);
  near.pieces = {{"", "cactus", {-9, HillY(near.outline, -9) - 0.1f}},
                 {"", "oiltank", {5, HillY(near.outline, 5) - 0.1f}}};
  near.tint = Color::FromRGB(0xf2dcb4);
  s.bands = {far, mid, near};
  s.foreground = {"rock", "drybush"};
  s.terrain.fillTop = Color::FromRGB(0xd9a860);
  s.terrain.fillBottom = Color::FromRGB(0x8a5a2a);
  s.edgeLip = Color::FromRGB(0xfbe3a8);
  s.edgeTop = kSand;
  s.edgeBand = kSandDeep;
  s.edgeShadow = Color::FromRGB(0x6a4220);
  // The beam is raised 3.25 and moved slightly right, as the post's top is centred on x 186 of a
  // 360-wide picture. The two flames have part names of their own and can be told apart, while
  // both sparks share one.
  s.scenery = {
      {"pumpjack",
       {{"", "pump_base", {0, 0}}, {"hammer", "pump_beam", {0.15f, 3.25f}, 1}, {"light", "lamp", {0.25f, 3.9f}, 2}}},
      {"flare",
       {{"", "flare_pipe", {0, 0}},
        {"flame_slow", "flame_slow", {0, 6.5f}, 1},
        {"flame_fast", "flame_fast", {0, 6.4f}, 1},
        {"spark", "spark", {-0.6f, 8.2f}, 2},
        {"spark", "spark", {0.7f, 9.0f}, 2}}},
      {"oiltank", {{"", "oiltank", {0, 0}}}},
      {"cactus", {{"", "cactus", {0, 0}}}},
  };
  return s;
}

}  // namespace art::themes::paint
