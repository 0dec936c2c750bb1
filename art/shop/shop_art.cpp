// The shop's pictures in the kit's style: inked shapes, flat fills with a lighter top.
#include "art/shop/shop_art.h"

#include <cmath>
#include <string>

#include "art/kit/kit.h"
#include "art/palette.h"
#include "art/raster/atlas.h"
#include "art/shop/pieces.h"
#include "engine/core/log.h"

namespace art::shop {
namespace {

namespace pal = palette;
using kit::Inked;
using pieces::Can;
using pieces::Coin;
using pieces::Gem;

// Describes the pictures as names, sizes, borders and drawing functions, builds one atlas from
// them at the first lookup and answers later lookups from it. Card and Pile return functions that
// are run after they have returned, so they capture their arguments by value. The piles are made
// in a loop, and their numbers are part of the names callers ask for.
ArtItem Item(std::string name, int w, int h, std::function<void(Canvas&)> draw, engine::render::SpriteBorder b = {}) {
  ArtItem item;
  item.name = std::move(name);
  item.width = w;
  item.height = h;
  item.border = b;
  item.draw = std::move(draw);
  return item;
}

std::function<void(Canvas&)> Card(Color top, Color bottom) {
  return [=](Canvas& c) {
    Inked(
        [&](const Fill& f, float g) {
          c.RoundedRect({8, 8, 176, 240}, 34, f, g);
        },
        Fill::Vertical(8, top, 248, bottom), 6);
    // Lies at y 16 to 36, within the card's 60-high top border, so slicing does not change its
    // height.
    c.RoundedRect({18, 16, 156, 20}, 10, Fill(pal::shine));
  };
}

// Piles of 1 to 7 pieces, bigger packs stacking higher.
template <class Piece>
std::function<void(Canvas&)> Pile(int n, Piece piece, float size) {
  return [=](Canvas& c) {
    // Ordered by importance: a pile uses the first n + 1 spots, so (100, 120) is in every pile and
    // the last spot just in the largest.
    const Vec2 spots[] = {{100, 120}, {62, 128}, {138, 128}, {82, 92}, {120, 92}, {100, 62}, {100, 150}};
    // Counts down so that the front piece, spot 0, is drawn last and lies on top. For n = 2 the
    // order is (138, 128), (62, 128), (100, 120). The cap of 6 is the last index of spots and must
    // follow its length; a negative n draws nothing.
    for (int i = std::min(n, 6); i >= 0; --i) piece(c, spots[i], size);
  };
}

std::vector<ArtItem> Items() {
  std::vector<ArtItem> items = {
      Item("card_blue", 192, 256, Card(Color::FromRGB(0x6fb8ff), pal::blueDeep), {60, 60, 60, 60}),
      Item("card_green", 192, 256, Card(pal::grassLight, pal::greenDeep), {60, 60, 60, 60}),
      Item("card_gold", 192, 256, Card(pal::gold, pal::goldDeep), {60, 60, 60, 60}),
      Item("card_glow", 128, 128,
           [](Canvas& c) {
             // Ten faint discs shrink from radius 62 to 12.5 and add up to a soft fall-off: one
             // layer of 0.09 at the rim, about 0.61 where all ten overlap.
             for (int i = 0; i < 10; ++i) c.Circle({64, 64}, 62 - i * 5.5f, Fill(Color{1, 1, 1, 0.09f}));
           }),
      Item("ribbon", 160, 64,
           [](Canvas& c) {
             // Both ends are notched 14 deep. The notches end 20 from the picture's sides, inside
             // the border of 30, so slicing keeps their shape.
             std::vector<Vec2> pts = {{6, 8}, {154, 8}, {140, 32}, {154, 56}, {6, 56}, {20, 32}};
             Inked([&](const Fill& f, float g) { c.Polygon(pts, f, g); }, Fill::Vertical(8, pal::red, 56, pal::redDeep),
                   4);
           },
           {30, 0, 30, 0}),
      Item("tab_bar", 64, 24,
           [](Canvas& c) {
             c.RoundedRect({2, 2, 60, 20}, 10, Fill(pal::gold));
           },
           {12, 0, 12, 0}),
      Item("clock", 96, 96,
           [](Canvas& c) {
             Inked([&](const Fill& f, float g) { c.Circle({48, 48}, 38, f, g); }, Fill(pal::white), 6);
             for (int i = 0; i < 12; ++i) {
               // Twelve steps of 30 degrees, one dot per hour.
               float a = i * 3.14159f / 6;
               c.Circle({48 + 30 * std::cos(a), 48 + 30 * std::sin(a)}, 2.5f, Fill(pal::ink));
             }
           }),
      Item("clock_hand", 16, 64,
           [](Canvas& c) {
             // The bar's foot is at y = 34, just past the middle of the 64-high picture, so
             // turning the picture about its centre swings the hand about its foot.
             c.RoundedRect({5, 4, 6, 30}, 3, Fill(pal::ink));
           }),
      Item("fuel_tank", 200, 200,
           [](Canvas& c) {
             Inked(
                 [&](const Fill& f, float g) {
                   c.RoundedRect({30, 40, 140, 130}, 26, f, g);
                 },
                 Fill::Vertical(40, pal::green, 170, pal::greenDeep), 6);
             c.RoundedRect({46, 56, 108, 24}, 12, Fill(pal::shine));
             Inked([&](const Fill& f, float g) { c.RoundedRect({120, 18, 36, 28}, 8, f, g); }, Fill(pal::steel), 5);
             c.Line({60, 100}, {140, 150}, 10, Fill(pal::greenDeep));
             c.Line({140, 100}, {60, 150}, 10, Fill(pal::greenDeep));
           }),
  };
  // Makes 21 pictures, numbered 0 to 6 for each kind. Number n shows n + 1 pieces, which is as far
  // as Pile's spots go.
  for (int n = 0; n < 7; ++n) {
    items.push_back(Item("pack_coins_" + std::to_string(n), 200, 200, Pile(n, Coin, 30)));
    items.push_back(Item("pack_gems_" + std::to_string(n), 200, 200, Pile(n, Gem, 30)));
    items.push_back(Item("pack_fuel_" + std::to_string(n), 200, 200, Pile(n, Can, 44)));
  }
  return items;
}

const Atlas& TheAtlas() {
  // Built once, at the first call, and kept until the program ends.
  static const Atlas atlas = BuildAtlas(Items());
  return atlas;
}

}  // namespace

engine::render::SpritePtr Get(std::string_view name) { return FindSprite(TheAtlas(), name, "shop picture"); }

}  // namespace art::shop
