// The quests' pictures in the kit's style: inked shapes, flat fills with a lighter top.
#include "art/quests/quest_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/kit/kit.h"
#include "art/palette.h"
#include "art/raster/atlas.h"
#include "engine/core/log.h"

namespace art::quests {
namespace {

namespace pal = palette;
using kit::Inked;
constexpr float kPi = 3.14159265f;
// Side in pixels of the quest pictures. Their drawing functions use plain numbers laid out for
// 160, so a new value here would change the canvas without scaling what is on it.
constexpr int S = 160;

const Color zombie = Color::FromRGB(0x8fcf5a);
const Color zombieDeep = Color::FromRGB(0x4f8a2c);
const Color water = Color::FromRGB(0x3fa9f5);
const Color road = Color::FromRGB(0x4a4658);

// Wraps a drawing function as a square item; border and pivot stay at ArtItem's defaults.
ArtItem Picture(std::string name, std::function<void(Canvas&)> draw) {
  ArtItem item;
  item.name = std::move(name);
  item.width = item.height = S;
  item.draw = std::move(draw);
  return item;
}

// An arc of a circle as a polyline, angles in radians (0 right, clockwise on screen).
std::vector<Vec2> Arc(Vec2 c, float r, float from, float to, int steps = 16) {
  // Returns steps + 1 points with both ends included. The angle is divided by steps, so it has to
  // be at least 1. With y pointing down, angles between pi and 2 pi pass over the top of the
  // circle.
  std::vector<Vec2> pts;
  for (int i = 0; i <= steps; ++i) {
    float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

// Starts at the second point and joins it to the one before, so a list of fewer than two points
// draws nothing. grow is handed to each segment to thicken it for an outline.
void Polyline(Canvas& c, const std::vector<Vec2>& pts, float width, const Fill& fill, float grow = 0) {
  for (size_t i = 1; i < pts.size(); ++i) c.Line(pts[i - 1], pts[i], width, fill, grow);
}

// The whole line is drawn in ink first and then again in colour. Inking segment by segment would
// lay each new segment's outline over the colour of the one before it at the joints.
void InkedPolyline(Canvas& c, const std::vector<Vec2>& pts, float width, Color color) {
  Polyline(c, pts, width, Fill(pal::ink), kit::kInk * 0.8f);
  Polyline(c, pts, width, Fill(color));
}

// dir has to be of unit length, since it scales both the length and the width of the head; the
// base is 1.4 times size across. Tip (100, 50), dir (1, 0) and size 20 give base corners at (80,
// 64) and (80, 36).
void Arrowhead(Canvas& c, Vec2 tip, Vec2 dir, float size, Color color) {
  Vec2 n{-dir.y, dir.x};
  std::vector<Vec2> tri = {tip, tip - dir * size + n * size * 0.7f, tip - dir * size - n * size * 0.7f};
  Inked([&](const Fill& f, float g) { c.Polygon(tri, f, g); }, Fill(color), kit::kInk * 0.8f);
}

// Nearly all measures are fractions of r, so the same face serves heads from radius 36 to 56. The
// left eye is larger than the right one on purpose of shape: 0.24 of r against 0.17. The features
// go on after the inked head, as they lie on top of it.
void ZombieHead(Canvas& c, Vec2 p, float r, Color skin, Color deep) {
  Inked(
      [&](const Fill& f, float g) {
        c.Ellipse(p, {r, r * 1.08f}, f, g);
      },
      Fill::Vertical(p.y - r, skin, p.y + r, deep));
  c.Circle({p.x - r * 0.38f, p.y - r * 0.12f}, r * 0.24f, Fill(pal::white));
  c.Circle({p.x + r * 0.36f, p.y - r * 0.18f}, r * 0.17f, Fill(pal::white));
  c.Circle({p.x - r * 0.36f, p.y - r * 0.1f}, r * 0.1f, Fill(pal::red));
  c.Circle({p.x + r * 0.37f, p.y - r * 0.16f}, r * 0.08f, Fill(pal::red));
  c.RoundedRect({p.x - r * 0.45f, p.y + r * 0.38f, r * 0.9f, r * 0.26f}, r * 0.1f, Fill(pal::ink));
  // Three teeth hang from the mouth's upper edge, 0.26 r apart and 0.16 r wide. They span -0.34 r
  // to 0.34 r, centred in a mouth that reaches 0.45 r either way.
  for (int i = 0; i < 3; ++i) {
    c.RoundedRect({p.x - r * 0.34f + i * r * 0.26f, p.y + r * 0.38f, r * 0.16f, r * 0.14f}, 2, Fill(pal::cream));
  }
}

void Crate(Canvas& c, Rect r) {
  Inked([&](const Fill& f, float g) { c.RoundedRect(r, 8, f, g); },
        Fill::Vertical(r.y, Color::FromRGB(0xd9904a), r.yMax(), pal::wood));
  float b = r.width * 0.14f;
  c.RoundedRect({r.x + 6, r.y + 6, r.width - 12, b}, 4, Fill(pal::woodDeep));
  c.RoundedRect({r.x + 6, r.yMax() - 6 - b, r.width - 12, b}, 4, Fill(pal::woodDeep));
  // The brace runs from the lower edge of the top slat to the upper edge of the bottom one. For a
  // crate 76 wide b is 10.64, so it starts 16.64 below the crate's top.
  c.Line({r.x + b, r.y + b + 6}, {r.xMax() - b, r.yMax() - b - 6}, b * 0.9f, Fill(pal::woodDeep));
}

void Coin(Canvas& c, Vec2 p, float r) {
  Inked([&](const Fill& f, float g) { c.Circle(p, r, f, g); },
        Fill::Vertical(p.y - r, pal::gold, p.y + r, pal::goldDeep));
  c.Ring(p, r * 0.7f, r * 0.14f, Fill(pal::goldDeep));
  c.Ellipse({p.x - r * 0.3f, p.y - r * 0.4f}, {r * 0.26f, r * 0.14f}, Fill(pal::shine));
}

// The arms run from 0.45 r to 1.3 r, which leaves the middle open over the target: 18 to 52 pixels
// for r 40. Their ink is drawn after the coloured ring, so a dark edge shows where they cross it.
void Crosshair(Canvas& c, Vec2 p, float r, Color color) {
  c.Ring(p, r, 8, Fill(pal::ink), 4);
  c.Ring(p, r, 8, Fill(color));
  for (int i = 0; i < 4; ++i) {
    float a = i * kPi / 2;
    Vec2 d{std::cos(a), std::sin(a)};
    c.Line(p + d * (r * 0.45f), p + d * (r * 1.3f), 8, Fill(pal::ink), 4);
    c.Line(p + d * (r * 0.45f), p + d * (r * 1.3f), 8, Fill(color));
  }
}

// Builds a closed outline from four curves, starting and ending at the bottom point. Each curve
// starts where the one before ends, so moving a joint means changing it in both calls. The flame
// reaches s above and below p: NoTurbo's, at y 82 with s 58, spans 24 to 140, the range of its
// gradient.
std::vector<Vec2> Flame(Vec2 p, float s) {
  std::vector<Vec2> pts{{p.x, p.y + s}};
  AppendBezier(pts, {p.x, p.y + s}, {p.x - s * 0.7f, p.y + s}, {p.x - s * 0.8f, p.y + s * 0.2f},
               {p.x - s * 0.3f, p.y - s * 0.3f});
  AppendBezier(pts, {p.x - s * 0.3f, p.y - s * 0.3f}, {p.x - s * 0.2f, p.y - s * 0.6f}, {p.x, p.y - s * 0.8f},
               {p.x + s * 0.1f, p.y - s});
  AppendBezier(pts, {p.x + s * 0.1f, p.y - s}, {p.x + s * 0.5f, p.y - s * 0.5f}, {p.x + s * 0.9f, p.y + s * 0.1f},
               {p.x + s * 0.6f, p.y + s * 0.7f});
  AppendBezier(pts, {p.x + s * 0.6f, p.y + s * 0.7f}, {p.x + s * 0.4f, p.y + s}, {p.x + s * 0.2f, p.y + s},
               {p.x, p.y + s});
  return pts;
}

// ---- one picture per kind of quest ----

void Drive(Canvas& c) {
  // The road narrows from 140 pixels at the bottom to 40 at the top, which gives it depth.
  std::vector<Vec2> band = {{10, 150}, {60, 96}, {100, 96}, {150, 150}};
  Inked([&](const Fill& f, float g) { c.Polygon(band, f, g); }, Fill(road));
  for (int i = 0; i < 3; ++i) c.RoundedRect({76, 104.f + i * 15, 8, 9}, 2, Fill(pal::white));
  c.Line({104, 100}, {104, 18}, 8, Fill(pal::ink), 3);
  c.Line({104, 100}, {104, 18}, 8, Fill(pal::steel));
  Inked([&](const Fill& f, float g) { c.RoundedRect({106, 18, 44, 32}, 3, f, g); }, Fill(pal::white), 5);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Only the dark squares are painted, where x + y is even; the white flag shows through as
      // the others. Four by two squares of 11 by 16 fill its 44 by 32 exactly.
      if ((x + y) % 2 == 0) c.RoundedRect({106.f + x * 11, 18.f + y * 16, 11, 16}, 0, Fill(pal::ink));
    }
  }
}

void Crates(Canvas& c) {
  Crate(c, {14, 70, 76, 76});
  Crate(c, {70, 34, 76, 76});
}

void Barrels(Canvas& c) {
  // Ten rays, 36 degrees apart, go down before the barrel so that it stands in front of the burst.
  for (int i = 0; i < 10; ++i) {
    float a = i * kPi / 5;
    Vec2 d{std::cos(a), std::sin(a)};
    c.Line({80 + d.x * 30, 70 + d.y * 30}, {80 + d.x * 72, 70 + d.y * 72}, 12, Fill(pal::orange));
  }
  Rect body{46, 44, 68, 104};
  Inked([&](const Fill& f, float g) { c.RoundedRect(body, 14, f, g); },
        Fill::Vertical(44, pal::red, 148, pal::redDeep));
  c.RoundedRect({46, 66, 68, 9}, 3, Fill(pal::redDeep));
  c.RoundedRect({46, 118, 68, 9}, 3, Fill(pal::redDeep));
  std::vector<Vec2> sign = {{80, 80}, {96, 108}, {64, 108}};
  // The gold triangle is grown by 3 pixels and the ink one laid over it, which leaves a gold rim.
  c.Polygon(sign, Fill(pal::gold), 3);
  c.Polygon(sign, Fill(pal::ink));
  c.RoundedRect({54, 50, 10, 90}, 5, Fill(pal::shine));
}

void Zombies(Canvas& c) {
  // The head behind comes first and is smaller and darker; the front one then overlaps it.
  ZombieHead(c, {54, 96}, 36, zombieDeep, Color::FromRGB(0x37651d));
  ZombieHead(c, {100, 74}, 46, zombie, zombieDeep);
}

void Shoot(Canvas& c) {
  ZombieHead(c, {80, 84}, 48, zombie, zombieDeep);
  Crosshair(c, {80, 80}, 40, pal::red);
}

void BigZombies(Canvas& c) {
  // The shoulders start at y 110 and the head reaches down to about 130, so the head has to follow
  // to sit in front of them.
  Inked([&](const Fill& f, float g) { c.RoundedRect({26, 110, 108, 46}, 20, f, g); }, Fill(pal::purple));
  ZombieHead(c, {80, 70}, 56, zombie, zombieDeep);
  c.RoundedRect({40, 22, 80, 12}, 6, Fill(pal::ink));
}

void Balloons(Canvas& c) {
  struct B {
    Vec2 p;
    Color top, deep;
  };
  const B balloons[] = {{{56, 58}, pal::red, pal::redDeep}, {{104, 50}, pal::blue, pal::blueDeep}};
  // The two strings meet at (80, 150). A balloon is drawn after its own string, and the second
  // balloon overlaps the first.
  for (const B& b : balloons) {
    c.Line({b.p.x, b.p.y + 40}, {80, 150}, 4, Fill(pal::ink));
    Inked(
        [&](const Fill& f, float g) {
          c.Ellipse(b.p, {30, 38}, f, g);
        },
        Fill::Vertical(b.p.y - 38, b.top, b.p.y + 38, b.deep));
    c.Ellipse({b.p.x - 10, b.p.y - 16}, {8, 12}, Fill(pal::shine));
  }
}

void Airtime(Canvas& c) {
  // From 1.05 pi to 1.95 pi the arc passes over the top of its circle, reaching up to y 84.
  std::vector<Vec2> path = Arc({80, 150}, 66, kPi * 1.05f, kPi * 1.95f, 20);
  // Drawing only one segment in three turns the path into dashes: 21 points give seven of them.
  for (size_t i = 0; i + 1 < path.size(); i += 3) c.Line(path[i], path[i + 1], 6, Fill(pal::white), 3);
  // A small car tipped up at the top of its jump.
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({46, 44, 70, 30}, 10, f, g);
      },
      Fill::Vertical(44, pal::orange, 74, pal::orangeDeep));
  Inked([&](const Fill& f, float g) { c.RoundedRect({60, 30, 36, 20}, 8, f, g); }, Fill(pal::glass));
  for (float x : {60.f, 102.f}) {
    Inked([&](const Fill& f, float g) { c.Circle({x, 78}, 12, f, g); }, Fill(pal::tyre));
    c.Circle({x, 78}, 5, Fill(pal::steel));
  }
  for (int i = 0; i < 3; ++i) c.Line({20, 40.f + i * 14}, {38, 40.f + i * 14}, 5, Fill(pal::white));
}

