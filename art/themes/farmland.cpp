// Farmland: a bright day over green hills, red barns, a wind pump and hay.
#include <cmath>

#include "art/themes/paint.h"

namespace art::themes::paint {
namespace {

namespace pal = palette;

// Paints the pictures of a green farm country and gathers them with sky colours, three bands of
// hills, ground colours and scenery groups into one ThemeSpec. Each painter takes only a Canvas
// and works in pixels from the top left with y growing downward, so later shapes cover earlier
// ones. FarmlandSpec registers the painters under string names, and the bands, the sky body, the
// foreground and the scenery refer to pictures by those same strings, so a rename must be made in
// both places. Within the spec, a band must be made before pieces are set on it, because their
// heights are read from its outline.
constexpr Color kBarnRed = Color::FromRGB(0xc8402e), kBarnDeep = Color::FromRGB(0x8c2518);
constexpr Color kHay = Color::FromRGB(0xf2c24e), kHayDeep = Color::FromRGB(0xc48a22);
constexpr Color kWarm = Color::FromRGB(0xffd46b);

void Barn(Canvas& c) {
  Box(c, {40, 140, 300, 188}, 4, Fill::Vertical(140, kBarnRed, 328, kBarnDeep));
  // The roof starts its eaves at 150, ten pixels below the top of the wall at 140, and is drawn
  // after it, so no seam shows between them.
  Poly(c, {{22, 150}, {90, 60}, {190, 22}, {290, 60}, {358, 150}}, Fill::Vertical(22, pal::steel, 150, pal::steelDeep));
  Box(c, {140, 210, 100, 118}, 2, Fill(kBarnDeep));
  c.Line({146, 216}, {234, 322}, 7, Fill(pal::cream));
  c.Line({234, 216}, {146, 322}, 7, Fill(pal::cream));
  Box(c, {100, 160, 44, 40}, 3, Fill(pal::navyDeep));
  Box(c, {236, 160, 44, 40}, 3, Fill(pal::navyDeep));
  Box(c, {166, 82, 48, 40}, 3, Fill(pal::navyDeep));
}

void WindmillTower(Canvas& c) {
  const float w = 120, h = 400;
  Stick(c, {18, h - 4}, {52, 20}, 8, Fill(pal::steelDeep));
  Stick(c, {w - 18, h - 4}, {68, 20}, 8, Fill(pal::steelDeep));
  // Braces cross at y 80, 150, 220, 290 and 360. The half-width grows with y, from 24 at the first
  // pair to 52 at the last, to follow the legs as they splay toward the ground.
  for (float y = 80; y < h; y += 70) {
    float spread = 16 + (y / h) * 40;
    Stick(c, {60 - spread, y}, {60 + spread, y + 60}, 4, Fill(pal::steel));
    Stick(c, {60 + spread, y}, {60 - spread, y + 60}, 4, Fill(pal::steel));
  }
  Box(c, {44, 6, 32, 24}, 4, Fill(pal::steelDeep));
}

void WindmillBlades(Canvas& c) {
  // Half of the 270-pixel picture, which matches the {0.5, 0.5} pivot in the item list: turning
  // the picture about its pivot keeps the hub in place.
  const Vec2 centre{135, 135};
  // Twelve blades, 30 degrees apart. An even count keeps the two colours alternating all the way
  // round, since blade 11 is white and blade 0 is grey.
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * 6.2831853f / 12;
    Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
    Vec2 root = centre + dir * 22, tip = centre + dir * 128;
    // The side vector is the direction turned by a quarter, and the tip reaches 20 pixels to one
    // side but 8 to the other, which makes the blade look pitched. Blade 0 has its corners at
    // (157, 129), (263, 115), (263, 143) and (157, 141).
    PolyV(c, {root - side * 6, tip - side * 20, tip + side * 8, root + side * 6},
          Fill(i % 2 ? pal::white : Color::FromRGB(0xe6ecf2)));
  }
  c.Ring(centre, 80, 6, Fill(pal::steelDeep));
  // Drawn last, with the radius at which the blades start, so it closes the middle over their
  // roots.
  Disc(c, centre, 22, Fill(kBarnRed));
}

void Haybale(Canvas& c) {
  Disc(c, {45, 42}, 36, Fill::Vertical(6, kHay, 78, kHayDeep));
  c.Ring({45, 42}, 22, 4, Fill(kHayDeep));
  c.Ring({45, 42}, 10, 4, Fill(kHayDeep));
}

void Farmhouse(Canvas& c) {
  Box(c, {30, 110, 240, 146}, 4, Fill::Vertical(110, pal::cream, 256, pal::creamDeep));
  Poly(c, {{12, 120}, {150, 22}, {288, 120}}, Fill::Vertical(22, pal::red, 120, pal::redDeep));
  Box(c, {196, 40, 30, 50}, 2, Fill(pal::steelDeep));
  Box(c, {130, 176, 44, 80}, 3, Fill(pal::woodDeep));
  Box(c, {60, 140, 48, 44}, 3, Fill(pal::navyDeep));
  Box(c, {196, 140, 48, 44}, 3, Fill(pal::navyDeep));
}

void Fence(Canvas& c) {
  // Six posts, from x 14 to x 284; the last one ends exactly at the picture's right edge, 300. The
  // rails come afterwards and pass in front of them.
  for (float x = 14; x < 300; x += 54) Box(c, {x, 10, 16, 58}, 3, Fill(pal::wood));
  Box(c, {4, 20, 292, 12}, 3, Fill(pal::wood));
  Box(c, {4, 44, 292, 12}, 3, Fill(pal::wood));
}

void AppleTree(Canvas& c) {
  // The trunk goes first so that the leaves hide its top: the lowest disc reaches down to 170,
  // while the trunk starts at 150.
  Box(c, {80, 150, 22, 90}, 6, Fill(pal::woodDeep));
  // Vec2 is spelled out because a range-for cannot deduce a type from nested braces. The discs
  // share one gradient in picture coordinates, so the lower ones come out darker and the crown
  // shades as a whole.
  for (Vec2 p : {Vec2{90, 80}, Vec2{50, 110}, Vec2{132, 110}, Vec2{90, 124}})
    Disc(c, p, 46, Fill::Vertical(40, pal::grass, 170, pal::grassDeep));
  for (Vec2 p : {Vec2{62, 92}, Vec2{120, 84}, Vec2{100, 128}, Vec2{48, 130}, Vec2{140, 126}})
    c.Circle(p, 7, Fill(pal::red));
}

void Bush(Canvas& c) {
  for (Vec2 p : {Vec2{50, 66}, Vec2{90, 50}, Vec2{130, 64}})
    Disc(c, p, 36, Fill::Vertical(14, pal::grassLight, 100, pal::grassDeep));
}

void Grass(Canvas& c) {
  for (float x = 10; x < 150; x += 12) {
    // Uneven heights without a random source, so the tuft is the same each time it is painted. The
    // remainder stays below 26, which puts tips between 10 and 36: x 10 gives 70 mod 26 = 18 and a
    // tip at 28, x 34 gives 4 and a tip at 14.
    float tip = 10 + std::fmod(x * 7, 26.f);
    c.Polygon(std::vector<Vec2>{{x - 6, 60}, {x + 3, tip}, {x + 6, 60}},
              Fill::Vertical(tip, pal::grassLight, 60, pal::grassDeep));
  }
}

void Sun(Canvas& c) {
  Glow(c, {80, 80}, 78, pal::gold);
  c.Circle({80, 80}, 40, Fill::Vertical(40, Color::FromRGB(0xfff2a8), 120, pal::gold));
}

}  // namespace

