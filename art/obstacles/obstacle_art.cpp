// The breakables in the kit's style: inked outlines, flat fills with a lighter
// top. Crates grow sturdier with their weight (pale pine, dark oak, braced,
// banded, steel-cornered, riveted steel), so a heavy one reads as heavy before
// the car finds out.
#include "art/obstacles/obstacle_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/kit/kit.h"
#include "art/palette.h"
#include "art/raster/atlas.h"
#include "art/raster/kept.h"

namespace art::obstacles {
namespace {

namespace pal = palette;
using kit::Inked;
constexpr float kPi = 3.14159265f;

// Takes a std::string because many names are put together from a number at run time. No border is
// set.
ArtItem Item(std::string name, int w, int h, std::function<void(Canvas&)> draw) {
  ArtItem item;
  item.name = std::move(name);
  item.width = w;
  item.height = h;
  item.draw = std::move(draw);
  return item;
}

// face and deep are the top and bottom of the body's gradient, with deep also used for the board
// lines; trim colours the brace and the bands. Each flag adds one layer independently of the
// others.
struct CrateLook {
  Color face, deep, trim;
  bool brace, bands, corners, rivets;
};

// The row number is the crate's number in its name. Items() loops over exactly six rows, so adding
// or removing one means changing that count too.
const CrateLook kCrates[] = {
    {Color::FromRGB(0xe0b070), Color::FromRGB(0xb98645), Color::FromRGB(0x8a5a2a), false, false, false, false},
    {pal::wood, pal::woodDeep, Color::FromRGB(0x5e3013), true, false, false, false},
    {Color::FromRGB(0x9c5a2c), Color::FromRGB(0x6a3a18), Color::FromRGB(0x3f220e), true, true, false, false},
    {Color::FromRGB(0x7a8a48), Color::FromRGB(0x4f5e2a), pal::steelDeep, false, true, true, false},
    {Color::FromRGB(0x6b4a2e), Color::FromRGB(0x45301c), pal::steel, true, true, true, true},
    {pal::steel, pal::steelDeep, Color::FromRGB(0x5f6b82), false, true, true, true},
};

// s is the side of the square picture in pixels. The body keeps 6 pixels free all round for the
// outline: at 100 it spans 6 to 94. The layers below are painted from the boards outwards, so each
// later one covers the earlier.
void Crate(Canvas& c, const CrateLook& k, float s) {
  Rect body{6, 6, s - 12, s - 12};
  Inked([&](const Fill& f, float g) { c.RoundedRect(body, 6, f, g); },
        Fill::Vertical(body.y, k.face, body.yMax(), k.deep));
  // Splits the body into three equal boards; at size 100 the lines lie near y = 35.3 and 64.7.
  for (float y : {body.y + body.height / 3, body.y + 2 * body.height / 3})
    c.Line({body.x + 6, y}, {body.xMax() - 6, y}, 3, Fill(k.deep));
  if (k.brace) c.Line({body.x + 10, body.yMax() - 10}, {body.xMax() - 10, body.y + 10}, 9, Fill(k.trim));
  if (k.bands) {
    // The right band starts 24 in from the edge because it is 10 wide, which leaves the same gap
    // of 14 on both sides.
    for (float x : {body.x + 14, body.xMax() - 24}) c.RoundedRect({x, body.y, 10, body.height}, 2, Fill(k.trim));
  }
  if (k.corners) {
    // Subtracting the plate's own 18 puts the far plates flush with the right and bottom edges.
    for (float x : {body.x, body.xMax() - 18})
      for (float y : {body.y, body.yMax() - 18}) c.RoundedRect({x, y, 18, 18}, 4, Fill(pal::steelDeep));
  }
  if (k.rivets) {
    // An inset of 9 is half a corner plate, so the rivets land in the middle of the plates where a
    // crate has both.
    for (float x : {body.x + 9, body.xMax() - 9})
      for (float y : {body.y + 9, body.yMax() - 9}) c.Circle({x, y}, 3.5f, Fill(pal::ink));
  }
  c.RoundedRect({body.x + 6, body.y + 4, body.width - 12, 5}, 2, Fill(pal::shine));
}

void Shard(Canvas& c, Color face, Color deep, float w, float h) {
  // The five corners mix fractions of the size with small fixed margins, so one outline serves
  // pieces of different sizes. For 40 by 26 they are (3, 9.1), (16, 3), (37, 5.2), (34, 23) and
  // (12, 21).
  const Vec2 pts[] = {{3, h * 0.35f}, {w * 0.4f, 3}, {w - 3, h * 0.2f}, {w - 6, h - 3}, {w * 0.3f, h - 5}};
  Inked([&](const Fill& f, float g) { c.Polygon(pts, f, g); }, Fill::Vertical(0, face, h, deep), 3);
}

void Plank(Canvas& c, float w, float h) {
  Rect r{4, 4, w - 8, h - 8};
  Inked([&](const Fill& f, float g) { c.RoundedRect(r, 5, f, g); },
        Fill::Vertical(r.y, pal::wood, r.yMax(), pal::woodDeep));
  // Grain and nails keep fixed distances from the ends, so a longer plank stretches only the lines
  // between them.
  for (float t : {0.3f, 0.62f})
    c.Line({r.x + 8, r.y + r.height * t}, {r.xMax() - 8, r.y + r.height * t}, 2, Fill(pal::woodDeep));
  for (float x : {r.x + 12, r.xMax() - 12}) c.Circle({x, r.y + r.height / 2}, 3, Fill(pal::ink));
}

void Cone(Canvas& c) {
  const Vec2 body[] = {{50, 6}, {78, 88}, {22, 88}};
  Inked([&](const Fill& f, float g) { c.Polygon(body, f, g); }, Fill::Vertical(6, pal::orange, 88, pal::orangeDeep));
  // The slanted sides follow the cone just inside its edge: at y = 36 the cone's right side is at
  // about 60.2 and the band stops at 60.
  const Vec2 band[] = {{40, 36}, {60, 36}, {66, 56}, {34, 56}};
  c.Polygon(band, Fill(pal::white));
  // Drawn after the body to hide its lower edge, which ends at 88, behind the foot.
  Inked([&](const Fill& f, float g) { c.RoundedRect({12, 86, 76, 10}, 3, f, g); }, Fill(pal::orangeDeep));
}

void ChestPicture(Canvas& c) {
  Rect body{8, 40, 104, 66};
  Inked([&](const Fill& f, float g) { c.RoundedRect(body, 8, f, g); },
        Fill::Vertical(body.y, pal::wood, body.yMax(), pal::woodDeep));
  // The lid reaches down to 46 and the body starts at 40, so the lid has to be painted second to
  // cover the body's upper edge.
  Rect lid{8, 12, 104, 34};
  Inked([&](const Fill& f, float g) { c.RoundedRect(lid, 14, f, g); },
        Fill::Vertical(lid.y, Color::FromRGB(0xd08040), lid.yMax(), pal::wood));
  // The straps run from the lid's top at 12 to the body's bottom at 106, and the lock plate after
  // them lies across the seam.
  for (float x : {26.f, 82.f}) c.RoundedRect({x, 12, 12, 94}, 3, Fill::Vertical(12, pal::gold, 106, pal::goldDeep));
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({48, 38, 24, 26}, 5, f, g);
      },
      Fill::Vertical(38, pal::gold, 64, pal::goldDeep));
  c.Circle({60, 50}, 4, Fill(pal::ink));
  c.RoundedRect({14, 16, 92, 5}, 2, Fill(pal::shine));
}

