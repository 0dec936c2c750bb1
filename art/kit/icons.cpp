// Icons: 128 px squares, centred, outlined in ink.
#include <cmath>

#include "art/kit/kit.h"
#include "art/palette.h"

namespace art::kit {
namespace {

namespace pal = palette;
constexpr int S = 128;
// Shared centre of the icon canvas; it must stay at S / 2 on both axes.
constexpr Vec2 C{64, 64};

// Sets only the name, the size and the drawing function; the remaining ArtItem fields keep their
// defaults.
ArtItem Icon(const char* name, std::function<void(Canvas&)> draw) {
  ArtItem item;
  item.name = name;
  item.width = item.height = S;
  item.draw = std::move(draw);
  return item;
}

void Coin(Canvas& c) {
  // Radius 52 plus 7 px of ink reaches 59, which leaves 5 px clear of the canvas edge.
  Inked([&](const Fill& f, float g) { c.Circle(C, 52, f, g); }, Fill::Vertical(12, pal::gold, 116, pal::goldDeep));
  c.Ring(C, 38, 7, Fill(pal::goldDeep));
  auto star = StarPoints(C, 5, 24, 11);
  c.Polygon(star, Fill(pal::goldDeep));
  c.Ellipse({46, 36}, {13, 7}, Fill(pal::shine));
}

void Gem(Canvas& c) {
  const Vec2 outline[] = {{22, 46}, {42, 20}, {86, 20}, {106, 46}, {64, 110}};
  // The mid tone fills the whole outline first. The facets painted over it leave out the
  // right-hand one, between (78, 46), (106, 46) and (64, 110), so this base colour is what shows
  // there.
  Inked([&](const Fill& f, float g) { c.Polygon(outline, f, g); }, Fill(pal::gemMid));
  const Vec2 crown[] = {{22, 46}, {42, 20}, {86, 20}, {106, 46}};
  c.Polygon(crown, Fill::Vertical(20, pal::gem, 46, pal::gemMid));
  const Vec2 left[] = {{22, 46}, {50, 46}, {64, 110}};
  c.Polygon(left, Fill(pal::gemDeep));
  const Vec2 table[] = {{50, 46}, {78, 46}, {64, 110}};
  c.Polygon(table, Fill(pal::gem));
  const Vec2 glint[] = {{44, 27}, {58, 27}, {50, 40}};
  c.Polygon(glint, Fill(pal::white));
}

void Fuel(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        // Body, spout and handle are one shape to Inked: all their ink is laid before any fill, so
        // the parts merge into one silhouette without lines between them.
        c.RoundedRect({30, 34, 72, 84}, 12, f, g);
        const Vec2 spout[] = {{30, 46}, {30, 30}, {44, 12}, {56, 18}, {46, 34}};
        c.Polygon(spout, f, g);
        c.RoundedRect({62, 18, 34, 22}, 8, f, g);
      },
      Fill::Vertical(20, pal::red, 118, pal::redDeep));
  c.RoundedRect({70, 24, 18, 10}, 4, Fill(pal::ink));  // the handle's opening
  c.Line({46, 56}, {86, 100}, 8, Fill(pal::redDeep));
  c.Line({86, 56}, {46, 100}, 8, Fill(pal::redDeep));
  c.RoundedRect({38, 42, 10, 26}, 5, Fill(pal::shine));
}

