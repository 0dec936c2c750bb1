// The upgrade cards of the garage: a navy card with a lighter face, its level
// bars as pills (dark, lit green, gold), and the icons of the kinds that look
// the same on every car (a weight, an engine block, a gearbox's cogs).
#include "art/garage/garage_art.h"

#include <cmath>
#include <optional>

#include "art/kit/kit.h"
#include "art/palette.h"
#include "art/raster/atlas.h"

namespace art::garage {
namespace {

namespace pal = palette;
using kit::Inked;

ArtItem Item(const char* name, int w, int h, std::function<void(Canvas&)> draw,
             engine::render::SpriteBorder border = {}) {
  ArtItem item;
  item.name = name;
  item.width = w;
  item.height = h;
  item.border = border;
  item.draw = std::move(draw);
  return item;
}

// The 6 px left free on each side of the 128 x 160 picture matches the ink width given to Inked,
// so the outline fits inside. Changing one means changing the other.
void Card(Canvas& c, Color top, Color bottom) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({6, 6, 116, 148}, 20, f, g);
      },
      Fill::Vertical(6, top, 154, bottom), 6);
  c.RoundedRect({16, 14, 96, 10}, 5, Fill(pal::shine));
}

// Sized for a 32 x 48 picture: the pill keeps 4 px free all round for its 4 px of ink.
void Bar(Canvas& c, Color fill, Color deep) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({4, 4, 24, 40}, 8, f, g); }, Fill::Vertical(4, fill, 44, deep), 4);
  c.RoundedRect({9, 8, 6, 14}, 3, Fill(pal::shine));
}

void Weight(Canvas& c) {
  const Vec2 body[] = {{30, 112}, {98, 112}, {86, 46}, {42, 46}};
  Inked([&](const Fill& f, float g) { c.Polygon(body, f, g); }, Fill::Vertical(46, pal::steel, 112, pal::steelDeep), 6);
  // The ring is centred at y 36 with radius 16, so it reaches y 52, past the body's top at 46, and
  // the handle looks attached.
  Inked([&](const Fill& f, float g) { c.Ring({64, 36}, 16, 8, f, g); }, Fill(pal::steelDeep), 5);
  c.RoundedRect({50, 70, 28, 12}, 4, Fill(pal::ink));
}

void Engine(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({24, 44, 80, 60}, 10, f, g);
      },
      Fill::Vertical(44, pal::red, 104, pal::redDeep), 6);
  // The cylinders end at y 48, 4 px below the block's top edge at 44, so no gap opens between
  // them. The side box overlaps the block's left edge by 2 px in the same way.
  for (float x : {36.f, 58.f, 80.f}) {
    Inked([&](const Fill& f, float g) { c.RoundedRect({x, 24, 14, 24}, 4, f, g); }, Fill(pal::steel), 4);
  }
  Inked([&](const Fill& f, float g) { c.RoundedRect({8, 62, 18, 26}, 5, f, g); }, Fill(pal::steelDeep), 4);
  c.RoundedRect({34, 66, 60, 8}, 4, Fill(pal::redDeep));
}

// Builds the wheel as one polygon of 20 points, 18 degrees apart, that alternate between the full
// radius and 0.78 of it. With r = 34 the tips lie at 34 px and the valleys at about 26.5, which
// gives ten pointed teeth.
void Cog(Canvas& c, Vec2 at, float r, Color fill) {
  std::vector<Vec2> teeth;
  constexpr int kTeeth = 10;
  for (int i = 0; i < kTeeth * 2; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / kTeeth;
    const float rr = i % 2 == 0 ? r : r * 0.78f;
    teeth.push_back({at.x + std::cos(a) * rr, at.y + std::sin(a) * rr});
  }
  Inked([&](const Fill& f, float g) { c.Polygon(teeth, f, g); }, Fill(fill), 5);
  c.Circle(at, r * 0.3f, Fill(pal::ink));
}

// The centres are about 51.6 px apart while the radii add up to 58, so the teeth overlap as if
// meshed. The steel cog is drawn second and lies on top.
void Gearbox(Canvas& c) {
  Cog(c, {48, 72}, 34, pal::gold);
  Cog(c, {90, 42}, 24, pal::steel);
}

void BuyButton(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({6, 6, 148, 84}, 26, f, g);
      },
      Fill::Vertical(6, pal::green, 90, pal::greenDeep), 6);
  c.RoundedRect({22, 14, 116, 14}, 7, Fill(pal::shine));
}