void Water(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({8, 92, 144, 60}, 14, f, g);
      },
      Fill::Vertical(92, water, 152, pal::blueDeep));
  for (int row = 0; row < 2; ++row) {
    std::vector<Vec2> wave;
    // Fifteen points, 9 pixels apart, run from x 16 to 142 and stay inside the water's 8 to 152.
    // The second wave lies 22 pixels below the first.
    for (int x = 0; x <= 14; ++x) {
      float fx = 16 + x * 9.0f;
      wave.push_back({fx, 104 + row * 22 + 5 * std::sin(x * 1.2f)});
    }
    Polyline(c, wave, 5, Fill(pal::white));
  }
  // The drop runs from its tip down the right side, round the bottom and back up the left, each
  // curve starting at the last one's end. It stops at y 90, just above the water's top at 92.
  std::vector<Vec2> drop{{80, 14}};
  AppendBezier(drop, {80, 14}, {96, 38}, {108, 52}, {108, 64});
  AppendBezier(drop, {108, 64}, {108, 80}, {96, 90}, {80, 90});
  AppendBezier(drop, {80, 90}, {64, 90}, {52, 80}, {52, 64});
  AppendBezier(drop, {52, 64}, {52, 52}, {64, 38}, {80, 14});
  Inked([&](const Fill& f, float g) { c.Polygon(drop, f, g); }, Fill::Vertical(14, pal::gem, 90, water));
  c.Ellipse({70, 60}, {6, 11}, Fill(pal::shine));
}