void Turbo(Canvas& c) {
  // A flame: round at the bottom, flicking up to a point.
  std::vector<Vec2> flame{{64, 118}};
  // The curves run up the left side, over two points with a notch at (68, 56) between them, and
  // down the right side back to (64, 118). Each begins where the last one ended; keep the shared
  // points equal when reshaping the flame.
  AppendBezier(flame, {64, 118}, {30, 118}, {18, 86}, {30, 62});
  AppendBezier(flame, {30, 62}, {38, 46}, {46, 40}, {44, 22});
  AppendBezier(flame, {44, 22}, {60, 32}, {66, 44}, {68, 56});
  AppendBezier(flame, {68, 56}, {72, 40}, {80, 24}, {92, 12});
  AppendBezier(flame, {92, 12}, {100, 40}, {112, 66}, {104, 90});
  AppendBezier(flame, {104, 90}, {98, 108}, {84, 118}, {64, 118});
  Inked([&](const Fill& f, float g) { c.Polygon(flame, f, g); }, Fill::Vertical(12, pal::orange, 118, pal::red));
  // The bright core is a second closed outline, whose foot sits 8 px above the flame's. It is
  // filled without ink, so it reads as light inside the flame and not as a separate object.
  std::vector<Vec2> core{{64, 110}};
  AppendBezier(core, {64, 110}, {44, 110}, {40, 88}, {52, 72});
  AppendBezier(core, {52, 72}, {60, 80}, {66, 70}, {70, 58});
  AppendBezier(core, {70, 58}, {86, 74}, {92, 92}, {82, 104});
  AppendBezier(core, {82, 104}, {76, 110}, {70, 110}, {64, 110});
  c.Polygon(core, Fill::Vertical(58, pal::white, 110, pal::gold));
}

void Lock(Canvas& c) {
  // The shackle is a full ring with its own outline. The body, painted next from y 54 down, hides
  // the lower half, so swapping the two calls would show the whole ring.
  Inked([&](const Fill& f, float g) { c.Ring({64, 52}, 24, 12, f, g); }, Fill(pal::steelDeep));
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({26, 54, 76, 62}, 12, f, g);
      },
      Fill::Vertical(54, pal::gold, 116, pal::goldDeep));
  c.Circle({64, 78}, 9, Fill(pal::ink));
  const Vec2 slot[] = {{59, 80}, {69, 80}, {72, 102}, {56, 102}};
  c.Polygon(slot, Fill(pal::ink));
  c.RoundedRect({34, 60, 60, 8}, 4, Fill(pal::shine));
}

void Star(Canvas& c) {
  // The centre sits 4 px below the canvas centre because a five-pointed star reaches less far down
  // than up. With radius 58 the top point is at y 10 and the lower points at 68 + 58 * cos 36°,
  // about 115; centred on 64 it would look too high.
  auto star = StarPoints({64, 68}, 5, 58, 27);
  Inked([&](const Fill& f, float g) { c.Polygon(star, f, g); }, Fill::Vertical(10, pal::gold, 118, pal::goldDeep));
  auto inner = StarPoints({64, 68}, 5, 34, 16);
  c.Polygon(inner, Fill(pal::gold));
  c.Ellipse({52, 44}, {8, 5}, Fill(pal::shine));
}

void Chest(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({14, 56, 100, 60}, 8, f, g);
        c.RoundedRect({14, 22, 100, 44}, 22, f, g);
      },
      Fill(pal::wood));
  // Repaints the lid alone with a gradient. The call above gives lid and body one common outline
  // and a flat fill, and this adds no ink of its own.
  c.RoundedRect({14, 22, 100, 44}, 22, Fill::Vertical(22, pal::wood, 66, pal::woodDeep));
  c.RoundedRect({14, 62, 100, 10}, 0, Fill(pal::ink));  // the lid's seam
  // The bands run from the lid's top at 22 to the chest's foot at 116. They come after the seam so
  // that they cross it unbroken.
  for (float x : {28.f, 88.f}) c.RoundedRect({x, 22, 12, 94}, 3, Fill(pal::goldDeep));
  Inked([&](const Fill& f, float g) { c.RoundedRect({52, 54, 24, 28}, 5, f, g); }, Fill(pal::gold), 5);
  c.Circle({64, 65}, 4, Fill(pal::ink));
}