void Sparkle(Canvas& c) {
  // Four lines through the centre, 45 degrees apart, make eight rays. Even ones are 6 thick and
  // odd ones 3, so the upright and level rays dominate.
  for (int i = 0; i < 4; ++i) {
    float a = static_cast<float>(i) * kPi / 4;
    Vec2 d{std::cos(a) * 28, std::sin(a) * 28};
    c.Line({32 - d.x, 32 - d.y}, {32 + d.x, 32 + d.y}, i % 2 ? 3 : 6, Fill(pal::gold.WithAlpha(0.9f)));
  }
  c.Circle({32, 32}, 8, Fill(pal::white));
}

void Coin(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({24, 24}, 19, f, g);
      },
      Fill::Vertical(5, pal::gold, 43, pal::goldDeep), 3);
  c.Circle({24, 24}, 11, Fill(pal::goldDeep));
  c.Ellipse({18, 16}, {6, 3}, Fill(pal::shine));
}

// a is the top colour and b the bottom one; fire adds a flame under the hazard sign.
struct BarrelLook {
  Color a, b;
  bool fire;
};
const BarrelLook kBarrels[] = {{pal::red, pal::red, false},
                               {pal::green, pal::green, false},
                               {pal::red, pal::green, false},
                               {pal::orange, pal::red, true}};