void Trees(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({10, 140, 140, 14}, 7, f, g); }, Fill(pal::grassDeep));
  // Falling to the right: the trunk leans from its stump.
  c.Line({40, 140}, {104, 60}, 22, Fill(pal::ink), kit::kInk);
  c.Line({40, 140}, {104, 60}, 22, Fill(pal::wood));
  // The crown covers the trunk's upper end at (104, 60), so it is drawn after it.
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({112, 48}, 34, f, g);
      },
      Fill::Vertical(14, pal::grassLight, 82, pal::grassDeep));
  c.Circle({98, 36}, 10, Fill(pal::shine));
  // The stump comes last, to hide the trunk's foot at (40, 140).
  Inked([&](const Fill& f, float g) { c.RoundedRect({24, 128, 34, 16}, 4, f, g); }, Fill(pal::woodDeep));
}

void Boss(Canvas& c) {
  ZombieHead(c, {80, 90}, 54, Color::FromRGB(0xb07ad6), pal::purpleDeep);
  // The crown's base at y 44 lies below the top of the head, at about 32, so drawing it after the
  // head makes it sit on it.
  std::vector<Vec2> crown = {{44, 44}, {52, 12}, {68, 32}, {80, 6}, {92, 32}, {108, 12}, {116, 44}};
  Inked([&](const Fill& f, float g) { c.Polygon(crown, f, g); }, Fill::Vertical(6, pal::gold, 44, pal::goldDeep));
  Crosshair(c, {112, 112}, 24, pal::red);
}