void Box(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({18, 50, 92, 66}, 8, f, g);
      },
      Fill::Vertical(50, pal::purple, 116, pal::purpleDeep));
  // The lid has its own Inked call, after the body, so that an ink line separates the two; the
  // ribbon then runs over both.
  Inked([&](const Fill& f, float g) { c.RoundedRect({12, 38, 104, 24}, 7, f, g); }, Fill(pal::purple));
  c.RoundedRect({56, 38, 16, 78}, 2, Fill(pal::gold));
  // The bow: two loops and a knot.
  Inked([&](const Fill& f, float g) { c.Ellipse({46, 26}, {17, 11}, f, g); }, Fill(pal::gold), 6);
  Inked([&](const Fill& f, float g) { c.Ellipse({82, 26}, {17, 11}, f, g); }, Fill(pal::gold), 6);
  // Painted last, so the knot covers the gap between the loops, whose inner ends stop at x 63 and
  // 65.
  Inked([&](const Fill& f, float g) { c.Circle({64, 32}, 9, f, g); }, Fill(pal::goldDeep), 5);
}

void Settings(Canvas& c) {
  std::vector<Vec2> gear;
  constexpr int kTeeth = 8;
  auto at = [&](float a, float r) { gear.push_back({64 + std::cos(a) * r, 64 + std::sin(a) * r}); };
  for (int i = 0; i < kTeeth; ++i) {
    // Teeth are 45 degrees (0.785 rad) apart. Each adds four corners in rising angle: base, tip,
    // tip, base. A tooth is 0.54 rad wide at radius 43 and 0.34 at radius 57, which leaves about
    // 0.25 rad of valley. The corners must stay in this order or the outline crosses itself.
    float mid = i * 2 * engine::Mathf::PI / kTeeth;
    at(mid - 0.27f, 43);
    at(mid - 0.17f, 57);
    at(mid + 0.17f, 57);
    at(mid + 0.27f, 43);
  }
  Inked([&](const Fill& f, float g) { c.Polygon(gear, f, g); }, Fill::Vertical(8, pal::steel, 120, pal::steelDeep));
  // An ink disc of radius 24 goes down first, then radius 17 is erased from its middle. What
  // remains is a 7 px outline round a truly transparent hole.
  c.Circle(C, 17 + kInk, Fill(pal::ink));
  c.Circle(C, 17, Fill(engine::Color::clear()), 0, Blend::Erase);
}

void Pause(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({30, 20, 24, 88}, 8, f, g);
        c.RoundedRect({74, 20, 24, 88}, 8, f, g);
      },
      Fill(pal::white));
}

void Close(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        // Both bars go into one Inked call, so neither bar's outline cuts across the other where
        // they cross.
        c.Line({32, 32}, {96, 96}, 24, f, g);
        c.Line({96, 32}, {32, 96}, 24, f, g);
      },
      Fill(pal::white));
}

void Arrow(Canvas& c, bool right) {
  std::vector<Vec2> arrow{{22, 50}, {62, 50}, {62, 22}, {106, 64}, {62, 106}, {62, 78}, {22, 78}};
  if (!right) {
    // Mirrors the arrow about the canvas's vertical centre line: the tip at x 106 moves to 128 -
    // 106 = 22, and the tail from 22 to 106.
    for (Vec2& p : arrow) p.x = S - p.x;
  }
  Inked([&](const Fill& f, float g) { c.Polygon(arrow, f, g); }, Fill(pal::white));
}

}  // namespace

std::vector<ArtItem> IconItems() {
  return {
      Icon("icon_coin", Coin),
      Icon("icon_gem", Gem),
      Icon("icon_fuel", Fuel),
      Icon("icon_turbo", Turbo),
      Icon("icon_lock", Lock),
      Icon("icon_star", Star),
      Icon("icon_chest", Chest),
      Icon("icon_box", Box),
      Icon("icon_settings", Settings),
      Icon("icon_pause", Pause),
      Icon("icon_close", Close),
      Icon("icon_arrow_left", [](Canvas& c) { Arrow(c, false); }),
      Icon("icon_arrow_right", [](Canvas& c) { Arrow(c, true); }),
  };
}

}  // namespace art::kit