void BarrelPicture(Canvas& c, const BarrelLook& k, bool dirty) {
  Rect r{10, 6, 80, 108};
  // Dirt replaces both colours, so grimy barrels 0, 1 and 2 look the same and only number 3 still
  // differs, by its flame.
  Color top = dirty ? pal::dirt : k.a, bottom = dirty ? pal::dirtDeep : (k.a == k.b ? k.a : k.b);
  Inked([&](const Fill& f, float g) { c.RoundedRect(r, 12, f, g); }, Fill::Vertical(r.y, top, r.yMax(), bottom));
  Color rim = dirty ? Color::FromRGB(0x4a3a2a) : Color::FromRGB(0x3a3a44);
  for (float y : {r.y + 20, r.yMax() - 26}) c.RoundedRect({r.x, y, r.width, 7}, 3, Fill(rim));
  // The hazard sign.
  const Vec2 sign[] = {{50, 40}, {66, 72}, {34, 72}};
  Inked([&](const Fill& f, float g) { c.Polygon(sign, f, g); }, Fill(dirty ? pal::creamDeep : pal::gold), 3);
  c.Line({50, 50}, {50, 62}, 4, Fill(pal::ink));
  c.Circle({50, 67}, 2.5f, Fill(pal::ink));
  // Painted after the lower hoop, which it crosses: the hoop covers 88 to 95 and the flame 84 to
  // 108.
  if (k.fire) {
    const Vec2 flame[] = {{50, 84}, {60, 98}, {50, 108}, {40, 98}};
    c.Polygon(flame, Fill(pal::gold));
  }
  // A grimy barrel gets dark blots in place of the highlight.
  if (dirty) {
    for (Vec2 p : {Vec2{24, 30}, Vec2{70, 88}, Vec2{30, 96}, Vec2{74, 36}}) c.Circle(p, 6, Fill(pal::shadow));
  } else {
    c.RoundedRect({r.x + 10, r.y + 8, 8, r.height - 16}, 4, Fill(pal::shine));
  }
}

void Balloon(Canvas& c) {
  c.Line({50, 110}, {50, 150}, 2, Fill(pal::ink));
  Inked(
      [&](const Fill& f, float g) {
        c.Ellipse({50, 58}, {40, 50}, f, g);
      },
      Fill::Vertical(8, Color::FromRGB(0xffe066), 108, pal::goldDeep));
  // The knot spans 104 to 112, bridging the balloon's bottom at 108 and the string's start at 110,
  // and is painted over both.
  const Vec2 knot[] = {{44, 112}, {56, 112}, {50, 104}};
  c.Polygon(knot, Fill(pal::goldDeep));
  c.Ellipse({34, 36}, {9, 16}, Fill(pal::shine));
}

void MinePicture(Canvas& c) {
  // Eight spikes, 45 degrees apart, run from 30 to 52 pixels off the centre. They come first so
  // that the body, with radius 38, hides their inner ends.
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * kPi / 4;
    Vec2 d{std::cos(a), std::sin(a)};
    Inked(
        [&](const Fill& f, float g) {
          c.Line({60 + d.x * 30, 60 + d.y * 30}, {60 + d.x * 52, 60 + d.y * 52}, 9, f, g);
        },
        Fill(pal::steelDeep), 3);
  }
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({60, 60}, 38, f, g);
      },
      Fill::Vertical(22, Color::FromRGB(0x5a6070), 98, Color::FromRGB(0x2a2e38)));
  c.Circle({48, 46}, 9, Fill(pal::shine));
  c.Circle({60, 60}, 6, Fill(pal::red));
}

void Link(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.Ring({20, 36}, 14, 7, f, g); }, Fill(pal::steelDeep), 3);
}

void Puff(Canvas& c, Color inner, Color outer) {
  // Discs go from largest to smallest, since a big one painted later would cover the small ones.
  // The first has radius 30, the outer colour and opacity 0.2; the last has radius 3.75, nearly
  // the inner colour and opacity 0.9. Their overlap gives the soft edge.
  for (int i = 8; i >= 1; --i) {
    float t = static_cast<float>(i) / 8;
    Color col{inner.r + (outer.r - inner.r) * t, inner.g + (outer.g - inner.g) * t, inner.b + (outer.b - inner.b) * t,
              0.2f + 0.8f * (1 - t)};
    c.Circle({32, 32}, 30 * t, Fill(col));
  }
}

