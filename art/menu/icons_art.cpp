// The menu's icons (128 px, centred, outlined in ink like the kit's).
#include <cmath>

#include "art/kit/kit.h"
#include "art/menu/menu_art_items.h"
#include "art/palette.h"

namespace art::menu::items {
namespace {

namespace pal = palette;
using kit::Inked;
using kit::kInk;
constexpr Vec2 C{64, 64};

// The drawings use fixed coordinates for a 128 px square, so this size can't change without
// redrawing them.
ArtItem Icon(const char* name, std::function<void(Canvas&)> draw) { return Item(name, 128, 128, std::move(draw)); }

void Map(Canvas& c) {
  const Vec2 sheet[] = {{14, 30}, {46, 18}, {82, 30}, {114, 18}, {114, 98}, {82, 110}, {46, 98}, {14, 110}};
  Inked([&](const Fill& f, float g) { c.Polygon(sheet, f, g); }, Fill(pal::cream));
  const Vec2 fold[] = {{46, 18}, {82, 30}, {82, 110}, {46, 98}};
  // Shades the middle panel between the folds at x = 46 and 82. It shares its corners with the
  // sheet, so the outline around the sheet stays uncovered.
  c.Polygon(fold, Fill(pal::creamDeep));
  // Five dots of a zigzag route, 18 px apart from x = 28 to 100, with y alternating between 84 and
  // 64.
  for (int i = 0; i < 5; ++i) c.Circle({28.f + i * 18, 84.f - (i % 2) * 20}, 4, Fill(pal::redDeep));
  Inked([&](const Fill& f, float g) { c.Circle({96, 44}, 10, f, g); }, Fill(pal::red), 5);
  c.Circle({96, 44}, 4, Fill(pal::white));
}

void Quests(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({24, 16, 80, 100}, 10, f, g); }, Fill(pal::cream));
  Inked([&](const Fill& f, float g) { c.RoundedRect({44, 8, 40, 20}, 6, f, g); }, Fill(pal::steelDeep), 5);
  for (int i = 0; i < 3; ++i) {
    const float y = 44 + i * 24.f;
    c.Line({36, y}, {44, y + 7}, 6, Fill(pal::greenDeep));
    c.Line({44, y + 7}, {56, y - 7}, 6, Fill(pal::greenDeep));
    c.RoundedRect({62, y - 3, 32, 7}, 3.5f, Fill(pal::steelDeep));
  }
}

void Shop(Canvas& c) {
  // Basket, handle and frame go through one Inked call and share one outline; the wheels and bars
  // follow, as they have colours of their own.
  Inked(
      [&](const Fill& f, float g) {
        const Vec2 basket[] = {{26, 40}, {112, 40}, {100, 84}, {38, 84}};
        c.Polygon(basket, f, g);
        c.Line({10, 26}, {26, 30}, 9, f, g);
        c.Line({26, 30}, {40, 92}, 9, f, g);
        c.Line({40, 92}, {100, 92}, 9, f, g);
      },
      Fill::Vertical(40, pal::white, 92, pal::steel));
  for (float x : {48.f, 92.f}) Inked([&](const Fill& f, float g) { c.Circle({x, 106}, 9, f, g); }, Fill(pal::tyre), 5);
  for (float x : {52.f, 70.f, 88.f}) c.RoundedRect({x - 3, 48, 6, 28}, 3, Fill(pal::steelDeep));
}

void Music(Canvas& c) {
  // Heads, stems and beam are one shape to Inked, so the white runs on from part to part with the
  // ink around the whole.
  Inked(
      [&](const Fill& f, float g) {
        c.Ellipse({40, 96}, {18, 14}, f, g);
        c.Ellipse({92, 84}, {18, 14}, f, g);
        c.RoundedRect({50, 24, 10, 74}, 4, f, g);
        c.RoundedRect({102, 14, 10, 72}, 4, f, g);
        const Vec2 beam[] = {{50, 24}, {112, 12}, {112, 34}, {50, 46}};
        c.Polygon(beam, f, g);
      },
      Fill(pal::white));
}

void Sound(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        const Vec2 speaker[] = {{14, 48}, {38, 48}, {66, 22}, {66, 106}, {38, 80}, {14, 80}};
        c.Polygon(speaker, f, g);
      },
      Fill(pal::white));
  for (float r : {20.f, 38.f}) {
    // Wider by kInk on both sides than the white ring that follows, which leaves the ink as its
    // outline.
    c.Ring({66, 64}, r, 9 + 2 * kInk, Fill(pal::ink));
    c.Ring({66, 64}, r, 9, Fill(pal::white));
  }
  // Only the right-hand halves of the waves.
  const Vec2 cut[] = {{0, 0}, {74, 0}, {74, 128}, {0, 128}};
  const Vec2 keep[] = {{14, 48}, {38, 48}, {66, 22}, {66, 106}, {38, 80}, {14, 80}};
  // Erasing everything left of x = 74 leaves the right-hand arcs, but takes the speaker as well.
  // That is why the speaker is drawn after it, from the same points; swapping the two would leave
  // only the arcs.
  c.Polygon(cut, Fill(Color::clear()), 0, Blend::Erase);
  Inked([&](const Fill& f, float g) { c.Polygon(keep, f, g); }, Fill(pal::white));
}

