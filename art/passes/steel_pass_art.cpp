// The steel pass in the kit's style: brushed steel, gold for premium, inked outlines.
#include "art/passes/steel_pass_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/kit/kit.h"
#include "art/palette.h"
#include "art/raster/atlas.h"

namespace art::passes {
namespace {

namespace pal = palette;
using kit::Inked;
constexpr float kPi = 3.14159265f;

// The border stays empty for pictures shown whole; the panels and the wide button pass one so that
// they can be stretched.
ArtItem Item(std::string name, int w, int h, std::function<void(Canvas&)> draw, engine::render::SpriteBorder b = {}) {
  ArtItem item;
  item.name = std::move(name);
  item.width = w;
  item.height = h;
  item.border = b;
  item.draw = std::move(draw);
  return item;
}

ArtItem Panel(std::string name, Color top, Color bottom, Color rim) {
  // The colours are captured by value because the lambda is called when the atlas is built, after
  // Panel has returned and its parameters are gone.
  return Item(std::move(name), 200, 200,
              [=](Canvas& c) {
                Inked(
                    [&](const Fill& f, float g) {
                      c.RoundedRect({8, 8, 184, 184}, 36, f, g);
                    },
                    Fill::Vertical(8, top, 192, bottom), 7);
                // The four rings sit 28 pixels in from the edges (200 - 28 = 172). That is well
                // inside the 64-pixel border, so they stay round when the panel is stretched.
                c.Ring({28, 28}, 6, 3, Fill(rim));
                c.Ring({172, 28}, 6, 3, Fill(rim));
                c.Ring({28, 172}, 6, 3, Fill(rim));
                c.Ring({172, 172}, 6, 3, Fill(rim));
                c.RoundedRect({30, 16, 140, 12}, 6, Fill(pal::shine));
              },
              {64, 64, 64, 64});
}

void Lamp(Canvas& c, bool on) {
  // The glow goes down first: with radius 44 it shows as a halo of 16 pixels around the bulb of
  // radius 28. An unlit lamp has none.
  if (on) c.Circle({48, 48}, 44, Fill(Color{0.55f, 1, 0.4f, 0.35f}));
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({48, 48}, 28, f, g);
      },
      on ? Fill::Vertical(20, pal::grassLight, 76, pal::greenDeep) : Fill::Vertical(20, pal::steelDeep, 76, pal::tyre));
  c.Ellipse({40, 36}, {10, 6}, Fill(pal::shine));
}

void Mark(Canvas& c, bool claimed) {
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({40, 40}, 32, f, g);
      },
      Fill(claimed ? pal::green : Color::FromRGB(0x4a4d63)));
  if (claimed) {
    // The two strokes of the tick share the point (36, 54), so they meet without a gap. An open
    // mark stays a plain grey disc.
    c.Line({24, 42}, {36, 54}, 9, Fill(pal::white));
    c.Line({36, 54}, {58, 28}, 9, Fill(pal::white));
  }
}

void Turbo(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({64, 64}, 44, f, g);
      },
      Fill::Vertical(20, pal::steel, 108, pal::steelDeep));
  for (int i = 0; i < 6; ++i) {
    // Six blades, 60 degrees apart, each 36 long and so well within the disc of radius 44. The
    // orange hub comes after them to cover the point where they meet.
    float a = kPi * 2 * static_cast<float>(i) / 6;
    c.Line({64, 64}, {64 + 36 * std::cos(a), 64 + 36 * std::sin(a)}, 8, Fill(pal::steelDeep));
  }
  Inked([&](const Fill& f, float g) { c.Circle({64, 64}, 12, f, g); }, Fill(pal::orange), 4);
}

void Tire(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.Circle({64, 64}, 50, f, g); }, Fill(pal::tyre));
  // Worked from the outside in, each smaller circle over the larger one: tread, groove, rim, hub.
  // In another order the black tyre would hide the rest.
  c.Ring({64, 64}, 42, 5, Fill(Color::FromRGB(0x45444f)));
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({64, 64}, 24, f, g);
      },
      Fill::Vertical(40, pal::steel, 88, pal::steelDeep), 4);
  c.Circle({64, 64}, 7, Fill(pal::steelDeep));
}

