// The garage room behind the menu: a blue-grey workshop lit by two hanging
// lamps, a roller door at the back, a tool board, tyres, a concrete floor with
// its seams running to the door, and the stand the car waits on.
#include <cmath>

#include "art/kit/kit.h"
#include "art/menu/menu_art_items.h"
#include "art/palette.h"

namespace art::menu::items {
namespace {

namespace pal = palette;
using kit::Inked;

constexpr int W = 960, H = 540;
constexpr float kFloorTop = 400;
constexpr Color kWallTop = Color::FromRGB(0x4a5a80);
constexpr Color kWallBottom = Color::FromRGB(0x303b5a);
constexpr Color kSeam = Color::FromRGB(0x27304c);
constexpr Color kFloorNear = Color::FromRGB(0x525868);
constexpr Color kFloorFar = Color::FromRGB(0x80879a);
constexpr Color kLight = Color{1, 0.93f, 0.68f, 0.13f};

void Wall(Canvas& c) {
  // Reaches 8 px below the floor line; Floor() paints over the surplus, so no gap can show between
  // the two.
  c.RoundedRect({0, 0, W, kFloorTop + 8}, 0, Fill::Vertical(0, kWallTop, kFloorTop, kWallBottom));
  for (float x = 60; x < W; x += 150) c.RoundedRect({x, 0, 5, kFloorTop}, 0, Fill(kSeam));
  // A darker band low on the wall, with a lit edge on top.
  c.RoundedRect({0, 318, W, 82}, 0, Fill(Color::FromRGB(0x2b3452)));
  c.RoundedRect({0, 314, W, 6}, 0, Fill(Color::FromRGB(0x5d6c95)));
}

void RollerDoor(Canvas& c) {
  const Rect frame{300, 96, 360, 250};
  Inked([&](const Fill& f, float g) { c.RoundedRect(frame, 10, f, g); }, Fill(Color::FromRGB(0x59627a)), 6);
  c.RoundedRect({318, 112, 324, 226}, 4, Fill::Vertical(112, pal::steel, 338, pal::steelDeep));
  // Ten grooves, the last at y = 134 + 9 × 22 = 332; with their height of 4 they end at 336, just
  // inside the door leaf, which ends at 338.
  for (float y = 134; y < 336; y += 22) c.RoundedRect({318, y, 324, 4}, 2, Fill(Color::FromRGB(0x7c879e)));
  Inked([&](const Fill& f, float g) { c.RoundedRect({450, 316, 60, 12}, 6, f, g); }, Fill(pal::steelDeep), 4);
  // A hazard stripe along its foot.
  c.RoundedRect({300, 346, 360, 16}, 0, Fill(pal::ink));
  // The bound of 650 lets ten stripes through. The last starts at 304 + 9 × 36 = 628 and its tip
  // touches 660, exactly the right end of the black strip.
  for (float x = 304; x < 650; x += 36) {
    const Vec2 stripe[] = {{x, 360}, {x + 16, 348}, {x + 32, 348}, {x + 16, 360}};
    c.Polygon(stripe, Fill(pal::gold));
  }
}

void ToolBoard(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({56, 112, 200, 150}, 10, f, g);
      },
      Fill::Vertical(112, pal::wood, 262, pal::woodDeep), 6);
  for (float y = 130; y < 250; y += 22) {
    for (float x = 74; x < 246; x += 22) c.Circle({x, y}, 2.5f, Fill(Color::FromRGB(0x5a2f14)));
  }
  // A spanner, a hammer and a screwdriver hung on it.
  Inked([&](const Fill& f, float g) { c.Line({92, 140}, {92, 236}, 12, f, g); }, Fill(pal::steel), 5);
  Inked([&](const Fill& f, float g) { c.Ring({92, 136}, 13, 9, f, g); }, Fill(pal::steel), 5);
  Inked([&](const Fill& f, float g) { c.Line({150, 150}, {150, 240}, 12, f, g); }, Fill(pal::wood), 5);
  Inked([&](const Fill& f, float g) { c.RoundedRect({126, 134, 48, 24}, 5, f, g); }, Fill(pal::steelDeep), 5);
  Inked([&](const Fill& f, float g) { c.Line({212, 196}, {212, 240}, 6, f, g); }, Fill(pal::steel), 4);
  Inked([&](const Fill& f, float g) { c.RoundedRect({202, 140, 20, 58}, 8, f, g); }, Fill(pal::red), 5);
}

