// The timed offers' pictures in the kit's style: inked shapes, flat fills with a
// lighter top, the shop's coins, gems and cans.
#include "art/shop/offer_art.h"

#include <cmath>
#include <string>

#include "art/kit/kit.h"
#include "art/palette.h"
#include "art/raster/atlas.h"
#include "art/shop/pieces.h"
#include "engine/core/log.h"

namespace art::offers {
namespace {

namespace pal = palette;
using kit::Inked;
using shop::pieces::Can;
using shop::pieces::Coin;
using shop::pieces::Gem;
using Draw = std::function<void(Canvas&)>;

// Builds a list of named pictures, each a size, slicing borders and a drawing function, and hands
// the finished sprites out by name. The first call of Get builds the atlas from that list, and
// later calls look names up in the same atlas. Drawing functions are stored before they are run,
// so the ones made from parameters keep their own copies. Within a picture later shapes cover
// earlier ones, so the order of calls is the order of depth, back to front; y grows downwards.
constexpr float kPi = 3.14159265f;

ArtItem Item(std::string name, int w, int h, Draw draw, engine::render::SpriteBorder b = {}) {
  ArtItem item;
  item.name = std::move(name);
  item.width = w;
  item.height = h;
  item.border = b;
  item.draw = std::move(draw);
  return item;
}

void Rays(Canvas& c, Vec2 centre, float radius, int count, Color color) {
  for (int i = 0; i < count; ++i) {
    // Each ray takes 55% of its share of the circle, w being half its angle. With 16 rays the step
    // is 22.5 degrees and a ray is about 12.4 wide, so neighbours never overlap and a translucent
    // colour stays even. A share above 1 would make them overlap and show brighter seams.
    float a = i * 2 * kPi / count, w = kPi / count * 0.55f;
    std::vector<Vec2> ray = {centre,
                             {centre.x + std::cos(a - w) * radius, centre.y + std::sin(a - w) * radius},
                             {centre.x + std::cos(a + w) * radius, centre.y + std::sin(a + w) * radius}};
    c.Polygon(ray, Fill(color));
  }
}

void CoinPile(Canvas& c, Vec2 p) {
  // Bottom row first, then the middle two, then the top coin, so each row overlaps the one below
  // it. The offsets are from p and fit a coin radius of 24; changing one without the other opens
  // gaps in the heap.
  const Vec2 spots[] = {{-26, 10}, {26, 10}, {0, 12}, {-13, -14}, {13, -14}, {0, -36}};
  for (Vec2 s : spots) Coin(c, {p.x + s.x, p.y + s.y}, 24);
}

void GemPile(Canvas& c, Vec2 p) {
  // The two lower gems come first, so the upper one lies over both.
  const Vec2 spots[] = {{-24, 10}, {24, 10}, {0, -16}};
  for (Vec2 s : spots) Gem(c, {p.x + s.x, p.y + s.y}, 26);
}

void Cans(Canvas& c, Vec2 p) {
  Can(c, {p.x - 20, p.y}, 46);
  Can(c, {p.x + 22, p.y + 6}, 46);
}

// What a bundle holds, left and right of the picture in front of it.
void Sparkle(Canvas& c, Vec2 s, float r) {
  // How far the notches between the points sit from the centre along each axis. For r = 10 the
  // tips are 10 away and the notches at (3, 3), about 4.2 away; a larger factor makes the star
  // blunter.
  float k = r * 0.3f;
  // Tips and notches alternate clockwise from the top. The order matters, as the polygon joins the
  // points as listed.
  std::vector<Vec2> star = {{s.x, s.y - r}, {s.x + k, s.y - k}, {s.x + r, s.y}, {s.x + k, s.y + k},
                            {s.x, s.y + r}, {s.x - k, s.y + k}, {s.x - r, s.y}, {s.x - k, s.y - k}};
  c.Polygon(star, Fill(pal::white));
}

Draw Bundle(Color glow, std::vector<void (*)(Canvas&, Vec2)> piles) {
  // Copies the glow and the list of piles into the function, because it runs after Bundle has
  // returned and its arguments are gone.
  return [=](Canvas& c) {
    // The glow's own alpha is dropped for a fixed 0.35, so bundles of any colour shine equally
    // strongly.
    c.Ellipse({160, 100}, {150, 92}, Fill(Color{glow.r, glow.g, glow.b, 0.35f}));
    Rays(c, {160, 100}, 150, 16, Color{1, 1, 1, 0.16f});
    // Exactly two piles stand at x = 70 and x = 250, each 90 from the middle of the 320-wide
    // picture. Any other count, the empty list of \"bundle_everything\" included, draws none of
    // its piles and takes the sparkles below.
    if (piles.size() == 2) {
      piles[0](c, {70, 132});
      piles[1](c, {250, 132});
      return;
    }
    // Any other bundle: sparkles round the picture, which shows what it holds.
    for (Vec2 s : {Vec2{52, 60}, Vec2{270, 50}, Vec2{34, 150}, Vec2{290, 146}, Vec2{160, 22}}) Sparkle(c, s, 14);
  };
}

Draw OfferCard() {
  return [](Canvas& c) {
    Inked(
        [&](const Fill& f, float g) {
          c.RoundedRect({8, 8, 176, 240}, 34, f, g);
        },
        Fill::Vertical(8, Color::FromRGB(0xc07bff), 248, pal::purpleDeep), 6);
    // The strip ends at y = 36, inside the card's 60-high top border, so slicing stretches it
    // sideways but leaves its height alone.
    c.RoundedRect({18, 16, 156, 20}, 10, Fill(pal::shine));
  };
}

void ChestBody(Canvas& c, Color body, Color deep, Color bands) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({30, 92, 140, 78}, 10, f, g);
      },
      Fill::Vertical(92, body, 170, deep));
  // Both bands are as tall as the front, y 92 to 170, and must follow it to be seen. They cover x
  // 50 to 66 and 134 to 150, which leaves the middle free for the lock.
  for (float x : {50.f, 134.f}) c.RoundedRect({x, 92, 16, 78}, 3, Fill(bands));
  Inked([&](const Fill& f, float g) { c.RoundedRect({86, 96, 28, 32}, 6, f, g); }, Fill(pal::gold), 5);
  c.Circle({100, 110}, 5, Fill(pal::ink));
}