void Bulb(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({22, 4, 20, 16}, 4, f, g); }, Fill(pal::steelDeep), 4);
  // The glass starts at y 18 and the cap ends at y 20, so drawing the glass second hides the
  // joint.
  Inked([&](const Fill& f, float g) { c.Ellipse({32, 38}, {16, 20}, f, g); }, Fill(Color{1, 1, 1, 0.85f}), 4);
  c.Ellipse({26, 32}, {4, 7}, Fill(pal::shine));
}

// Stacks six translucent discs with radii from 44 down to 14 px and alpha from 0.14 up to 0.64.
// The middle lies under all of them, so the light builds up towards it and fades at the rim.
void Glow(Canvas& c) {
  for (int i = 0; i < 6; ++i) {
    const float r = 44 - static_cast<float>(i) * 6;
    c.Circle({48, 48}, r, Fill(Color{1, 1, 1, 0.14f + 0.1f * static_cast<float>(i)}));
  }
}

void Pumpkin(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({58, 8, 16, 26}, 5, f, g); }, Fill(pal::greenDeep), 5);
  // The middle rib comes last so that it overlaps both side ribs. All three start at y 28 and
  // cover the lower end of the stem, which runs down to 34.
  for (float x : {34.f, 98.f, 66.f}) {
    Inked(
        [&](const Fill& f, float g) {
          c.Ellipse({x, 74}, {34, 46}, f, g);
        },
        Fill::Vertical(28, pal::orange, 120, pal::orangeDeep), 6);
  }
  const Vec2 eyeL[] = {{40, 60}, {56, 60}, {48, 46}}, eyeR[] = {{76, 60}, {92, 60}, {84, 46}};
  c.Polygon(eyeL, Fill(pal::ink));
  c.Polygon(eyeR, Fill(pal::ink));
  // The lower edge zigzags between y 90 and 100, which leaves two notches that read as teeth.
  const Vec2 mouth[] = {{36, 82}, {96, 82}, {88, 98}, {76, 90}, {66, 100}, {56, 90}, {44, 98}};
  c.Polygon(mouth, Fill(pal::ink));
}

void Bat(Canvas& c) {
  // The points mirror around x = 64: each pair adds up to 128, such as 30 and 98. Move a point
  // together with its partner to keep the wings even; the eyes at 58 and 70 follow the same rule.
  const Vec2 wings[] = {{4, 30},   {30, 14}, {44, 26}, {64, 18}, {84, 26}, {98, 14}, {124, 30},
                        {100, 34}, {90, 46}, {76, 38}, {64, 52}, {52, 38}, {38, 46}, {28, 34}};
  Inked([&](const Fill& f, float g) { c.Polygon(wings, f, g); }, Fill(Color::FromRGB(0x3b2f5c)), 4);
  c.Circle({58, 28}, 3, Fill(pal::gold));
  c.Circle({70, 28}, 3, Fill(pal::gold));
}

void Mechanic(Canvas& c) {
  // Legs, overalls, arms, head with a cap, and a spanner held up.
  Inked([&](const Fill& f, float g) { c.RoundedRect({56, 250, 34, 100}, 10, f, g); }, Fill(pal::blueDeep), 6);
  Inked([&](const Fill& f, float g) { c.RoundedRect({100, 250, 34, 100}, 10, f, g); }, Fill(pal::blueDeep), 6);
  Inked([&](const Fill& f, float g) { c.RoundedRect({48, 340, 48, 22}, 10, f, g); }, Fill(pal::ink), 4);
  Inked([&](const Fill& f, float g) { c.RoundedRect({94, 340, 48, 22}, 10, f, g); }, Fill(pal::ink), 4);
  // The body ends at y 270 and the legs start at 250, so drawing it after them hides their upper
  // ends.
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({44, 130, 102, 140}, 30, f, g);
      },
      Fill::Vertical(130, pal::blue, 270, pal::blueDeep), 6);
  c.RoundedRect({70, 150, 50, 40}, 8, Fill(pal::blueDeep));
  Inked([&](const Fill& f, float g) { c.Line({52, 150}, {22, 230}, 24, f, g); }, Fill(pal::blue), 5);
  Inked([&](const Fill& f, float g) { c.Line({140, 150}, {170, 84}, 24, f, g); }, Fill(pal::blue), 5);
  Inked([&](const Fill& f, float g) { c.Circle({22, 234}, 14, f, g); }, Fill(Color::FromRGB(0xf2c79a)), 4);
  Inked([&](const Fill& f, float g) { c.Line({172, 80}, {176, 22}, 12, f, g); }, Fill(pal::steel), 4);
  Inked([&](const Fill& f, float g) { c.Ring({176, 18}, 13, 8, f, g); }, Fill(pal::steel), 4);
  // The hand is drawn after the spanner, whose handle starts at (172, 80), so it covers that end
  // and seems to grip it.
  Inked([&](const Fill& f, float g) { c.Circle({172, 82}, 14, f, g); }, Fill(Color::FromRGB(0xf2c79a)), 4);
  // The head reaches down to y 138 and covers the top of the overalls at 130. The cap must follow
  // it, or the head would hide the cap.
  Inked([&](const Fill& f, float g) { c.Circle({95, 96}, 42, f, g); }, Fill(Color::FromRGB(0xf2c79a)), 6);
  Inked([&](const Fill& f, float g) { c.RoundedRect({52, 50, 86, 34}, 16, f, g); }, Fill(pal::red), 5);
  c.RoundedRect({120, 70, 36, 12}, 6, Fill(pal::redDeep));
  c.Circle({82, 98}, 5, Fill(pal::ink));
  c.Circle({108, 98}, 5, Fill(pal::ink));
  c.Line({82, 116}, {108, 116}, 5, Fill(pal::ink));
}

