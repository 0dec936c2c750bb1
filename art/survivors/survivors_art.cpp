// The survivors' pictures in the kit's style: inked shapes, flat fills with a lighter top.
#include "art/survivors/survivors_art.h"

#include <string>

#include "art/kit/kit.h"
#include "art/palette.h"
#include "art/raster/atlas.h"
#include "art/raster/kept.h"

namespace art::survivors {
namespace {

namespace pal = palette;
using kit::Inked;

ArtItem Item(std::string name, int w, int h, std::function<void(Canvas&)> draw, Vec2 pivot = {0.5f, 0.5f},
             engine::render::SpriteBorder b = {}) {
  ArtItem item;
  item.name = std::move(name);
  item.width = w;
  item.height = h;
  item.pivot = pivot;
  item.border = b;
  item.draw = std::move(draw);
  return item;
}

void Beam(Canvas& c, Vec2 a, Vec2 b, float width) {
  Inked([&](const Fill& f, float g) { c.Line(a, b, width, f, g); }, Fill(pal::wood), 5);
}

// 280 × 560: the foot at the bottom row, the deck's top 500 px above it.
void Tower(Canvas& c) {
  // The rail stands behind the figures; the legs splay toward the ground.
  for (float x : {34.f, 246.f}) Beam(c, {x, 6}, {x, 52}, 12);
  Beam(c, {30, 10}, {250, 10}, 10);
  for (float y : {140.f, 330.f}) Beam(c, {58, y}, {222, y}, 14);
  Beam(c, {66, 64}, {214, 330}, 10);
  Beam(c, {214, 64}, {66, 330}, 10);
  Beam(c, {60, 336}, {220, 552}, 10);
  Beam(c, {220, 336}, {60, 552}, 10);
  Beam(c, {70, 60}, {40, 552}, 22);
  Beam(c, {210, 60}, {240, 552}, 22);
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({14, 52, 252, 30}, 6, f, g);
      },
      Fill::Vertical(52, pal::wood, 82, pal::woodDeep), 6);
  c.RoundedRect({22, 56, 236, 6}, 3, Fill(pal::shine));
  // A torn sheet hung from the rail: seen from afar before the figures are.
  const Vec2 sheet[] = {{92, 12}, {188, 12}, {182, 48}, {166, 40}, {150, 50}, {130, 42}, {110, 50}, {98, 44}};
  Inked([&](const Fill& f, float g) { c.Polygon(sheet, f, g); }, Fill::Vertical(12, pal::cream, 50, pal::creamDeep), 4);
  const Vec2 cross1[] = {{124, 20}, {130, 18}, {156, 38}, {150, 40}};
  const Vec2 cross2[] = {{150, 18}, {156, 20}, {130, 40}, {124, 38}};
  c.Polygon(cross1, Fill(pal::red));
  c.Polygon(cross2, Fill(pal::red));
}

// 90 × 180: a post with a red and white pennant, its foot at the bottom row.
void StopMark(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.Line({30, 172}, {30, 22}, 10, f, g); }, Fill(pal::steelDeep), 5);
  const Vec2 flag[] = {{34, 22}, {84, 40}, {34, 60}};
  Inked([&](const Fill& f, float g) { c.Polygon(flag, f, g); }, Fill::Vertical(22, pal::red, 60, pal::redDeep), 5);
  const Vec2 stripe[] = {{34, 36}, {62, 40}, {34, 46}};
  c.Polygon(stripe, Fill(pal::white));
  Inked([&](const Fill& f, float g) { c.Circle({30, 18}, 8, f, g); }, Fill(pal::gold), 4);
}

// 220 × 220: a pin whose round head sits at the centre and whose tip points down.
void MarkerBadge(Canvas& c) {
  const Vec2 tip[] = {{64, 150}, {110, 214}, {156, 150}};
  Inked(
      [&](const Fill& f, float g) {
        c.Polygon(tip, f, g);
        c.Circle({110, 110}, 72, f, g);
      },
      Fill::Vertical(38, pal::red, 214, pal::redDeep), 7);
  c.Circle({110, 110}, 56, Fill::Vertical(54, pal::navy, 166, pal::navyDeep));
  c.Ellipse({88, 66}, {26, 10}, Fill(pal::shine));
}