void Off(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        // The bar's ends lie 32 × √2 ≈ 45 px from the centre, inside the ring's band of 39 to 53,
        // so they merge with the ring.
        c.Ring(C, 46, 14, f, g);
        c.Line({32, 32}, {96, 96}, 14, f, g);
      },
      Fill(pal::red));
}

void Check(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.Line({24, 66}, {52, 94}, 22, f, g);
        c.Line({52, 94}, {104, 34}, 22, f, g);
      },
      Fill(pal::green));
}

// Later parts cover earlier ones: the head hides the top of the shoulders, the cap the top of the
// head, and the eyes come last. The cap's peak runs on to x = 110, past the head's edge at 92, so
// the figure looks to the right.
void Survivor(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({26, 76, 76, 46}, 22, f, g); }, Fill(pal::blue));
  Inked([&](const Fill& f, float g) { c.Circle({64, 50}, 28, f, g); }, Fill(Color::FromRGB(0xf3c596)));
  const Vec2 cap[] = {{34, 42}, {40, 20}, {88, 20}, {94, 42}, {110, 46}, {110, 50}, {34, 50}};
  Inked([&](const Fill& f, float g) { c.Polygon(cap, f, g); }, Fill(pal::orange), 5);
  c.Circle({54, 58}, 4, Fill(pal::ink));
  c.Circle({74, 58}, 4, Fill(pal::ink));
}

void NoWifi(Canvas& c) {
  for (float r : {26.f, 50.f}) Inked([&](const Fill& f, float g) { c.Ring({64, 104}, r, 12, f, g); }, Fill(pal::white));
  // Keep the quarter of the rings that points up.
  const Vec2 left[] = {{-40, 0}, {64, 104}, {-40, 104}};
  const Vec2 right[] = {{168, 0}, {168, 104}, {64, 104}};
  c.Polygon(left, Fill(Color::clear()), 0, Blend::Erase);
  c.Polygon(right, Fill(Color::clear()), 0, Blend::Erase);
  c.RoundedRect({0, 104, 128, 24}, 0, Fill(Color::clear()), 0, Blend::Erase);
  // Dot and slash must follow the erasing: the dot reaches down to y = 110, below the line at 104
  // where the picture was cleared, and the slash crosses the cleared sides.
  Inked([&](const Fill& f, float g) { c.Circle({64, 100}, 10, f, g); }, Fill(pal::white));
  Inked([&](const Fill& f, float g) { c.Line({22, 22}, {106, 106}, 12, f, g); }, Fill(pal::red), 5);
}

void Plus(Canvas& c) {
  // Both bars are centred on 64 and outlined together, so no ink line crosses the middle.
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({22, 52, 84, 24}, 8, f, g);
        c.RoundedRect({52, 22, 24, 84}, 8, f, g);
      },
      Fill(pal::white));
}

void Door(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({30, 14, 60, 100}, 6, f, g); }, Fill(pal::wood));
  c.RoundedRect({38, 22, 44, 84}, 4, Fill::Vertical(22, pal::wood, 106, pal::woodDeep));
  c.Circle({74, 66}, 5, Fill(pal::gold));
  // Drawn after the door because the arrow starts on it, at x = 80, and leaves across its right
  // edge at 90. The shaft runs on under the head, which begins at 104.
  Inked(
      [&](const Fill& f, float g) {
        c.Line({80, 64}, {112, 64}, 12, f, g);
        const Vec2 head[] = {{104, 46}, {124, 64}, {104, 82}};
        c.Polygon(head, f, g);
      },
      Fill(pal::green), 5);
}

void Warning(Canvas& c) {
  // The bar ends at y = 82 and the dot starts at 96 − 8 = 88, which keeps a gap of 6 px in the
  // exclamation mark.
  const Vec2 sign[] = {{64, 12}, {118, 112}, {10, 112}};
  Inked([&](const Fill& f, float g) { c.Polygon(sign, f, g); }, Fill::Vertical(12, pal::gold, 112, pal::orange));
  c.RoundedRect({57, 42, 14, 40}, 7, Fill(pal::ink));
  c.Circle({64, 96}, 8, Fill(pal::ink));
}

}  // namespace

std::vector<ArtItem> Icons() {
  return {
      Icon("icon_map", Map),     Icon("icon_quests", Quests),     Icon("icon_shop", Shop),
      Icon("icon_music", Music), Icon("icon_sound", Sound),       Icon("icon_off", Off),
      Icon("icon_check", Check), Icon("icon_survivor", Survivor), Icon("icon_no_wifi", NoWifi),
      Icon("icon_plus", Plus),   Icon("icon_door", Door),         Icon("icon_warning", Warning),
  };
}

}  // namespace art::menu::items
