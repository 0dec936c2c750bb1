// Swamps: a greenish dusk, drowned forests, mist over the water and a lit shack on stilts.
#include <cmath>

#include "art/themes/paint.h"

namespace art::themes::paint {
namespace {

namespace pal = palette;

constexpr Color kBark = Color::FromRGB(0x4a4030), kBarkDeep = Color::FromRGB(0x2a2418);
constexpr Color kMoss = Color::FromRGB(0x7a9a3a), kMossDeep = Color::FromRGB(0x4a6a2a);
constexpr Color kPlank = Color::FromRGB(0x7a6444), kPlankDeep = Color::FromRGB(0x4a3a24);
constexpr Color kReed = Color::FromRGB(0x8a9a4a), kReedDeep = Color::FromRGB(0x5a6a30);
constexpr Color kGlow = Color::FromRGB(0xd8f070);

void DeadTree(Canvas& c) {
  Poly(c, {{130, 400}, {140, 220}, {120, 120}, {150, 40}, {170, 50}, {158, 130}, {176, 220}, {180, 400}},
       Fill::Vertical(40, kBark, 400, kBarkDeep));
  // Branches start inside the trunk or near another branch, so their ends do not hang loose.
  Stick(c, {150, 200}, {70, 130}, 12, Fill(kBark));
  Stick(c, {80, 140}, {40, 150}, 8, Fill(kBark));
  Stick(c, {165, 160}, {250, 90}, 12, Fill(kBark));
  Stick(c, {230, 104}, {270, 110}, 8, Fill(kBark));
  Stick(c, {156, 90}, {200, 20}, 9, Fill(kBark));
  // Moss hangs from two branch ends and a fork. It comes last and without ink, so it lies over the
  // bark as a soft, slightly transparent patch.
  for (Vec2 p : {Vec2{70, 130}, Vec2{250, 90}, Vec2{150, 200}}) {
    c.Polygon(std::vector<Vec2>{p, p + Vec2{-10, 50}, p + Vec2{4, 70}, p + Vec2{12, 40}}, Fill(kMoss.WithAlpha(0.9f)));
  }
}

// The puffs are 48 pixels apart but 128 wide, so neighbours overlap and their low alpha builds up
// to a denser middle. The spec's pivot of 0.2 falls on row 128 of 160, while the lowest puff can
// reach row 136, so the bank dips a little below the point where it is placed.
void MistBank(Canvas& c) {
  for (int i = 0; i < 9; ++i) {
    float x = 50 + 48 * static_cast<float>(i), y = 92 + 10 * std::sin(static_cast<float>(i) * 1.7f);
    c.Ellipse({x, y}, {64, 34}, Fill(Color{0.86f, 0.92f, 0.84f, 0.32f}));
  }
}

void Shack(Canvas& c) {
  // The stilts come first, and the wall, which reaches row 208, covers their top 8 rows so that no
  // gap shows.
  for (float x : {50.f, 150.f, 250.f}) Box(c, {x, 200, 16, 100}, 3, Fill(kPlankDeep));
  Box(c, {30, 96, 280, 112}, 4, Fill::Vertical(96, kPlank, 208, kPlankDeep));
  for (float x = 60; x < 300; x += 36) c.Line({x, 100}, {x, 204}, 3, Fill(kPlankDeep));
  Poly(c, {{14, 108}, {80, 30}, {300, 24}, {326, 108}}, Fill::Vertical(24, kMossDeep, 108, pal::ink));
  Box(c, {70, 124, 50, 44}, 3, Fill(pal::navyDeep));
  Box(c, {210, 124, 50, 44}, 3, Fill(pal::navyDeep));
}

void Reeds(Canvas& c) {
  for (float x = 20; x < 150; x += 16) {
    // Heights vary with x but stay the same in each draw: x = 20 gives 260 mod 60 = 20 and a top
    // of 50, while x = 36 gives 468 mod 60 = 48 and a top of 78. The top stays from 30 up to 90.
    float top = 30 + std::fmod(x * 13, 60.f);
    c.Line({x, 220}, {x + 6, top}, 5, Fill::Vertical(top, kReed, 220, kReedDeep));
    // The head spans x + 1 to x + 11, centred on the stalk's tip at x + 6. The last reed, at 148,
    // ends on column 159 of 160, so more reeds need a wider picture.
    Box(c, {x + 1, top - 4, 10, 34}, 5, Fill(kPlankDeep));
  }
}

void Lily(Canvas& c) {
  for (Vec2 p : {Vec2{50, 60}, Vec2{120, 70}, Vec2{180, 58}}) {
    kit::Inked([&](const Fill& f, float g) { c.Ellipse(p, {34, 14}, f, g); }, Fill(kMoss), kInk);
  }
  // Drawn after the pads so that the flower sits on the middle one.
  c.Circle({120, 54}, 9, Fill(Color::FromRGB(0xf0a0c0)));
}

// The unnamed namespace keeps this Moon apart from the function of the same name in ruins.cpp.
void Moon(Canvas& c) {
  Glow(c, {80, 80}, 70, kGlow);
  c.Circle({80, 80}, 36, Fill(Color::FromRGB(0xf0f8d0)));
}

// Radius 15 around the centre of a 32-pixel picture leaves one pixel free, so the glow is not
// clipped.
void Firefly(Canvas& c) { Glow(c, {16, 16}, 15, kGlow); }

}  // namespace

ThemeSpec SwampSpec() {
  ThemeSpec s;
  s.items = {Item("deadtree", 300, 400, DeadTree),
             Item("mist", 480, 160, MistBank, {0.5f, 0.2f}),
             Item("shack", 340, 300, Shack),
             Item("reeds", 160, 220, Reeds),
             Item("lily", 230, 90, Lily),
             Item("swamp_moon", 160, 160, Moon, {0.5f, 0.5f}),
             Item("firefly", 32, 32, Firefly, {0.5f, 0.5f}),
             WindowLight("window_warm", Color::FromRGB(0xffd070))};
  s.background = Color::FromRGB(0x56706a);
  s.skyTop = Color::FromRGB(0x2c3e48);
  s.skyMiddle = Color::FromRGB(0x5a7a6a);
  s.skyBottom = Color::FromRGB(0xa8b884);
  s.celestial = "swamp_moon";
  s.celestialOffset = {7, 4.2f};
  s.cloudBody = Color{0.7f, 0.78f, 0.72f, 0.55f};
  s.cloudShade = Color{0.5f, 0.58f, 0.55f, 0.5f};
  const float w = 34;
  BandSpec far = MakeBand(Hills(w, 1.2f, -12, {{1, 0.6f}, {4, 0.3f}}, 0.9f), Color::FromRGB(0x6a8478),
                          Color::FromRGB(0x7a9484), 0.93f);
  // Nine trees, from -15 to 12.2. They sink 0.3 into the hill so that the flat foot of the trunk
  // stays hidden on slopes.
  for (float x = -15; x < 15; x += 3.4f) far.pieces.push_back({"", "deadtree", {x, HillY(far.outline, x) - 0.3f}});
  far.tint = Color::FromRGB(0x6a8478);
  BandSpec mid = MakeBand(Hills(w, -0.3f, -12, {{2, 0.5f}, {5, 0.25f}}, 2.4f), Color::FromRGB(0x4e6a4a),
                          Color::FromRGB(0x3a503a), 0.78f);
  for (float x : {-12.f, -4.f, 5.f, 12.f}) mid.pieces.push_back({"", "deadtree", {x, HillY(mid.outline, x) - 0.3f}});
  // The mist's order of -1 is below the trees' default of 0, and it is placed 0.2 above the hill
  // instead of being sunk into it.
  mid.pieces.push_back({"", "mist", {0, HillY(mid.outline, 0) + 0.2f}, -1});
  mid.tint = Color::FromRGB(0x8aa08a);
  BandSpec near = MakeBand(Hills(w, -1.8f, -12, {{1, 0.4f}, {3, 0.3f}}, 3.3f), kMoss, kMossDeep, 0.6f);
  // These heights read near.outline, so the band must be made first.
  near.pieces = {{"", "shack", {-7, HillY(near.outline, -7) - 0.3f}},
                 {"", "reeds", {4, HillY(near.outline, 4) - 0.2f}},
                 {"", "reeds", {10, HillY(near.outline, 10) - 0.2f}}};
  near.tint = Color::FromRGB(0xc8d8b0);
  s.bands = {far, mid, near};
  s.foreground = {"reeds", "lily"};
  s.terrain.fillTop = Color::FromRGB(0x5a5030);
  s.terrain.fillBottom = Color::FromRGB(0x2a2414);
  s.edgeLip = Color::FromRGB(0xa8c050);
  s.edgeTop = kMoss;
  s.edgeBand = kMossDeep;
  s.edgeShadow = Color::FromRGB(0x1e1a0e);
  // Weather is not set above, so it keeps its default of None. The mist entry pairs its bank with
  // reeds 3 metres to the left, and gives the bank order 5, higher than the other pieces here.
  s.scenery = {
      {"deadtree", {{"", "deadtree", {0, 0}}, {"light", "firefly", {1.2f, 3.2f}, 1}}},
      {"mist", {{"", "reeds", {-3, 0}}, {"mist", "mist", {0, 0.6f}, 5}}},
      {"shack",
       {{"", "shack", {0, 0}}, {"light", "window_warm", {-0.8f, 2.4f}, 1}, {"light", "window_warm", {1.5f, 2.4f}, 1}}},
      {"reeds", {{"", "reeds", {0, 0}}, {"", "reeds", {1.2f, 0}, 1}}},
  };
  return s;
}

}  // namespace art::themes::paint