void Armor(Canvas& c) {
  // Points go round the edge in order, as the polygon joins neighbours. Both shields are symmetric
  // about x = 64: 108 and 20 each lie 44 away, and 90 and 38 each 26.
  std::vector<Vec2> shield = {{64, 12}, {108, 28}, {102, 76}, {64, 116}, {26, 76}, {20, 28}};
  Inked([&](const Fill& f, float g) { c.Polygon(shield, f, g); }, Fill::Vertical(12, pal::steel, 116, pal::steelDeep));
  std::vector<Vec2> inner = {{64, 30}, {90, 40}, {86, 72}, {64, 96}, {42, 72}, {38, 40}};
  c.Polygon(inner, Fill(pal::blueDeep));
}

void Gun(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({16, 52, 96, 24}, 8, f, g); }, Fill(pal::steelDeep));
  // Painted over the long bar, whose ends stick out on both sides; the dark block after it
  // overlaps the lower edge from 80 to 88.
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({30, 40, 46, 48}, 10, f, g);
      },
      Fill::Vertical(40, pal::steel, 88, pal::steelDeep));
  Inked([&](const Fill& f, float g) { c.RoundedRect({36, 80, 22, 34}, 6, f, g); }, Fill(pal::tyre));
  c.Circle({112, 64}, 8, Fill(pal::orange));
}

void Spark(Canvas& c) {
  auto star = StarPoints({32, 32}, 4, 30, 8);
  c.Polygon(star, Fill(Color{1, 0.95f, 0.55f, 1}));
  // Comes second so that the white core covers the middle of the star.
  c.Circle({32, 32}, 8, Fill(pal::white));
}

std::vector<ArtItem> Items() {
  return {
      Panel("sp_panel_normal", Color::FromRGB(0x8c97ad), Color::FromRGB(0x4d5670), pal::steel),
      Panel("sp_panel_premium", pal::gold, pal::orangeDeep, pal::white),
      Panel("sp_card_panel", Color::FromRGB(0x5d6780), Color::FromRGB(0x343a4f), pal::steelDeep),
      Item("sp_lamp_off", 96, 96, [](Canvas& c) { Lamp(c, false); }),
      Item("sp_lamp_on", 96, 96, [](Canvas& c) { Lamp(c, true); }),
      Item("sp_mark_open", 80, 80, [](Canvas& c) { Mark(c, false); }),
      Item("sp_mark_claimed", 80, 80, [](Canvas& c) { Mark(c, true); }),
      Item("sp_turbo", 128, 128, Turbo),
      Item("sp_tire", 128, 128, Tire),
      Item("sp_armor", 128, 128, Armor),
      Item("sp_gun", 128, 128, Gun),
      Item("sp_activate", 160, 96,
           [](Canvas& c) {
             // The body starts at 6 with a corner radius of 30, so its corners end at 36, inside
             // the 40-pixel border, and keep their shape when the button widens.
             Inked(
                 [&](const Fill& f, float g) {
                   c.RoundedRect({6, 6, 148, 84}, 30, f, g);
                 },
                 Fill::Vertical(6, pal::orange, 90, pal::orangeDeep), 6);
             c.RoundedRect({24, 14, 112, 12}, 6, Fill(pal::shine));
           },
           {40, 40, 40, 40}),
      Item("sp_spark", 64, 64, Spark),
  };
}

const Atlas& TheAtlas() {
  // Built once, on the first request, and kept until the program ends; that request waits while
  // all the pictures are drawn.
  static const Atlas atlas = BuildAtlas(Items());
  return atlas;
}

}  // namespace

engine::render::SpritePtr Get(std::string_view name) { return FindSprite(TheAtlas(), name, "steel pass picture"); }

}  // namespace art::passes
