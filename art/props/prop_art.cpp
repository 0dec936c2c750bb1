/*
 * Paints the stage props in code and serves them as sprites from one shared atlas. Items ties a
 * name to a canvas size, a pivot and a drawing function; the drawing functions use fixed pixel
 * coordinates, so a canvas and its drawing have to change together. The atlas is made either in
 * one go, when Get or Crown first needs it, or ahead of time through PreparationSteps. Both ways
 * keep it under the same key, so whichever finishes first supplies the sprites from then on.
 */
#include "art/props/prop_art.h"

#include <cmath>
#include <string>

#include "art/raster/kept.h"
#include "art/themes/paint.h"

namespace art::props {
namespace {

using namespace art::themes::paint;
namespace pal = palette;

constexpr Color kBark = Color::FromRGB(0x8a5a32), kBarkDeep = Color::FromRGB(0x55331a);
constexpr Color kHay = Color::FromRGB(0xf2cf5b), kHayDeep = Color::FromRGB(0xc08a2a);
constexpr Color kRock = Color::FromRGB(0x8a8478), kRockDeep = Color::FromRGB(0x56504a);
constexpr Color kConcrete = Color::FromRGB(0xb8b4aa), kConcreteDeep = Color::FromRGB(0x7a766c);

void Trunk(Canvas& c) {
  Poly(c, {{8, 380}, {14, 60}, {20, 4}, {30, 4}, {36, 60}, {42, 380}}, Fill::Vertical(4, kBark, 380, kBarkDeep));
  // Five bark marks, at y 70 to 302; the next would fall on 360, which the limit shuts out.
  for (float y = 70; y < 360; y += 58) c.Line({18, y}, {30, y + 14}, 3, Fill(kBarkDeep));
}

void Stump(Canvas& c) {
  Poly(c, {{6, 50}, {10, 14}, {22, 8}, {30, 16}, {40, 6}, {52, 12}, {62, 50}}, Fill::Vertical(6, kBark, 50, kBarkDeep));
  c.Ellipse({34, 14}, {14, 4}, Fill(kHay.WithAlpha(0.8f)));
}

// A round leafy crown in two greens, with a few lighter leaves on top.
void RoundCrown(Canvas& c, Color light, Color deep, Color dots) {
  // The six discs share one gradient, from y 30 to 270, instead of having one each, so the shading
  // runs down the crown as a whole. Together they reach from y 26 to 270.
  for (Vec2 p : {Vec2{150, 96}, Vec2{86, 140}, Vec2{214, 140}, Vec2{120, 200}, Vec2{184, 200}, Vec2{150, 150}})
    Disc(c, p, 70, Fill::Vertical(30, light, 270, deep));
  for (Vec2 p : {Vec2{118, 90}, Vec2{176, 78}, Vec2{96, 150}, Vec2{206, 132}, Vec2{150, 126}})
    c.Ellipse(p, {16, 9}, Fill(dots));
}

void FarmCrown(Canvas& c) { RoundCrown(c, pal::grassLight, pal::grassDeep, pal::shine); }
void OilCrown(Canvas& c) {
  RoundCrown(c, Color::FromRGB(0xb4b45a), Color::FromRGB(0x6a6a2a), Color::FromRGB(0xd8c070));
}

void SnowCrown(Canvas& c) {
  constexpr Color kPine = Color::FromRGB(0x2f7a5a), kPineDeep = Color::FromRGB(0x174a38);
  // Tiers go from the top down, so a lower one covers the foot of the one above: the first spans y
  // 20 to 116 and the second starts at 82. The widest reaches from x 6 to 294 on the 300 pixel
  // canvas.
  for (int tier = 0; tier < 4; ++tier) {
    const float top = 20 + 62.f * static_cast<float>(tier), half = 60 + 28.f * static_cast<float>(tier);
    Poly(c, {{150, top}, {150 + half, top + 96}, {150 - half, top + 96}},
         Fill::Vertical(top, kPine, top + 96, kPineDeep));
    // Snow on the tier's tip. At 40 pixels down the tier is about 0.42 of half wide on either side
    // and the snow 0.45, so it hangs slightly over the edge. It ends before the next tier starts,
    // 62 pixels down.
    c.Polygon(
        std::vector<Vec2>{
            {150, top + 4}, {150 + half * 0.45f, top + 40}, {150, top + 30}, {150 - half * 0.45f, top + 40}},
        Fill(pal::white));
  }
}

void SwampCrown(Canvas& c) {
  constexpr Color kLeaf = Color::FromRGB(0x6a8a3a), kLeafDeep = Color::FromRGB(0x34502a);
  Disc(c, {150, 110}, 92, Fill::Vertical(20, kLeaf, 200, kLeafDeep));
  // Willow strands hanging from the crown.
  for (float x = 74; x <= 226; x += 19) {
    // The sine of x stands in for chance: lengths vary between 100 and 160 pixels, yet come out
    // the same on each build.
    const float len = 130 + 30 * std::sin(x);
    Stick(c, {x, 120}, {x + 6, 120 + len}, 9, Fill::Vertical(120, kLeaf, 120 + len, kLeafDeep));
  }
}

void HaystackPicture(Canvas& c) {
  Box(c, {10, 24, 200, 132}, 40, Fill::Vertical(24, kHay, 156, kHayDeep));
  for (float x = 30; x < 200; x += 22) c.Line({x, 36}, {x + 8, 146}, 3, Fill(kHayDeep.WithAlpha(0.7f)));
  // The band follows the stalk lines so that it passes over them.
  Box(c, {10, 70, 200, 14}, 4, Fill(Color::FromRGB(0xa0522d)));
  c.Ellipse({70, 44}, {36, 8}, Fill(pal::shine));
}

void Straw(Canvas& c) { c.Line({3, 7}, {25, 3}, 4, Fill(kHay)); }

void Vent(Canvas& c) {
  Poly(c, {{6, 80}, {30, 40}, {70, 22}, {96, 30}, {124, 30}, {150, 22}, {190, 40}, {214, 80}},
       Fill::Vertical(22, kRock, 80, kRockDeep));
  c.Ellipse({110, 32}, {26, 8}, Fill(pal::ink));
  for (Vec2 p : {Vec2{50, 60}, Vec2{160, 56}, Vec2{110, 66}}) c.Ellipse(p, {10, 5}, Fill(kRockDeep));
}

void Drop(Canvas& c) {
  // Circles go from the largest and faintest (radius 20, alpha 0.16) to the smallest and densest
  // (radius 4, alpha 0.8), which builds up a soft edge round a bright middle.
  for (int i = 5; i >= 1; --i)
    c.Circle({20, 20}, 4.f * static_cast<float>(i), Fill(Color{0.85f, 0.95f, 1, 0.16f * static_cast<float>(6 - i)}));
}

void MagnetPicture(Canvas& c) {
  // Four chain links, 26 pixels tall but only 22 apart, so neighbours overlap by 4.
  for (float y = 4; y < 92; y += 22) Box(c, {92, y, 16, 26}, 7, Fill(pal::steelDeep));
  // A horseshoe, open side down: red body, steel tips.
  auto shoe = [&](const Fill& f, float g) { c.Ring({100, 170}, 62, 44, f, g); };
  kit::Inked(shoe, Fill::Vertical(100, pal::red, 230, pal::redDeep), kInk);
  // This has to come before the steel tips: the rectangle starts at y 168 and they are drawn at
  // 160 to 200, within its reach.
  c.RoundedRect({20, 168, 220, 80}, 0, Fill(Color{0, 0, 0, 0}), 0, Blend::Erase);
  Box(c, {16, 160, 44, 40}, 4, Fill::Vertical(160, pal::steel, 200, pal::steelDeep));
  Box(c, {140, 160, 44, 40}, 4, Fill::Vertical(160, pal::steel, 200, pal::steelDeep));
  // Drawn last, over the place where the chain's end at y 96 meets the top of the shoe.
  Box(c, {80, 96, 40, 20}, 5, Fill(pal::steelDeep));
}

void Tower(Canvas& c) {
  Box(c, {10, 20, 70, 396}, 6, Fill::Vertical(20, kConcrete, 416, kConcreteDeep));
  for (float y = 60; y < 400; y += 70) c.Line({16, y}, {74, y}, 3, Fill(kConcreteDeep));
  Box(c, {4, 4, 82, 26}, 5, Fill(pal::steelDeep));
}

void Beam(Canvas& c) {
  Box(c, {6, 10, 408, 60}, 8, Fill::Vertical(10, pal::steel, 70, pal::steelDeep));
  // The openings are painted in ink, not cut out, so nothing behind the beam shows through them.
  for (float x : {140.f, 280.f}) c.Circle({x, 40}, 22, Fill(pal::ink));
}

void Pillar(Canvas& c) {
  Box(c, {6, 6, 38, 144}, 6, Fill(pal::white));
  for (float y = 10; y < 146; y += 36)
    c.Polygon(std::vector<Vec2>{{8, y + 18}, {42, y}, {42, y + 16}, {8, y + 34}}, Fill(pal::red));
}

// A clump of ripe wheat, tiled along a field: stalks of a few heights, each with its ear.
void Wheat(Canvas& c) {
  for (float x = 6; x < 118; x += 8) {
    // Sines of x vary the clump without random numbers: top lies between 18 and 32, and the lean
    // is at most 5 pixels either way.
    const float top = 18 + 14 * (0.5f + 0.5f * std::sin(x * 1.7f)), lean = 5 * std::sin(x * 0.9f);
    Stick(c, {x, 94}, {x + lean, top + 10}, 3, Fill::Vertical(top, kHay, 94, kHayDeep));
    // The ear reaches from top - 7 to top + 15 and so hides the stalk's end at top + 10.
    c.Ellipse({x + lean, top + 4}, {4, 11}, Fill::Vertical(top - 8, kHay, top + 16, kHayDeep));
  }
}

// A steel plate with glowing chevrons pointing up: where the ground lifts zombies.
void EscalatorPad(Canvas& c) {
  constexpr Color kGlow = Color::FromRGB(0x7dffb0);
  Box(c, {6, 18, 228, 34}, 8, Fill::Vertical(18, pal::steel, 52, pal::steelDeep));
  for (float x = 40; x < 220; x += 48) {
    // The glow goes under its chevron; drawn later, it would tint the lines.
    Glow(c, {x, 30}, 16, kGlow);
    c.Line({x - 12, 38}, {x, 26}, 5, Fill(kGlow));
    c.Line({x, 26}, {x + 12, 38}, 5, Fill(kGlow));
  }
}

void Lamp(Canvas& c, Color colour) {
  Glow(c, {20, 20}, 19, colour);
  c.Circle({20, 20}, 11, Fill(colour));
  c.Circle({16, 16}, 4, Fill(pal::shine));
}

// Crown builds its names as "crown_" plus the theme, so a new theme's crown needs an entry named
// that way. Where no pivot is given, Item's default applies.
std::vector<ArtItem> Items() {
  return {Item("tree_trunk", 50, 384, Trunk),
          Item("tree_stump", 68, 54, Stump),
          Item("crown_farmland", 300, 290, FarmCrown, {0.5f, 0.5f}),
          Item("crown_oilfields", 300, 290, OilCrown, {0.5f, 0.5f}),
          Item("crown_snowpass", 300, 300, SnowCrown, {0.5f, 0.5f}),
          Item("crown_swamp", 300, 300, SwampCrown, {0.5f, 0.5f}),
          Item("haystack", 220, 160, HaystackPicture),
          Item("straw", 28, 10, Straw, {0.5f, 0.5f}),
          Item("geyser_vent", 220, 84, Vent),
          Item("geyser_drop", 40, 40, Drop, {0.5f, 0.5f}),
          Item("magnet", 200, 244, MagnetPicture, {0.5f, 1}),
          Item("gate_tower", 90, 420, Tower),
          Item("gate_beam", 420, 80, Beam, {0.5f, 0.5f}),
          Item("gate_pillar", 50, 156, Pillar),
          Item("gate_lamp_red", 40, 40, [](Canvas& c) { Lamp(c, pal::red); }, {0.5f, 0.5f}),
          Item("gate_lamp_green", 40, 40, [](Canvas& c) { Lamp(c, pal::green); }, {0.5f, 0.5f}),
          Item("wheat", 124, 96, Wheat),
          Item("escalator_pad", 240, 56, EscalatorPad, {0.5f, 0.3f})};
}

// TheAtlas and PreparationSteps have to use the same key, or an atlas prepared ahead would not be
// found by the first lookup.
constexpr const char* kKeptName = "props";

std::shared_ptr<const Atlas> TheAtlas() {
  return Kept::Get<Atlas>(kKeptName, [] { return BuildAtlas(Items(), 1024); });
}

}  // namespace

engine::render::SpritePtr Get(std::string_view name) { return FindSprite(*TheAtlas(), name, "prop picture"); }

engine::render::SpritePtr Crown(std::string_view theme) {
  const std::string name = "crown_" + std::string(theme);
  const Atlas& atlas = *TheAtlas();
  // An unknown theme gets the farmland crown, so the name is checked before Get is called.
  return atlas.sprites.count(name) ? Get(name) : Get("crown_farmland");
}

std::vector<std::function<void()>> PreparationSteps() {
  if (Kept::Has(kKeptName)) return {};
  // Items is passed as a function, not called here, and 1024 repeats the value TheAtlas uses. The
  // final callback keeps the atlas only if none has been kept in the meantime.
  return BuildAtlasSteps(Items, 1024, 2, [](Atlas atlas) {
    if (!Kept::Has(kKeptName)) Kept::Get<Atlas>(kKeptName, [&] { return std::move(atlas); });
  });
}

}  // namespace art::props