// 96 × 96: a small white arrowhead riding the pin's rim toward the tower (points down).
void MarkerArrow(Canvas& c) {
  const Vec2 head[] = {{18, 30}, {78, 30}, {48, 84}};
  Inked([&](const Fill& f, float g) { c.Polygon(head, f, g); }, Fill(pal::white), 6);
}

void MarkerCheck(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({64, 64}, 54, f, g);
      },
      Fill::Vertical(10, pal::grassLight, 118, pal::greenDeep));
  const Vec2 tick[] = {{32, 64}, {46, 50}, {58, 64}, {88, 32}, {102, 46}, {58, 92}};
  Inked([&](const Fill& f, float g) { c.Polygon(tick, f, g); }, Fill(pal::white), 5);
}

void MarkerPlate(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({6, 6, 84, 52}, 22, f, g); }, Fill(pal::ink.WithAlpha(0.82f)), 4);
}

// 360 × 360: a tower seen from afar, two figures waving on it, calls rising round it.
void Distress(Canvas& c) {
  for (float r : {150.f, 112.f, 76.f}) c.Ring({180, 112}, r, 10, Fill(pal::red.WithAlpha(0.22f + 74 / r * 0.2f)));
  Beam(c, {140, 176}, {110, 348}, 16);
  Beam(c, {220, 176}, {250, 348}, 16);
  Beam(c, {136, 250}, {224, 250}, 10);
  Beam(c, {140, 180}, {224, 300}, 8);
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({100, 164, 160, 22}, 5, f, g);
      },
      Fill::Vertical(164, pal::wood, 186, pal::woodDeep), 5);
  const Color shirts[] = {pal::blue, pal::orange};
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? 150.f : 210.f;
    const float wave = i == 0 ? -1.f : 1.f;
    Inked([&](const Fill& f, float g) { c.Line({x, 118}, {x + wave * 26, 74}, 9, f, g); }, Fill(pal::creamDeep), 4);
    Inked([&](const Fill& f, float g) { c.RoundedRect({x - 14, 112, 28, 52}, 10, f, g); }, Fill(shirts[i]), 5);
    Inked([&](const Fill& f, float g) { c.Circle({x, 98}, 14, f, g); }, Fill(pal::creamDeep), 5);
  }
  // Green hands reach up at the foot of the tower.
  for (float x : {84.f, 276.f, 300.f}) {
    Inked([&](const Fill& f, float g) { c.Line({x, 356}, {x + 8, 300}, 14, f, g); }, Fill(pal::grass), 5);
  }
}

std::vector<ArtItem> Items() {
  return {
      Item("tower", 280, 560, Tower, {0.5f, 0}),
      Item("stop_mark", 90, 180, StopMark, {1.f / 3, 0}),
      Item("marker_badge", 220, 220, MarkerBadge),
      Item("marker_arrow", 96, 96, MarkerArrow),
      Item("marker_check", 128, 128, MarkerCheck),
      Item("marker_plate", 96, 64, MarkerPlate, {0.5f, 0.5f}, {30, 30, 30, 30}),
      Item("distress", 360, 360, Distress),
  };
}

constexpr const char* kKeptName = "survivors";

std::shared_ptr<const Atlas> TheAtlas() {
  return Kept::Get<Atlas>(kKeptName, [] { return BuildAtlas(Items(), 1024); });
}

}  // namespace

engine::render::SpritePtr Get(std::string_view name) { return FindSprite(*TheAtlas(), name, "survivors picture"); }

bool Has(std::string_view name) { return TheAtlas()->sprites.count(name) > 0; }

std::vector<std::function<void()>> PreparationSteps() {
  if (Kept::Has(kKeptName)) return {};
  return BuildAtlasSteps(Items, 1024, 1, [](Atlas atlas) {
    if (!Kept::Has(kKeptName)) Kept::Get<Atlas>(kKeptName, [&] { return std::move(atlas); });
  });
}

}  // namespace art::survivors