std::vector<ArtItem> Items() {
  std::vector<ArtItem> items;
  for (int i = 0; i < 6; ++i) {
    // The drawing lambdas hold this reference and run after Items() has returned, which works
    // because the table is a constant at namespace scope.
    const CrateLook& k = kCrates[i];
    items.push_back(Item("crate_" + std::to_string(i), 100, 100, [&k](Canvas& c) { Crate(c, k, 100); }));
    items.push_back(
        Item("crate_" + std::to_string(i) + "_piece", 40, 26, [&k](Canvas& c) { Shard(c, k.face, k.deep, 40, 26); }));
  }
  for (int n = 1; n <= 3; ++n) {
    // At 100 pixels a metre the planks come out 200, 280 and 360 wide. The lambda copies w, as the
    // variable is gone by the time it draws.
    int w = static_cast<int>(PlankLength(n) * 100);
    items.push_back(Item("plank_" + std::to_string(n), w, 30, [w](Canvas& c) { Plank(c, static_cast<float>(w), 30); }));
  }
  items.push_back(Item("plank_piece", 60, 24, [](Canvas& c) { Shard(c, pal::wood, pal::woodDeep, 60, 24); }));
  items.push_back(Item("cone", 100, 100, Cone));
  items.push_back(Item("cone_piece", 34, 26, [](Canvas& c) { Shard(c, pal::orange, pal::orangeDeep, 34, 26); }));
  items.push_back(Item("chest", 120, 110, ChestPicture));
  items.push_back(Item("chest_piece", 40, 28, [](Canvas& c) { Shard(c, pal::wood, pal::woodDeep, 40, 28); }));
  items.push_back(Item("sparkle", 64, 64, Sparkle));
  items.push_back(Item("chest_coin", 48, 48, Coin));
  for (int i = 0; i < 4; ++i) {
    // Clean and grimy pictures share number and size, so one can stand in for the other by name
    // alone.
    const BarrelLook& k = kBarrels[i];
    items.push_back(Item("barrel_" + std::to_string(i), 100, 120, [&k](Canvas& c) { BarrelPicture(c, k, false); }));
    items.push_back(
        Item("barrel_dirty_" + std::to_string(i), 100, 120, [&k](Canvas& c) { BarrelPicture(c, k, true); }));
  }
  items.push_back(Item("barrel_balloon", 100, 152, Balloon));
  items.push_back(Item("mine", 120, 120, MinePicture));
  items.push_back(Item("mine_piece", 34, 26, [](Canvas& c) { Shard(c, pal::steelDeep, pal::tyre, 34, 26); }));
  items.push_back(Item("mine_link", 40, 72, Link));
  items.push_back(Item("blast", 64, 64, [](Canvas& c) { Puff(c, Color::FromRGB(0xfff3b0), pal::orangeDeep); }));
  items.push_back(
      Item("smoke", 64, 64, [](Canvas& c) { Puff(c, Color::FromRGB(0x9a9aa4), Color::FromRGB(0x3a3a44)); }));
  items.push_back(Item("flame", 64, 64, [](Canvas& c) { Puff(c, pal::gold, pal::red); }));
  return items;
}

// One key for both ways of making the atlas, on demand and in steps, so each finds what the other
// has stored.
constexpr const char* kKept = "obstacles";

std::shared_ptr<const Atlas> TheAtlas() {
  return Kept::Get<Atlas>(kKept, [] { return BuildAtlas(Items(), 1024); });
}

}  // namespace

// The shared pointer from TheAtlas() lives until the end of the whole expression, which keeps the
// atlas alive during the lookup.
engine::render::SpritePtr Get(std::string_view name) { return FindSprite(*TheAtlas(), name, "obstacle art"); }

std::vector<std::function<void()>> PreparationSteps() {
  if (Kept::Has(kKept)) return {};
  // Uses the same items and the same 1024 as the on-demand build. A picture requested between two
  // steps builds the atlas at once, so the final callback checks again and leaves an atlas already
  // kept in place.
  return BuildAtlasSteps(Items, 1024, 2, [](Atlas atlas) {
    if (!Kept::Has(kKept)) Kept::Get<Atlas>(kKept, [&] { return std::move(atlas); });
  });
}

}  // namespace art::obstacles