// The names are the lookup keys, and the sizes must suit the fixed coordinates in the drawing
// functions. The 40 px borders hold the rounded corners whole: the buy button's corner starts at 6
// with radius 26 and so ends at 32, clear of the part that stretches.
std::vector<ArtItem> Items() {
  return {
      Item("upgrade_card", 128, 160, [](Canvas& c) { Card(c, pal::navy, pal::navyDeep); }, {40, 40, 40, 40}),
      Item("upgrade_card_open", 128, 160, [](Canvas& c) { Card(c, pal::blue, pal::blueDeep); }, {40, 40, 40, 40}),
      Item("upgrade_glow", 128, 160,
           [](Canvas& c) {
             c.RoundedRect({2, 2, 124, 156}, 26, Fill(Color{1, 0.95f, 0.6f, 0.55f}));
             c.RoundedRect({14, 14, 100, 132}, 18, Fill(Color{1, 1, 1, 0.8f}));
           },
           {40, 40, 40, 40}),
      Item("bar_off", 32, 48, [](Canvas& c) { Bar(c, Color::FromRGB(0x2b3256), Color::FromRGB(0x1b2040)); }),
      Item("bar_on", 32, 48, [](Canvas& c) { Bar(c, pal::green, pal::greenDeep); }),
      Item("bar_top", 32, 48, [](Canvas& c) { Bar(c, pal::gold, pal::goldDeep); }),
      Item("icon_weight", 128, 128, Weight),
      Item("icon_engine", 128, 128, Engine),
      Item("icon_gearbox", 128, 128, Gearbox),
      Item("buy_button", 160, 96, BuyButton, {40, 40, 40, 40}),
      Item("bulb", 64, 64, Bulb),
      Item("bulb_glow", 96, 96, Glow),
      Item("pumpkin", 132, 128, Pumpkin),
      Item("bat", 128, 64, Bat),
      Item("mechanic", 200, 368, Mechanic),
  };
}

// The one place the atlas is stored, empty until it is made. Both the immediate build and the
// stepped one fill it, and whichever finishes first is kept.
std::optional<Atlas>& Slot() {
  static std::optional<Atlas> atlas;
  return atlas;
}

const Atlas& TheAtlas() {
  // A request that comes before the preparation has finished builds the whole atlas here, in one
  // go.
  if (!Slot()) Slot() = BuildAtlas(Items(), 512);
  return *Slot();
}

}  // namespace

engine::render::SpritePtr Sprite(std::string_view name) { return FindSprite(TheAtlas(), name, "garage picture"); }

// Listing the names also builds the atlas if it is not there yet.
std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (auto& [name, sprite] : TheAtlas().sprites) out.push_back(name);
  return out;
}

std::vector<std::function<void()>> PreparationSteps() {
  // With the atlas already made there is nothing left to prepare, so the list of steps is empty.
  if (Slot()) return {};
  return BuildAtlasSteps(Items, 512, 2, [](Atlas atlas) {
    // A lookup may have filled the slot while the steps were running. The finished atlas is then
    // dropped, because replacing the stored one would pull it from under references already handed
    // out by TheAtlas.
    if (!Slot()) Slot() = std::move(atlas);
  });
}

}  // namespace art::garage