// An open chest with coins and gems heaped over its rim.
void OpenChest(Canvas& c, Color body, Color deep, Color bands) {
  // The lid is the rearmost part. Its gradient runs from deep to body colour, the reverse of the
  // front's, so its lower edge is the lighter one.
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({34, 30, 132, 56}, 24, f, g);
      },
      Fill::Vertical(30, deep, 86, body));
  // A translucent dark shape over the lid makes its inside look hollow, so it has to come before
  // the treasure.
  c.RoundedRect({44, 40, 112, 40}, 18, Fill(Color{0.15f, 0.08f, 0.05f, 0.6f}));
  // The front's top edge is at y = 92, so the coins in the first row are partly hidden by it. The
  // one at (60, 90) with radius 18 reaches down to 108 and loses its lower part.
  const Vec2 coins[] = {{60, 90}, {88, 82}, {116, 84}, {142, 92}, {74, 70}, {104, 64}, {130, 72}};
  for (Vec2 p : coins) Coin(c, p, 18);
  Gem(c, {96, 52}, 18);
  // Drawn last so that the front hides the bottoms of the coins. Moved earlier, it would leave
  // them floating in front of the chest and over its lock.
  ChestBody(c, body, deep, bands);
}

void Crate(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({34, 70, 132, 104}, 8, f, g);
      },
      Fill::Vertical(70, pal::wood, 174, pal::woodDeep));
  for (float y : {80.f, 154.f}) c.RoundedRect({40, y, 120, 12}, 3, Fill(pal::woodDeep));
  c.Line({48, 92}, {152, 150}, 12, Fill(pal::woodDeep));
  // Unlike the chest's treasure, these pieces are drawn after the box and rest on its edge. The
  // gem at y = 52 with radius 24 reaches 76, 6 past the box's top at 70.
  Gem(c, {78, 52}, 24);
  Gem(c, {124, 56}, 22);
  Coin(c, {102, 60}, 18);
}

void Sack(Canvas& c) {
  std::vector<Vec2> bag;
  // The left half runs from the neck down to the middle of the base, and the right half mirrors it
  // about x = 100 back up to the neck. The control points on both sides of (100, 176) share its y,
  // which keeps the base smooth instead of pointed.
  AppendBezier(bag, {70, 64}, {10, 100}, {20, 176}, {100, 176}, 14);
  AppendBezier(bag, {100, 176}, {180, 176}, {190, 100}, {130, 64}, 14);
  Inked([&](const Fill& f, float g) { c.Polygon(bag, f, g); },
        Fill::Vertical(64, Color::FromRGB(0xd9a066), 176, Color::FromRGB(0x8a5527)));
  // The tie covers the straight edge at y = 64 where the polygon closes across the neck, so it
  // must come after the bag.
  Inked([&](const Fill& f, float g) { c.RoundedRect({66, 50, 68, 20}, 9, f, g); }, Fill(pal::goldDeep), 5);
  Inked(
      [&](const Fill& f, float g) {
        c.Ellipse({100, 34}, {30, 18}, f, g);
      },
      Fill::Vertical(16, Color::FromRGB(0xd9a066), 52, Color::FromRGB(0xa86a35)));
  Coin(c, {100, 128}, 30);
}

