// The rewarded videos' pictures in the kit's style: inked shapes, flat fills with a lighter top.
#include "art/ads/ad_art.h"

#include <functional>
#include <string>
#include <vector>

#include "art/kit/kit.h"
#include "art/palette.h"
#include "art/raster/atlas.h"

namespace art::ads {
namespace {

namespace pal = palette;
using kit::Inked;

// Pictures that are not nine-sliced leave the border at its default.
ArtItem Item(std::string name, int w, int h, std::function<void(Canvas&)> draw, engine::render::SpriteBorder b = {}) {
  ArtItem item;
  item.name = std::move(name);
  item.width = w;
  item.height = h;
  item.border = b;
  item.draw = std::move(draw);
  return item;
}

void VideoCard(Canvas& c) {
  // The shape is handed over as a callback, so Inked decides the fill and the second number it is
  // drawn with; pass both on to the canvas call, or the outline is lost.
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({8, 8, 176, 240}, 34, f, g);
      },
      Fill::Vertical(8, Color::FromRGB(0xb98cff), 248, pal::purpleDeep), 6);
  c.RoundedRect({18, 16, 156, 20}, 10, Fill(pal::shine));
}

// Uses the same rectangle and corner radius as VideoCard, so the cover lies exactly on the card;
// change the two together.
void Cover(Canvas& c) {
  // Grey glass over the card: its picture still shows through, dulled.
  c.RoundedRect({8, 8, 176, 240}, 34, Fill(Color{0.42f, 0.45f, 0.52f, 0.72f}));
}

void PlayBadge(Canvas& c) {
  const Vec2 centre{48, 48};
  Inked([&](const Fill& f, float g) { c.Circle(centre, 38, f, g); }, Fill::Vertical(10, pal::red, 86, pal::redDeep), 6);
  // The triangle reaches further right than left of the centre because its weight sits near its
  // flat side: the mean of its x values is (38 + 38 + 70) / 3, about 48.7, close to the circle's
  // 48.
  const Vec2 play[] = {{38, 28}, {38, 68}, {70, 48}};
  c.Polygon(play, Fill(pal::white));
  c.Ellipse({36, 24}, {10, 5}, Fill(pal::shine));
}

void Gift(Canvas& c) {
  // A box with a ribbon cross and a bow, a spark beside it.
  Inked(
      [&](const Fill& f, float g) {
        // Box and lid go through one Inked call, so they share one gradient from the lid's top at
        // 66 to the box's foot at 180.
        c.RoundedRect({36, 92, 128, 88}, 14, f, g);
        c.RoundedRect({26, 66, 148, 36}, 12, f, g);
      },
      Fill::Vertical(66, pal::red, 180, pal::redDeep), 6);
  c.RoundedRect({36, 70, 128, 10}, 5, Fill(pal::shine));
  c.RoundedRect({88, 66, 24, 114}, 4, Fill::Vertical(66, pal::gold, 180, pal::goldDeep));
  // A faint shadow on the strip from 92 to 102, where the lid overlaps the box.
  c.RoundedRect({26, 92, 148, 10}, 2, Fill(Color{0, 0, 0, 0.18f}));
  // Mirrors one loop about x = 100: the outer corner at 56 from the middle lands on 44 and 156.
  for (float side : {-1.f, 1.f}) {
    const Vec2 loop[] = {{100, 66}, {100 + side * 44, 30}, {100 + side * 56, 52}, {100 + side * 20, 68}};
    Inked([&](const Fill& f, float g) { c.Polygon(loop, f, g); }, Fill::Vertical(30, pal::gold, 68, pal::goldDeep), 5);
  }
  // The knot comes after both loops to cover their inner ends.
  Inked([&](const Fill& f, float g) { c.Circle({100, 64}, 12, f, g); }, Fill(pal::gold), 5);
  // Points alternate between 22 pixels from the middle (170, 44) along the axes and 6 by 6 on the
  // diagonals, which makes a four-pointed star.
  const Vec2 spark[] = {{170, 22}, {176, 38}, {192, 44}, {176, 50}, {170, 66}, {164, 50}, {148, 44}, {164, 38}};
  c.Polygon(spark, Fill(pal::white));
}

void Dot(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({32, 32}, 24, f, g);
      },
      Fill::Vertical(8, pal::red, 56, pal::redDeep), 5);
}

void TopbarVideo(Canvas& c) {
  // A green round button with a little screen playing.
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({64, 64}, 54, f, g);
      },
      Fill::Vertical(10, pal::grassLight, 118, pal::greenDeep));
  c.Ellipse({46, 32}, {20, 9}, Fill(pal::shine));
  Inked([&](const Fill& f, float g) { c.RoundedRect({30, 40, 68, 50}, 10, f, g); }, Fill(pal::white), 5);
  // Centred on the little screen's middle height, 65, and drawn after it.
  const Vec2 play[] = {{56, 52}, {56, 78}, {78, 65}};
  c.Polygon(play, Fill(pal::red));
}

std::vector<ArtItem> Items() {
  // The 60-pixel borders hold the whole rounded corner, which ends at 8 + 34 = 42, so stretching
  // the middle never bends it.
  return {
      Item("card_video", 192, 256, VideoCard, {60, 60, 60, 60}),
      Item("card_cover", 192, 256, Cover, {60, 60, 60, 60}),
      Item("play_badge", 96, 96, PlayBadge),
      Item("free_gift", 200, 200, Gift),
      Item("badge_dot", 64, 64, Dot),
      Item("topbar_video", 128, 128, TopbarVideo),
  };
}

const Atlas& TheAtlas() {
  // Built on the first call and kept until the program ends; later calls only look pictures up.
  static const Atlas atlas = BuildAtlas(Items());
  return atlas;
}

}  // namespace

engine::render::SpritePtr Get(std::string_view name) { return FindSprite(TheAtlas(), name, "video picture"); }

}  // namespace art::ads