void Upgrades(Canvas& c) {
  // A wrench across a rising arrow.
  std::vector<Vec2> arrow = {{100, 12}, {146, 62}, {118, 62}, {118, 140}, {82, 140}, {82, 62}, {54, 62}};
  Inked([&](const Fill& f, float g) { c.Polygon(arrow, f, g); },
        Fill::Vertical(12, pal::grassLight, 140, pal::greenDeep));
  c.Line({26, 134}, {78, 82}, 18, Fill(pal::ink), kit::kInk);
  c.Line({26, 134}, {78, 82}, 18, Fill(pal::steel));
  // The wrench's head covers the upper end of its handle at (78, 82).
  Inked([&](const Fill& f, float g) { c.Circle({84, 76}, 22, f, g); }, Fill(pal::steel));
  // The jaw's opening is a dark disc painted over the head, not a hole, so it keeps this colour on
  // any background. It reaches about 3 pixels past the head's edge, which opens the jaw at the
  // upper right.
  c.Circle({94, 66}, 11, Fill(Color::FromRGB(0x2a2f4a)));
}

void Chests(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({18, 64, 124, 80}, 10, f, g);
      },
      Fill::Vertical(64, pal::wood, 144, pal::woodDeep));
  // The lid overlaps the body from y 64 to 74, and the gold band at 70 to 80 then covers its lower
  // edge.
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({18, 30, 124, 44}, 20, f, g);
      },
      Fill::Vertical(30, Color::FromRGB(0xd9904a), 74, pal::wood));
  c.RoundedRect({18, 70, 124, 10}, 2, Fill(pal::goldDeep));
  Inked([&](const Fill& f, float g) { c.RoundedRect({66, 62, 28, 34}, 6, f, g); }, Fill(pal::gold));
  c.Circle({80, 76}, 5, Fill(pal::ink));
  // The straps run from the lid's top at y 30 to the body's bottom at 144, so they come after
  // both.
  for (float x : {40.f, 120.f}) c.RoundedRect({x - 5, 30, 10, 114}, 3, Fill(pal::goldDeep));
}

