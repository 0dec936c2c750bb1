// Key art of the promoted games: one small scene each, in the kit's inked style.
#include "art/boxes/promo_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/kit/kit.h"
#include "art/palette.h"

namespace art::boxes {
namespace {

namespace pal = palette;
using kit::Inked;
constexpr int W = 480, H = 300;
constexpr float kPi = 3.14159265f;

ArtItem Item(std::string name, std::function<void(Canvas&)> draw) {
  ArtItem item;
  item.name = std::move(name);
  item.width = W;
  item.height = H;
  item.draw = std::move(draw);
  return item;
}

void Frame(Canvas& c, Color top, Color bottom) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({6, 6, W - 12.f, H - 12.f}, 28, f, g);
      },
      Fill::Vertical(6, top, H - 6.f, bottom), 6);
}

// The frame's inner bottom with its rounded corners cut, closing a shape that
// runs from the right edge to the left one, so nothing spills out of the frame.
void CloseAlongTheBottom(std::vector<Vec2>& pts) {
  pts.insert(pts.end(), {{W - 12.f, H - 36.f},
                         {W - 20.f, H - 20.f},
                         {W - 36.f, H - 12.f},
                         {36, H - 12.f},
                         {20, H - 20.f},
                         {12, H - 36.f}});
}

// Waves as a row of bumps along y.
void Waves(Canvas& c, float y, Color color, float amplitude, float phase) {
  std::vector<Vec2> pts;
  for (int i = 48; i >= 0; --i) {
    float x = 12 + (W - 24.f) * i / 48.f;
    pts.push_back({x, y + std::sin(x / 26.f + phase) * amplitude});
  }
  std::reverse(pts.begin(), pts.end());
  CloseAlongTheBottom(pts);
  c.Polygon(pts, Fill(color));
}

// A hill of bushes from x0 to x1 whose top reaches `top`, standing on the
// frame's bottom and kept inside its rounded corners.
void Bushes(Canvas& c, float x0, float x1, float top, Color color) {
  std::vector<Vec2> curve = {{x0, H - 12.f}};
  AppendBezier(curve, {x0, H - 12.f}, {x0 + (x1 - x0) * 0.2f, top}, {x0 + (x1 - x0) * 0.8f, top}, {x1, H - 12.f});
  std::vector<Vec2> pts;
  for (Vec2 p : curve) {
    if (p.x < 12 || p.x > W - 12.f) continue;
    if (p.x < 36) p.y = std::min(p.y, H - 12.f - (36 - p.x));
    if (p.x > W - 36.f) p.y = std::min(p.y, H - 12.f - (p.x - (W - 36.f)));
    pts.push_back(p);
  }
  if (x1 > W - 36.f) {
    pts.insert(pts.end(), {{W - 12.f, H - 36.f}, {W - 20.f, H - 20.f}, {W - 36.f, H - 12.f}});
  } else {
    pts.push_back({x1, H - 12.f});
  }
  if (x0 < 36) {
    pts.insert(pts.end(), {{36, H - 12.f}, {20, H - 20.f}, {12, H - 36.f}});
  } else {
    pts.push_back({x0, H - 12.f});
  }
  c.Polygon(pts, Fill(color));
}

void GlacierFerry(Canvas& c) {
  Frame(c, Color::FromRGB(0xbfe9ff), pal::skyDeep);
  // Far glaciers.
  const Vec2 ice1[] = {{12, 170}, {80, 90}, {130, 120}, {190, 70}, {260, 150}, {260, 190}, {12, 190}};
  const Vec2 ice2[] = {{230, 180}, {300, 100}, {350, 130}, {410, 80}, {468, 140}, {468, 190}, {230, 190}};
  c.Polygon(ice1, Fill::Vertical(70, pal::white, 190, Color::FromRGB(0xa9d8f2)));
  c.Polygon(ice2, Fill::Vertical(80, pal::white, 190, Color::FromRGB(0x9ccdec)));
  Waves(c, 196, Color::FromRGB(0x2f86d0), 4, 0);
  // Floes.
  for (auto [x, w] : {std::pair{70.f, 70.f}, std::pair{380.f, 60.f}}) {
    Inked([&](const Fill& f, float g) { c.RoundedRect({x, 228, w, 18}, 8, f, g); }, Fill(pal::white), 5);
  }
  // The ferry: a red hull, a white cabin, a funnel, breaking the ice at its bow.
  const Vec2 hull[] = {{150, 200}, {340, 200}, {322, 246}, {170, 246}};
  Inked([&](const Fill& f, float g) { c.Polygon(hull, f, g); }, Fill::Vertical(200, pal::red, 246, pal::redDeep));
  Inked([&](const Fill& f, float g) { c.RoundedRect({190, 150, 110, 52}, 10, f, g); }, Fill(pal::white));
  for (float x : {204.f, 236.f, 268.f}) c.RoundedRect({x, 164, 20, 18}, 5, Fill(pal::glass));
  Inked([&](const Fill& f, float g) { c.RoundedRect({270, 112, 26, 42}, 6, f, g); }, Fill(pal::orange));
  c.RoundedRect({270, 112, 26, 10}, 4, Fill(pal::ink));
  Waves(c, 244, Color::FromRGB(0x1f6fb8), 5, 1.4f);
  c.Circle({348, 226}, 10, Fill(pal::white));
  c.Circle({362, 216}, 7, Fill(pal::white));
}