void Barrel(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({46, 50, 108, 128}, 18, f, g);
      },
      Fill::Vertical(50, pal::red, 178, pal::redDeep));
  // The hoops span the barrel's full width, 46 to 154, so they have to be moved along with its
  // sides.
  for (float y : {76.f, 146.f}) c.RoundedRect({46, y, 108, 10}, 2, Fill(pal::ink));
  c.Line({70, 96}, {130, 128}, 8, Fill(pal::shine));
  Inked([&](const Fill& f, float g) { c.RoundedRect({84, 36, 32, 16}, 4, f, g); }, Fill(pal::steel), 5);
  // The coins come last and overlap the barrel's sides, so they stand in front of it.
  Coin(c, {44, 164}, 20);
  Coin(c, {158, 160}, 20);
}

void MegaBox(Canvas& c) {
  // A radius of 96 round (100, 104) keeps the rays inside the 200 by 200 picture: they reach at
  // most y = 200.
  Rays(c, {100, 104}, 96, 14, Color{1, 0.9f, 0.4f, 0.22f});
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({34, 84, 132, 94}, 10, f, g);
      },
      Fill::Vertical(84, pal::purple, 178, pal::purpleDeep));
  Inked([&](const Fill& f, float g) { c.RoundedRect({26, 66, 148, 32}, 9, f, g); }, Fill(pal::purple));
  // One strip from the lid's top at 66 to the box's foot at 178, drawn after both so that it runs
  // unbroken over the lid's edge.
  c.RoundedRect({90, 66, 20, 112}, 2, Fill(pal::gold));
  Inked([&](const Fill& f, float g) { c.Ellipse({74, 50}, {24, 15}, f, g); }, Fill(pal::gold), 6);
  Inked([&](const Fill& f, float g) { c.Ellipse({126, 50}, {24, 15}, f, g); }, Fill(pal::gold), 6);
  // The bow's loops end at x = 98 and begin again at x = 102. The knot, from 88 to 112, closes
  // that gap and therefore follows them.
  Inked([&](const Fill& f, float g) { c.Circle({100, 58}, 12, f, g); }, Fill(pal::goldDeep), 5);
  for (Vec2 s : {Vec2{40, 40}, Vec2{164, 34}, Vec2{170, 120}}) Sparkle(c, s, 10);
}

Draw Pill(Color top, Color bottom) {
  return [=](Canvas& c) {
    Inked(
        [&](const Fill& f, float g) {
          // The radius is half the height of 52, which turns the short ends into half circles.
          c.RoundedRect({6, 6, 148, 52}, 26, f, g);
        },
        Fill::Vertical(6, top, 58, bottom), 5);
    c.RoundedRect({18, 12, 124, 12}, 6, Fill(pal::shine));
  };
}