void Tyres(Canvas& c) {
  for (int i = 0; i < 3; ++i) {
    // Stacked from the bottom up: the tyres span 362 to 402, 332 to 372 and 302 to 342, so each
    // overlaps the one below by 10 px and lies in front of it.
    const float y = 388 - i * 30.f;
    Inked([&](const Fill& f, float g) { c.RoundedRect({832, y - 26, 112, 40}, 18, f, g); }, Fill(pal::tyre), 5);
    c.RoundedRect({856, y - 18, 64, 10}, 5, Fill(Color::FromRGB(0x45434f)));
  }
  // An oil can beside them.
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({790, 350, 34, 52}, 6, f, g);
      },
      Fill::Vertical(350, pal::blue, 402, pal::blueDeep), 5);
  c.RoundedRect({798, 366, 18, 14}, 3, Fill(pal::white));
}

void Lamp(Canvas& c, float x) {
  c.RoundedRect({x - 2, 0, 4, 36}, 2, Fill(pal::ink));
  const Vec2 shade[] = {{x - 16, 34}, {x + 16, 34}, {x + 44, 74}, {x - 44, 74}};
  Inked([&](const Fill& f, float g) { c.Polygon(shade, f, g); }, Fill::Vertical(34, pal::green, 74, pal::greenDeep), 5);
  c.Ellipse({x, 78}, {20, 8}, Fill(pal::gold));
  c.Ellipse({x, 77}, {10, 4}, Fill(pal::white));
}

// Widens from 80 px at the lamp to 400 px at the picture's foot, with a faint pool of light on the
// floor. Both fills are nearly transparent, so the room shows through.
void LightCone(Canvas& c, float x) {
  const Vec2 cone[] = {{x - 40, 76}, {x + 40, 76}, {x + 200, H}, {x - 200, H}};
  c.Polygon(cone, Fill(kLight));
  c.Ellipse({x, 470}, {190, 34}, Fill(Color{1, 0.95f, 0.75f, 0.10f}));
}

void Floor(Canvas& c) {
  c.RoundedRect({0, kFloorTop, W, H - kFloorTop}, 0, Fill::Vertical(kFloorTop, kFloorFar, H, kFloorNear));
  c.RoundedRect({0, kFloorTop - 6, W, 12}, 0, Fill(Color::FromRGB(0x232a40)));
  // Seams running back to the door.
  const Vec2 vanish{480, 300};
  // The seams lie on lines from the vanishing point (480, 300) to the picture's foot, but start at
  // the floor's far edge. There t = 106 / 240 ≈ 0.44, so the seam ending at x = −400 starts at 480
  // − 880 × 0.44 ≈ 91. Beginning and ending outside the picture is what gives the floor's sides
  // their seams.
  for (float xb = -400; xb <= W + 400; xb += 170) {
    const float t = (kFloorTop + 6 - vanish.y) / (H - vanish.y);
    c.Line({vanish.x + (xb - vanish.x) * t, kFloorTop + 6}, {xb, H}, 3, Fill(Color{0.2f, 0.22f, 0.3f, 0.35f}));
  }
  c.RoundedRect({0, 462, W, 3}, 0, Fill(Color{0.2f, 0.22f, 0.3f, 0.3f}));
  c.Ellipse({700, 500}, {64, 13}, Fill(Color{0.08f, 0.08f, 0.12f, 0.3f}));
}

// Painted back to front. The floor comes after the wall to cover its lower edge, and before the
// tyres and the can, which stand across the floor line, down to y = 402. The light falls over all
// of these, and the lamps come last so that the cones don't tint them.
void Room(Canvas& c) {
  Wall(c);
  RollerDoor(c);
  ToolBoard(c);
  Floor(c);
  Tyres(c);
  for (float x : {210.f, 560.f}) LightCone(c, x);
  for (float x : {210.f, 560.f}) Lamp(c, x);
}

void CarStand(Canvas& c) {
  // The shadow goes first and is wider than the plate, 8 to 592 against 40 to 560, so it shows at
  // both ends and below.
  c.Ellipse({300, 52}, {292, 24}, Fill(Color{0.05f, 0.05f, 0.1f, 0.35f}));
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({40, 26, 520, 30}, 14, f, g);
      },
      Fill::Vertical(26, pal::steel, 56, pal::steelDeep), 6);
  c.RoundedRect({70, 32, 460, 6}, 3, Fill(pal::shine));
  for (float x : {120.f, 300.f, 480.f}) c.Circle({x, 46}, 4, Fill(pal::steelDeep));
}

}  // namespace

std::vector<ArtItem> Garage() {
  return {
      Item("garage_room", W, H, Room),
      Item("car_stand", 600, 80, CarStand),
  };
}

}  // namespace art::menu::items