ThemeSpec FarmlandSpec() {
  ThemeSpec s;
  s.items = {Item("barn", 380, 330, Barn),
             Item("windmill_tower", 120, 400, WindmillTower),
             Item("windmill_blades", 270, 270, WindmillBlades, {0.5f, 0.5f}),
             Item("haybale", 90, 80, Haybale),
             Item("farmhouse", 300, 260, Farmhouse),
             Item("fence", 300, 70, Fence),
             Item("appletree", 180, 240, AppleTree),
             Item("bush", 180, 104, Bush),
             Item("grass", 150, 62, Grass),
             Item("sun", 160, 160, Sun, {0.5f, 0.5f}),
             WindowLight("window_warm", kWarm)};
  s.background = pal::sky;
  s.skyTop = pal::skyDeep;
  s.skyMiddle = pal::sky;
  s.skyBottom = Color::FromRGB(0xe2f4ff);
  s.celestial = "sun";
  s.celestialOffset = {-8, 4.5f};
  const float w = 34;
  BandSpec far = MakeBand(Hills(w, 1.6f, -12, {{1, 1.1f}, {3, 0.6f}, {5, 0.25f}}, 0.3f), Color::FromRGB(0xa9d3e2),
                          Color::FromRGB(0xc4e2ee), 0.92f);
  BandSpec mid = MakeBand(Hills(w, 0.2f, -12, {{2, 1.0f}, {4, 0.45f}}, 1.4f), Color::FromRGB(0x8cc98a),
                          Color::FromRGB(0x6aa874), 0.8f);
  // The height comes from the band's own outline, so trees follow the hills if the waves are
  // changed. Taking off 0.2 sinks the foot a little, so no gap shows on a slope.
  for (float x : {-12.f, -5.f, 9.f}) mid.pieces.push_back({"", "appletree", {x, HillY(mid.outline, x) - 0.2f}});
  mid.pieces.push_back({"", "windmill_tower", {2, HillY(mid.outline, 2) - 0.2f}});
  mid.tint = Color::FromRGB(0xb8dcc4);
  BandSpec near = MakeBand(Hills(w, -1.4f, -12, {{1, 0.7f}, {3, 0.8f}, {7, 0.2f}}, 2.2f), Color::FromRGB(0x74c450),
                           Color::FromRGB(0x4e9a3c), 0.62f);
  near.pieces = {{"", "barn", {-8, HillY(near.outline, -8) - 0.3f}},
                 {"", "fence", {4, HillY(near.outline, 4) - 0.2f}},
                 {"", "haybale", {11, HillY(near.outline, 11) - 0.2f}}};
  near.tint = Color::FromRGB(0xd8efd0);
  // The bands are copied here, so later changes to far, mid or near would not reach the spec.
  s.bands = {far, mid, near};
  s.foreground = {"bush", "grass"};
  s.terrain.fillTop = Color::FromRGB(0x9a6a40);
  s.terrain.fillBottom = Color::FromRGB(0x5a3620);
  s.edgeLip = pal::grassLight;
  s.edgeTop = pal::grass;
  s.edgeBand = pal::grassDeep;
  s.edgeShadow = pal::dirtDeep;
  // Each group lists its parts as a part name, a picture name and an offset from the group's
  // origin. The blades are a part of their own, raised 6.4 to the tower's head, while both barn
  // lights share the name "light".
  s.scenery = {
      {"barn",
       {{"", "barn", {0, 0}}, {"light", "window_warm", {-1.2f, 2.7f}, 1}, {"light", "window_warm", {1.05f, 2.7f}, 1}}},
      {"windmill", {{"", "windmill_tower", {0, 0}}, {"blades", "windmill_blades", {0, 6.4f}, 1}}},
      {"haybale", {{"", "haybale", {0, 0}}, {"", "haybale", {1.3f, 0}, 1}}},
      {"farmhouse",
       {{"", "farmhouse", {0, 0}},
        {"light", "window_warm", {-1.3f, 1.9f}, 1},
        {"light", "window_warm", {1.3f, 1.9f}, 1}}},
      {"fence", {{"", "fence", {0, 0}}}},
      {"orchard", {{"", "appletree", {-1.2f, 0}}, {"", "appletree", {1.5f, 0}, 1}}},
  };
  return s;
}

}  // namespace art::themes::paint