std::vector<ArtItem> Items() {
  // The names are what callers pass to Get, so renaming an entry breaks its lookups. The pictures
  // \"offer_0\" to \"offer_4\" must stay in step with kOfferPictures: a larger count without a
  // matching entry here gives a null sprite. The four border numbers go to pictures that are
  // sliced.
  std::vector<ArtItem> items = {
      Item("card_offer", 192, 256, OfferCard(), {60, 60, 60, 60}),
      Item("badge_new", 160, 64, Pill(Color::FromRGB(0xff6a5c), pal::redDeep), {30, 0, 30, 0}),
      Item("price_strike", 128, 16,
           [](Canvas& c) {
             c.Line({6, 8}, {122, 8}, 6, Fill(pal::red), 2);
           },
           {12, 0, 12, 0}),
      Item("bundle_coins_gems", 320, 200, Bundle(pal::gold, {CoinPile, GemPile})),
      Item("bundle_fuel_gems", 320, 200, Bundle(pal::gem, {GemPile, Cans})),
      Item("bundle_fuel_coins", 320, 200, Bundle(pal::orange, {CoinPile, Cans})),
      Item("bundle_everything", 320, 200, Bundle(Color::FromRGB(0xff8af0), {})),
      Item("offer_0", 200, 200, [](Canvas& c) { OpenChest(c, pal::wood, pal::woodDeep, pal::goldDeep); }),
      Item("offer_1", 200, 200, Crate),
      Item("offer_2", 200, 200, Sack),
      Item("offer_3", 200, 200,
           [](Canvas& c) {
             OpenChest(c, pal::gold, pal::goldDeep, pal::purple);
             Can(c, {164, 150}, 40);
           }),
      Item("offer_4", 200, 200, Barrel),
      Item("offer_mega_box", 200, 200, MegaBox),
      Item("welcome_panel", 192, 256,
           [](Canvas& c) {
             Inked(
                 [&](const Fill& f, float g) {
                   c.RoundedRect({8, 8, 176, 240}, 34, f, g);
                 },
                 Fill::Vertical(8, Color::FromRGB(0xff7a4a), 248, pal::redDeep), 6);
             // A gold line inside the edge.
             c.RoundedRect({24, 24, 144, 208}, 22, Fill(pal::gold), 4);
             // Paints over the middle of the gold shape and leaves just its rim as the line.
             // Swapped, the two calls would give a solid gold panel.
             c.RoundedRect({24, 24, 144, 208}, 22, Fill::Vertical(24, Color::FromRGB(0xff7a4a), 232, pal::redDeep));
           },
           {60, 60, 60, 60}),
      Item("welcome_ribbon", 320, 96,
           [](Canvas& c) {
             // Each tail has a notch 18 deep in its outer end, from x = 6 to 24 on the left. The
             // inner ends reach x = 60, under the band that starts at 36, so no gap shows between
             // them.
             std::vector<Vec2> tailL = {{6, 30}, {60, 30}, {60, 88}, {6, 88}, {24, 59}};
             std::vector<Vec2> tailR = {{314, 30}, {260, 30}, {260, 88}, {314, 88}, {296, 59}};
             for (auto* t : {&tailL, &tailR})
               Inked([&](const Fill& f, float g) { c.Polygon(*t, f, g); }, Fill(pal::goldDeep), 5);
             Inked(
                 [&](const Fill& f, float g) {
                   c.RoundedRect({36, 10, 248, 64}, 10, f, g);
                 },
                 Fill::Vertical(10, pal::gold, 74, pal::orange), 5);
             c.RoundedRect({48, 16, 224, 12}, 6, Fill(pal::shine));
           },
           {70, 0, 70, 0}),
      Item("welcome_gift", 256, 256,
           [](Canvas& c) {
             c.Ellipse({128, 150}, {118, 100}, Fill(Color{1, 0.85f, 0.3f, 0.3f}));
             Rays(c, {128, 140}, 126, 18, Color{1, 1, 1, 0.18f});
             // These coins come before the chest, which covers the inner edges of the two at its
             // sides.
             Coin(c, {42, 196}, 26);
             Coin(c, {214, 192}, 26);
             Coin(c, {196, 226}, 22);
             c.Ellipse({128, 226}, {96, 14}, Fill(pal::shadow));
             // The chest, a little larger than the offer's, in gold.
             Inked(
                 [&](const Fill& f, float g) {
                   c.RoundedRect({50, 60, 156, 64}, 28, f, g);
                 },
                 Fill::Vertical(60, pal::goldDeep, 124, pal::gold));
             c.RoundedRect({62, 72, 132, 44}, 20, Fill(Color{0.15f, 0.08f, 0.05f, 0.6f}));
             const Vec2 coins[] = {{76, 128}, {108, 118}, {140, 120}, {172, 128}, {92, 104}, {126, 98}, {158, 106}};
             for (Vec2 p : coins) Coin(c, p, 20);
             Gem(c, {122, 80}, 20);
             // The front again follows the treasure to hide the lower coins' bottoms; its top edge
             // is at y = 128.
             Inked(
                 [&](const Fill& f, float g) {
                   c.RoundedRect({46, 128, 164, 92}, 12, f, g);
                 },
                 Fill::Vertical(128, pal::gold, 220, pal::goldDeep));
             for (float x : {70.f, 170.f}) c.RoundedRect({x, 128, 18, 92}, 3, Fill(pal::purple));
             Inked([&](const Fill& f, float g) { c.RoundedRect({112, 134, 32, 36}, 6, f, g); }, Fill(pal::purple), 5);
             c.Circle({128, 150}, 6, Fill(pal::ink));
           }),
      Item("rays", 256, 256,
           [](Canvas& c) {
             // The radius is half the picture's side, so the tips just reach its edges and are not
             // cut off.
             Rays(c, {128, 128}, 128, 20, Color{1, 1, 1, 0.22f});
           }),
  };
  return items;
}

const Atlas& TheAtlas() {
  // A function-local static is built once, at the first call, even if several threads make it
  // together; the reference stays valid until the program ends.
  static const Atlas atlas = BuildAtlas(Items());
  return atlas;
}

}  // namespace

engine::render::SpritePtr Get(std::string_view name) {
  auto it = TheAtlas().sprites.find(name);
  // An unknown name is not fatal: it is logged and gives null, so callers must be ready for a null
  // sprite. The string is built just for the message.
  if (it == TheAtlas().sprites.end()) {
    engine::LogWarning("Art: no offer picture named '" + std::string(name) + "'");
    return nullptr;
  }
  return it->second;
}

}  // namespace art::offers