void Doubler(Canvas& c) {
  Coin(c, {58, 96}, 40);
  Coin(c, {96, 70}, 40);
  std::vector<Vec2> up = Arc({80, 150}, 56, kPi * 1.2f, kPi * 1.75f, 10);
  InkedPolyline(c, up, 10, pal::green);
  Vec2 tip = up.back();
  // The last two points of the arc give its direction at the end, which is divided by its length
  // because Arrowhead needs a unit vector. The tip is pushed 14 pixels past the end; with size 18
  // the base falls 4 pixels before it and covers the line's end.
  Vec2 dir = tip - up[up.size() - 2];
  float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  Arrowhead(c, tip + dir / len * 14, dir / len, 18, pal::green);
}

void NoTurbo(Canvas& c) {
  std::vector<Vec2> flame = Flame({80, 82}, 58);
  Inked([&](const Fill& f, float g) { c.Polygon(flame, f, g); }, Fill::Vertical(24, pal::orange, 140, pal::red));
  c.Ring({80, 80}, 64, 14, Fill(pal::ink), 4);
  c.Ring({80, 80}, 64, 14, Fill(pal::red));
  // The bar follows the ring, so its ink edge crosses the red where they meet. Its ends lie about
  // 62 pixels from the centre, within the ring's stroke at radius 64.
  c.Line({36, 124}, {124, 36}, 14, Fill(pal::ink), 4);
  c.Line({36, 124}, {124, 36}, 14, Fill(pal::red));
}

// ---- the item's panels, the replace symbol, the points token, the dialog ----