void LanternMoth(Canvas& c) {
  Frame(c, Color::FromRGB(0x1b2350), Color::FromRGB(0x3b2a6e));
  c.Circle({392, 70}, 34, Fill(Color::FromRGB(0xfff3c4)));
  c.Circle({380, 62}, 30, Fill(Color::FromRGB(0x1f2858)));
  for (auto [x, y] : {std::pair{60.f, 50.f}, {140.f, 34.f}, {230.f, 60.f}, {300.f, 30.f}, {440.f, 140.f}}) {
    c.Circle({x, y}, 3, Fill(pal::white));
  }
  // The garden: dark bushes and hanging lanterns.
  Bushes(c, -40, 250, 200, Color::FromRGB(0x16402a));
  Bushes(c, 190, 520, 190, Color::FromRGB(0x1d5234));
  c.Line({20, 96}, {460, 120}, 4, Fill(pal::ink));
  for (auto [x, y] : {std::pair{90.f, 100.f}, {200.f, 106.f}, {320.f, 112.f}, {420.f, 118.f}}) {
    for (int i = 0; i < 6; ++i) c.Circle({x, y + 24}, 40 - i * 6.f, Fill(Color{1, 0.85f, 0.35f, 0.09f}));
    c.Line({x, y}, {x, y + 8}, 3, Fill(pal::ink));
    Inked(
        [&](const Fill& f, float g) {
          c.RoundedRect({x - 13, y + 8, 26, 34}, 10, f, g);
        },
        Fill::Vertical(y + 8, pal::gold, y + 42, pal::orange), 4);
  }
  // The moth, gliding towards them.
  Vec2 m{230, 200};
  for (float s : {-1.f, 1.f}) {
    Inked(
        [&](const Fill& f, float g) {
          c.Ellipse({m.x + s * 34, m.y - 14}, {36, 24}, f, g);
        },
        Fill::Vertical(m.y - 38, Color::FromRGB(0xc9b6ff), m.y + 10, pal::purple), 5);
    Inked(
        [&](const Fill& f, float g) {
          c.Ellipse({m.x + s * 24, m.y + 16}, {22, 16}, f, g);
        },
        Fill(Color::FromRGB(0xa98be8)), 5);
    c.Circle({m.x + s * 36, m.y - 16}, 8, Fill(pal::gold));
  }
  Inked([&](const Fill& f, float g) { c.Ellipse(m, {10, 30}, f, g); }, Fill(Color::FromRGB(0x6b4a2f)), 5);
  c.Line({m.x - 4, m.y - 28}, {m.x - 16, m.y - 50}, 3, Fill(pal::ink));
  c.Line({m.x + 4, m.y - 28}, {m.x + 16, m.y - 50}, 3, Fill(pal::ink));
}

void PebbleGolfIsles(Canvas& c) {
  Frame(c, pal::sky, Color::FromRGB(0x2aa7c9));
  Waves(c, 150, Color::FromRGB(0x2f9fd6), 3, 0.5f);
  // Islands with sandy rims.
  for (auto [x, y, r] : {std::tuple{110.f, 210.f, 80.f}, {300.f, 176.f, 56.f}, {398.f, 240.f, 44.f}}) {
    c.Ellipse({x, y + 6}, {r + 8, r * 0.38f + 6}, Fill(Color::FromRGB(0xf3d98c)));
    Inked(
        [&](const Fill& f, float g) {
          c.Ellipse({x, y}, {r, r * 0.38f}, f, g);
        },
        Fill::Vertical(y - r * 0.38f, pal::grassLight, y + r * 0.38f, pal::grass), 5);
  }
  // The hole and its flag on the middle island.
  c.Ellipse({300, 176}, {10, 4}, Fill(pal::ink));
  c.Line({304, 176}, {304, 96}, 5, Fill(pal::ink));
  const Vec2 flag[] = {{306, 98}, {350, 110}, {306, 124}};
  Inked([&](const Fill& f, float g) { c.Polygon(flag, f, g); }, Fill(pal::red), 4);
  // The ball's path over the water and the ball.
  for (int i = 0; i < 7; ++i) {
    float t = i / 6.f;
    float x = 140 + t * 150, y = 196 - std::sin(t * kPi) * 90;
    c.Circle({x, y}, 3, Fill(Color{1, 1, 1, 0.8f}));
  }
  Inked([&](const Fill& f, float g) { c.Circle({130, 196}, 12, f, g); }, Fill(pal::white), 4);
  // Pebbles on the big island.
  for (auto [x, y] : {std::pair{70.f, 214.f}, {90.f, 224.f}, {160.f, 218.f}})
    c.Ellipse({x, y}, {8, 5}, Fill(pal::steelDeep));
}

}  // namespace

std::vector<ArtItem> PromoItems() {
  return {Item("promo_glacier_ferry", GlacierFerry), Item("promo_lantern_moth", LanternMoth),
          Item("promo_pebble_golf_isles", PebbleGolfIsles)};
}

}  // namespace art::boxes