ArtItem Panel(std::string name, Color top, Color bottom) {
  ArtItem item;
  item.name = std::move(name);
  item.width = 160;
  item.height = 160;
  // The rounded corners start at 8 with radius 34 and so end at 42, inside the 56 pixel border.
  // They keep their shape when the panel is resized, and the 48 pixels between the borders
  // stretch.
  item.border = {56, 56, 56, 56};
  // The colours are captured by value because the drawing runs after this function has returned.
  item.draw = [top, bottom](Canvas& c) {
    Inked(
        [&](const Fill& f, float g) {
          c.RoundedRect({8, 8, 144, 144}, 34, f, g);
        },
        Fill::Vertical(8, top, 152, bottom), 6);
    c.RoundedRect({20, 16, 120, 14}, 7, Fill(pal::shine));
  };
  return item;
}

void Replace(Canvas& c) {
  const Vec2 centre{64, 64};
  // The two arcs have the same length and lie half a turn apart. The second arrowhead negates the
  // first one's offset and direction, so the symbol looks the same turned upside down.
  auto upper = Arc(centre, 38, kPi * 1.1f, kPi * 1.85f);
  auto lower = Arc(centre, 38, kPi * 0.1f, kPi * 0.85f);
  InkedPolyline(c, upper, 14, pal::white);
  InkedPolyline(c, lower, 14, pal::white);
  // The direction is written out by hand and is close to unit length, as Arrowhead expects.
  Arrowhead(c, upper.back() + Vec2{6, 4}, {0.55f, 0.83f}, 22, pal::white);
  Arrowhead(c, lower.back() + Vec2{-6, -4}, {-0.55f, -0.83f}, 22, pal::white);
}

void Token(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({64, 64}, 52, f, g);
      },
      Fill::Vertical(12, pal::blue, 116, pal::purpleDeep));
  c.Ring({64, 64}, 40, 6, Fill(pal::gem));
  auto star = StarPoints({64, 66}, 5, 28, 12);
  c.Polygon(star, Fill(pal::gold), 3);
  c.Polygon(star, Fill(pal::gold));
  c.Ellipse({46, 34}, {13, 7}, Fill(pal::shine));
}

ArtItem DialogPanel() {
  ArtItem item;
  item.name = "dialog_panel";
  item.width = 200;
  item.height = 200;
  item.border = {70, 80, 70, 60};
  item.draw = [](Canvas& c) {
    Inked(
        [&](const Fill& f, float g) {
          c.RoundedRect({8, 8, 184, 184}, 38, f, g);
        },
        Fill::Vertical(8, pal::navy, 192, pal::navyDeep), 7);
    c.RoundedRect({8, 8, 184, 64}, 38, Fill(pal::blueDeep));
    // Squares off the lower corners of the rounded strip above, so the header keeps round corners
    // at the top and a straight edge at y 72.
    c.RoundedRect({8, 48, 184, 24}, 0, Fill(pal::blueDeep));
    c.RoundedRect({24, 16, 152, 14}, 7, Fill(pal::shine));
  };
  return item;
}

// ---- the quest pass's strip ----

ArtItem NumberBox(std::string name, Color top, Color bottom) {
  ArtItem item;
  item.name = std::move(name);
  item.width = 96;
  item.height = 64;
  // The corners end at 6 + 20 = 26, inside the 28 pixel border. That leaves 40 pixels to stretch
  // across and 8 down.
  item.border = {28, 28, 28, 28};
  item.draw = [top, bottom](Canvas& c) {
    Inked(
        [&](const Fill& f, float g) {
          c.RoundedRect({6, 6, 84, 52}, 20, f, g);
        },
        Fill::Vertical(6, top, 58, bottom), 5);
    c.RoundedRect({16, 11, 64, 8}, 4, Fill(pal::shine));
  };
  return item;
}

// A tag whose point looks left, towards the checkpoint off the strip's edge;
// its pivot sits at the point.
ArtItem Marker(std::string name, Color top, Color bottom, bool rays) {
  ArtItem item;
  item.name = std::move(name);
  item.width = 150;
  item.height = 130;
  // The pivot falls on the tag's point: 0.08 * 150 is 12 and 0.5 * 130 is 65, the first corner of
  // the polygon below. Changing the canvas size or that corner means working it out again.
  item.pivot = {0.08f, 0.5f};
  item.draw = [top, bottom, rays](Canvas& c) {
    // The rays are see-through and start at the tag's middle, so they go first and the tag hides
    // their inner parts. With a length of 62 from x 88 they just reach the canvas edge at 150.
    if (rays) {
      for (int i = 0; i < 10; ++i) {
        float a = kPi * 2 * static_cast<float>(i) / 10;
        Vec2 m{88, 65};
        c.Line(m, m + Vec2{std::cos(a), std::sin(a)} * 62, 10, Fill(Color{1, 0.93f, 0.45f, 0.6f}));
      }
    }
    std::vector<Vec2> tag = {{12, 65}, {46, 18}, {138, 18}, {138, 112}, {46, 112}};
    Inked([&](const Fill& f, float g) { c.Polygon(tag, f, g); }, Fill::Vertical(18, top, 112, bottom), 6);
    c.RoundedRect({52, 26, 76, 10}, 5, Fill(pal::shine));
  };
  return item;
}

void Checkmark(Canvas& c) {
  std::vector<Vec2> tick = {{22, 66}, {52, 96}, {106, 34}};
  InkedPolyline(c, tick, 22, pal::green);
}

// Appends to the caller's list, so the pass's pictures share the quests' atlas and are found
// through the same Get. Names have to differ from those already in the list.
void PassItems(std::vector<ArtItem>& items) {
  items.push_back(Panel("pass_panel", Color::FromRGB(0x5c7bd6), pal::navy));
  items.push_back(Panel("pass_panel_claim", pal::gold, pal::orangeDeep));
  items.push_back(Panel("pass_panel_claimed", Color::FromRGB(0x6c6f86), Color::FromRGB(0x3b3d52)));
  items.push_back(NumberBox("pass_box_yellow", pal::gold, pal::goldDeep));
  items.push_back(NumberBox("pass_box_grey", Color::FromRGB(0x5d6078), Color::FromRGB(0x34364a)));
  items.push_back(NumberBox("pass_box_wide", pal::navy, pal::navyDeep));
  items.push_back(Marker("pass_marker", pal::blue, pal::blueDeep, false));
  items.push_back(Marker("pass_marker_shine", pal::gold, pal::orangeDeep, true));
  ArtItem tick;
  tick.name = "pass_check";
  tick.width = tick.height = 128;
  tick.draw = Checkmark;
  items.push_back(tick);
}

std::vector<ArtItem> Items() {
  std::vector<ArtItem> items = {
      Picture("quest_drive", Drive),
      Picture("quest_crates", Crates),
      Picture("quest_barrels", Barrels),
      Picture("quest_zombies", Zombies),
      Picture("quest_shoot", Shoot),
      Picture("quest_big_zombies", BigZombies),
      Picture("quest_balloons", Balloons),
      Picture("quest_airtime", Airtime),
      Picture("quest_water", Water),
      Picture("quest_trees", Trees),
      Picture("quest_boss", Boss),
      Picture("quest_upgrades", Upgrades),
      Picture("quest_chests", Chests),
      Picture("quest_doubler", Doubler),
      Picture("quest_no_turbo", NoTurbo),
      Panel("item_panel", Color::FromRGB(0x5c7bd6), pal::navy),
      Panel("item_panel_claim", pal::grassLight, pal::greenDeep),
  };
  // No size is set for this item or the token, so ArtItem's default applies; both drawings are
  // centred on (64, 64) and depend on it.
  ArtItem replace;
  replace.name = "replace";
  replace.draw = Replace;
  items.push_back(replace);
  ArtItem token;
  token.name = "token";
  token.draw = Token;
  items.push_back(token);
  items.push_back(DialogPanel());
  PassItems(items);
  return items;
}

const Atlas& TheAtlas() {
  // Built on the first call from Get or Has, once even if several threads arrive together, and
  // held until the program ends.
  static const Atlas atlas = BuildAtlas(Items());
  return atlas;
}

}  // namespace

engine::render::SpritePtr Get(std::string_view name) { return FindSprite(TheAtlas(), name, "quest picture"); }

// Asking for a name also builds the atlas if nothing has done so yet, so the first call costs as
// much as the first Get.
bool Has(std::string_view name) { return TheAtlas().sprites.count(name) > 0; }

}  // namespace art::quests
