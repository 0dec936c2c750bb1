// The sixteen car bodies: a shaded, ink-outlined silhouette (the same outline
// as the car's collider), wheel arches, windows, lights and the few details
// that make each one read at a glance.
#include "art/cars/car_bodies.h"

#include <cmath>

#include "art/cars/car_painter.h"
#include "art/palette.h"
#include "core/data/car_data.h"

namespace art::cars {
namespace {

namespace pal = palette;
using V = Vec2;

using Paint = BodyPaint;

const Color kGlassTop = Color::FromRGB(0xe6fbff), kGlassBottom = pal::glass;
const Color kTail = Color::FromRGB(0xe02020), kLamp = Color::FromRGB(0xfff2a8);

// The lowest point of the outline, which the wheel arches take as the sill.
float MinY(const CarShape& s) { return Bounds(s.outline).yMin(); }

// The part of a wheel's well that lies above the sill: a disc cut by the sill line.
std::vector<V> Arch(V centre, float radius, float sill) {
  // The sine of the angle at which the sill line cuts the circle. The clamp covers a line that
  // misses it: far below gives -1 and a full disc, far above gives 1 and a shape shrunk to a
  // point.
  std::vector<V> out;
  float s = std::clamp((sill - centre.y) / radius, -1.f, 1.f);
  // The second angle mirrors the first across the vertical. A sill through the centre gives 0 and
  // pi, the upper half of the disc.
  float a0 = std::asin(s), a1 = engine::Mathf::PI - a0;
  // The 25 points run from the right end over the top to the left end; the polygon's closing edge
  // is then the sill line itself.
  for (int i = 0; i <= 24; ++i) {
    float a = a0 + (a1 - a0) * i / 24.f;
    out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return out;
}

// Painted straight after the silhouette and before the details, so that details such as flares and
// frames can cover the wells.
void Arches(CarPainter& p, const CarShape& s) {
  float sill = MinY(s);
  for (size_t i = 0; i < s.wheels.size(); ++i) {
    // The well is 28 per cent larger than the wheel, which leaves a dark gap around the tyre.
    float r = s.wheelRadii[i] * 1.28f;
    // Example: a wheel of radius 0.4 centred 0.5 below the sill has a well of 0.512, which rises
    // just 0.012 above the sill and is skipped.
    if (s.wheels[i].y + r <= sill + 0.02f) continue;  // hangs below the body
    // The cut lies 0.01 below the sill so that no thin strip of body colour is left under the
    // arch.
    p.Polygon(Arch(s.wheels[i], r, sill - 0.01f), Fill(pal::ink));
  }
}

// Takes the corners of each pane in order around its edge. A pane needs at least two points, as
// the glint reads the second or third one.
void Windows(CarPainter& p, std::initializer_list<std::initializer_list<V>> panes) {
  for (auto pane : panes) {
    std::vector<V> pts(pane);
    // The dark, slightly grown copy goes down first and remains visible as the window frame around
    // the glass.
    p.Polygon(pts, Fill(pal::ink), 3);
    // The gradient spans the pane's own height, so panes of different heights all run from the
    // light tint to the full glass colour.
    float top = pts[0].y, bottom = pts[0].y;
    for (V v : pts) {
      top = std::max(top, v.y);
      bottom = std::min(bottom, v.y);
    }
    p.Polygon(pts, p.Vertical(top, kGlassTop, bottom, kGlassBottom));
    // A glint across the pane.
    V a = pts[0], b = pts[pts.size() > 2 ? 2 : 1];
    // The glint lies on the line from the first corner to the third, the diagonal of a
    // four-cornered pane, between 25 and 45 per cent of the way. The order in which corners are
    // listed therefore decides where it falls.
    p.Line(a + (b - a) * 0.25f, a + (b - a) * 0.45f, 0.05f, Fill(Color{1, 1, 1, 0.7f}));
  }
}

// Places the lamps by the ends of the outline's bounds, so they follow a changed outline. The two
// heights are the centres of the lamps, and size is half the height of both.
void Lights(CarPainter& p, const CarShape& s, float headY, float tailY, float size = 0.12f) {
  Rect b = Bounds(s.outline);
  p.Ellipse({b.xMax() - size * 0.6f, headY}, {size * 0.7f, size}, Fill(pal::ink), 2);
  p.Ellipse({b.xMax() - size * 0.6f, headY}, {size * 0.7f, size}, Fill(kLamp));
  p.Box({b.xMin() - 0.01f, tailY - size, size * 0.9f, size * 2}, 0.03f, Fill(kTail));
}

// The bars stick out 0.06 behind the bounds and 0.07 in front, well within the margin of
// BodyFrame. A corner radius of half the height gives them round ends.
void Bumpers(CarPainter& p, const CarShape& s, float height = 0.16f) {
  Rect b = Bounds(s.outline);
  p.Box({b.xMin() - 0.06f, b.yMin() - 0.02f, 0.5f, height}, height / 2, Fill(pal::ink));
  p.Box({b.xMax() - 0.45f, b.yMin() - 0.02f, 0.52f, height}, height / 2, Fill(pal::ink));
}

void Shine(CarPainter& p, V from, V to, float width = 0.07f) { p.Line(from, to, width, Fill(pal::shine)); }

// The ink is partly transparent, so the body's shading shows through and the seam looks finer than
// an outline.
void DoorLine(CarPainter& p, V a, V b) { p.Line(a, b, 0.03f, Fill(Color{0.07f, 0.06f, 0.12f, 0.55f})); }

// ---- each car's own details ----

void Hatchback(CarPainter& p, const CarShape& s, const Paint&) {
  // A roof rack with a bag strapped on it.
  p.InkedBox({-1.05f, 1.0f, 1.2f, 0.06f}, 0.03f, Fill(pal::ink), 2);
  // The bag starts at 1.06, exactly the top of the rack, and the strap below spans its full 0.2
  // height. Moving one means moving all three.
  p.InkedBox({-0.85f, 1.06f, 0.75f, 0.2f}, 0.07f, Fill(pal::orange), 3);
  p.Line({-0.5f, 1.06f}, {-0.5f, 1.26f}, 0.04f, Fill(pal::orangeDeep));
  Windows(p, {{{0.38f, 0.8f}, {-0.3f, 0.8f}, {-0.3f, 0.4f}, {0.7f, 0.4f}},
              {{-0.42f, 0.8f}, {-1.25f, 0.8f}, {-1.38f, 0.42f}, {-0.42f, 0.42f}}});
  // Runs down the middle of the pillar between the two panes, which end at -0.3 and -0.42.
  DoorLine(p, {-0.36f, 0.38f}, {-0.36f, -0.2f});
  Lights(p, s, 0.15f, 0.45f, 0.13f);
  Bumpers(p, s);
  Shine(p, {-1.3f, 0.28f}, {1.2f, 0.2f});
}

void MuscleCar(CarPainter& p, const CarShape& s, const Paint&) {
  Windows(p, {{{0.12f, 0.84f}, {-0.9f, 0.86f}, {-1.35f, 0.5f}, {0.55f, 0.45f}}});
  // Two stripes over the bonnet and down the side, and a scoop.
  p.Line({0.7f, 0.4f}, {2.15f, 0.3f}, 0.09f, Fill(pal::ink));
  // Drawn before the seam, lights and bumpers, which therefore lie on top of the stripe.
  p.Line({-2.15f, 0.2f}, {2.2f, 0.1f}, 0.1f, Fill(pal::ink));
  const V scoop[] = {{1.0f, 0.41f}, {1.5f, 0.37f}, {1.45f, 0.5f}, {1.1f, 0.52f}};
  p.InkedPolygon(scoop, Fill(pal::ink), 2);
  DoorLine(p, {-0.3f, 0.45f}, {-0.3f, -0.22f});
  Lights(p, s, 0.18f, 0.3f);
  Bumpers(p, s);
  p.Box({-2.3f, 0.42f, 0.55f, 0.08f}, 0.03f, Fill(pal::ink));  // spoiler
}

void SportsCar(CarPainter& p, const CarShape& s, const Paint&) {
  Windows(p, {{{-0.02f, 0.74f}, {-0.75f, 0.72f}, {-1.2f, 0.46f}, {0.5f, 0.38f}}});
  DoorLine(p, {-0.2f, 0.36f}, {-0.05f, -0.2f});
  // This car sets its own lamps at fixed points instead of calling Lights, which would put them at
  // the very ends of the bounds. They do not move with the outline.
  p.Ellipse({1.75f, 0.12f}, {0.16f, 0.1f}, Fill(pal::ink), 2);
  p.Ellipse({1.75f, 0.12f}, {0.16f, 0.1f}, Fill(kLamp));
  p.Box({-2.02f, 0.05f, 0.12f, 0.16f}, 0.03f, Fill(kTail));
  // Four parallel slits, 0.12 apart, each leaning forward by 0.1 as it goes down.
  for (int i = 0; i < 4; ++i) p.Line({-1.7f + i * 0.12f, 0.35f}, {-1.6f + i * 0.12f, 0.22f}, 0.04f, Fill(pal::ink));
  Bumpers(p, s, 0.12f);
  Shine(p, {-1.6f, 0.25f}, {1.5f, 0.18f});
}

void Saloon(CarPainter& p, const CarShape& s, const Paint&) {
  Windows(p, {{{0.42f, 0.88f}, {-0.3f, 0.9f}, {-0.3f, 0.5f}, {0.85f, 0.46f}},
              {{-0.4f, 0.9f}, {-0.98f, 0.9f}, {-1.45f, 0.52f}, {-0.4f, 0.5f}}});
  // The trim comes before the door seams so that they cut across it, as they do across the body.
  p.Line({-2.2f, 0.08f}, {2.25f, 0.08f}, 0.05f, Fill(pal::steel));  // chrome trim
  DoorLine(p, {-0.35f, 0.45f}, {-0.35f, -0.22f});
  DoorLine(p, {0.8f, 0.42f}, {0.85f, -0.22f});
  Lights(p, s, 0.2f, 0.32f);
  Bumpers(p, s);
  Shine(p, {-2.1f, 0.36f}, {2.1f, 0.3f});
}

void MonsterTruck(CarPainter& p, const CarShape& s, const Paint&) {
  (void)s;
  // The chassis and springs the body sits high on.
  p.InkedBox({-1.7f, -0.1f, 3.4f, 0.35f}, 0.08f, Fill(pal::steelDeep), 3);
  // Each spring is four gold strokes, 0.07 apart and rising slightly to the front, which read as
  // coils. They come after the chassis box because they lie over it.
  for (float x : {-1.35f, 1.35f}) {
    for (int k = 0; k < 4; ++k)
      p.Line({x - 0.25f, 0.0f + k * 0.07f}, {x + 0.25f, 0.04f + k * 0.07f}, 0.04f, Fill(pal::gold));
  }
  Windows(p, {{{0.45f, 1.52f}, {-0.42f, 1.52f}, {-0.55f, 1.1f}, {0.8f, 1.06f}}});
  // Flames along the side.
  const V flame[] = {{1.9f, 0.55f}, {0.6f, 0.75f},  {0.9f, 0.62f}, {0.2f, 0.72f},
                     {0.5f, 0.56f}, {-0.3f, 0.62f}, {0.3f, 0.45f}, {1.9f, 0.42f}};
  // The points swing back and forth while stepping down, so the shape has three tongues that point
  // to the rear, with tips at x = 0.6, 0.2 and -0.3.
  p.Polygon(flame, Fill(pal::orange));
  p.Box({-2.1f, 1.0f, 1.3f, 0.1f}, 0.04f, Fill(pal::ink));  // bed rail
  Lights(p, s, 0.82f, 0.85f);
  for (float x : {-0.2f, 0.15f, 0.5f}) p.Circle({x, 1.66f}, 0.07f, Fill(kLamp), 2);  // roof lamps
}

void Truck(CarPainter& p, const CarShape& s, const Paint& c) {
  // The cab at the front in the accent colour, the box behind it.
  const V cab[] = {{1.75f, -0.3f}, {3.2f, -0.3f}, {3.26f, 0.9f}, {3.05f, 2.1f}, {1.75f, 2.2f}};
  // The gradient spans the cab's own height, from 2.2 down to -0.3, and not that of the whole
  // body.
  p.Polygon(cab, p.Vertical(2.2f, pal::blue, -0.3f, pal::blueDeep));
  p.Line({1.72f, -0.3f}, {1.72f, 2.65f}, 0.06f, Fill(pal::ink));
  Windows(p, {{{2.95f, 1.95f}, {2.2f, 1.98f}, {2.2f, 1.2f}, {3.15f, 1.15f}}});
  // The seams take the body's lower colour and so follow a repaint. They stop at 1.6, short of the
  // dividing line at 1.72, and the panel drawn next covers part of them.
  for (float y : {0.5f, 1.2f, 1.9f}) p.Line({-3.1f, y}, {1.6f, y}, 0.03f, Fill(c.bottom));
  p.InkedBox({-2.6f, 1.0f, 3.6f, 0.9f}, 0.1f, Fill(pal::orange), 3);  // a panel on the box
  p.Box({-2.45f, 1.15f, 3.3f, 0.12f}, 0.05f, Fill(pal::orangeDeep));
  DoorLine(p, {2.15f, 1.1f}, {2.15f, -0.2f});
  Lights(p, s, 0.3f, 0.2f, 0.14f);
  // Comes last, as it hides the cab's lower edge at -0.3.
  p.Box({-3.3f, -0.45f, 6.6f, 0.18f}, 0.06f, Fill(pal::ink));  // frame
}

void Supercar(CarPainter& p, const CarShape& s, const Paint&) {
  Windows(p, {{{0.15f, 0.68f}, {-0.85f, 0.66f}, {-1.3f, 0.44f}, {0.9f, 0.32f}}});
  // Angular intakes behind the doors and a low front splitter.
  const V intake[] = {{-0.6f, 0.3f}, {-1.35f, 0.34f}, {-1.1f, 0.05f}, {-0.7f, 0.05f}};
  p.Polygon(intake, Fill(pal::ink));
  const V vent[] = {{1.6f, 0.05f}, {2.1f, -0.02f}, {2.0f, -0.15f}, {1.55f, -0.12f}};
  p.Polygon(vent, Fill(pal::ink));
  p.Line({-2.1f, 0.45f}, {-1.7f, 0.58f}, 0.08f, Fill(pal::ink));  // wing
  // Lamps at fixed points again, here a flat ellipse at the nose and a small box at the tail.
  p.Ellipse({2.0f, 0.05f}, {0.18f, 0.06f}, Fill(kLamp), 2);
  p.Box({-2.27f, 0.15f, 0.1f, 0.16f}, 0.03f, Fill(kTail));
  Shine(p, {-1.8f, 0.28f}, {1.3f, 0.2f});
  (void)s;
}

void FireTruck(CarPainter& p, const CarShape& s, const Paint&) {
  Windows(p, {{{3.1f, 1.75f}, {2.3f, 1.78f}, {2.3f, 1.1f}, {3.3f, 1.05f}}});
  p.Line({-3.35f, 0.55f}, {3.35f, 0.55f}, 0.16f, Fill(pal::white));  // the white band
  // Lockers 0.6 wide at steps of 0.8 leave gaps of 0.2. They start at 0.75, just above the white
  // band, whose upper edge is at 0.63.
  for (float x = -3.0f; x < 1.8f; x += 0.8f)
    p.InkedBox({x, 0.75f, 0.6f, 0.8f}, 0.06f, Fill(Color::FromRGB(0xd0201a)), 2);
  // The ladder on the roof.
  p.Line({-3.5f, 1.95f}, {1.8f, 1.95f}, 0.07f, Fill(pal::steel), 2);
  p.Line({-3.5f, 2.2f}, {1.8f, 2.2f}, 0.07f, Fill(pal::steel), 2);
  // The rungs join the centres of the two rails, so their ends must change with the rails' heights
  // of 1.95 and 2.2.
  for (float x = -3.3f; x < 1.8f; x += 0.4f) p.Line({x, 1.95f}, {x, 2.2f}, 0.05f, Fill(pal::steel));
  p.InkedBox({2.3f, 1.98f, 0.8f, 0.14f}, 0.06f, Fill(pal::blue), 2);  // light bar
  Lights(p, s, 0.3f, 0.3f, 0.14f);
  p.Box({-3.5f, -0.45f, 7.0f, 0.18f}, 0.06f, Fill(pal::ink));
}

void ElectricPickup(CarPainter& p, const CarShape& s, const Paint&) {
  Windows(p, {{{0.2f, 1.32f}, {-0.9f, 1.0f}, {-0.9f, 0.72f}, {0.9f, 0.9f}}});
  p.Line({-2.55f, 0.7f}, {2.6f, 0.42f}, 0.03f, Fill(pal::ink));                 // one crease along the flank
  p.Line({2.0f, 0.58f}, {2.62f, 0.5f}, 0.07f, Fill(Color::FromRGB(0xe8f8ff)));  // light strip
  p.Line({-2.6f, 0.6f}, {-2.55f, 0.1f}, 0.07f, Fill(kTail));
  // The flares follow the wheels along the car, but their heights are fixed. They are painted over
  // the black wells from Arches, so the wells have an angular upper edge here.
  for (size_t i = 0; i < s.wheels.size(); ++i) {
    V w = s.wheels[i];
    const V flare[] = {{w.x - 0.75f, -0.3f}, {w.x - 0.55f, 0.2f}, {w.x + 0.55f, 0.2f}, {w.x + 0.75f, -0.3f}};
    p.Polygon(flare, Fill(Color::FromRGB(0x2b2d36)));
  }
  DoorLine(p, {-0.5f, 0.68f}, {-0.5f, -0.25f});
}

void NeonRacer(CarPainter& p, const CarShape& s, const Paint& c) {
  Windows(p, {{{0.05f, 0.56f}, {-0.9f, 0.54f}, {-1.3f, 0.34f}, {0.75f, 0.28f}}});
  // The glowing lines and the front lamp use the accent, which in kLooks is the same colour as the
  // rim's face. Change both entries to keep the wheels matching.
  p.Line({-2.05f, 0.05f}, {2.25f, -0.05f}, 0.05f, Fill(c.accent));
  p.Line({0.9f, 0.26f}, {2.2f, 0.02f}, 0.04f, Fill(c.accent));
  p.Line({-2.0f, 0.26f}, {-1.2f, 0.33f}, 0.04f, Fill(Color::FromRGB(0xff3fd0)));
  p.Ellipse({2.1f, 0.0f}, {0.15f, 0.05f}, Fill(c.accent), 2);
  p.Box({-2.12f, 0.08f, 0.1f, 0.14f}, 0.03f, Fill(Color::FromRGB(0xff3fd0)));
  (void)s;
}

// The three panes leave pillars 0.1 wide, and the door seams further down run through the middle
// of them, at 0.05 and -1.05.
void OffRoader(CarPainter& p, const CarShape& s, const Paint&) {
  Windows(p, {{{0.85f, 1.38f}, {0.1f, 1.38f}, {0.1f, 0.9f}, {1.1f, 0.86f}},
              {{0.0f, 1.38f}, {-1.0f, 1.38f}, {-1.0f, 0.9f}, {0.0f, 0.9f}},
              {{-1.1f, 1.38f}, {-2.05f, 1.38f}, {-2.05f, 0.9f}, {-1.1f, 0.9f}}});
  p.InkedBox({-2.1f, 1.52f, 2.9f, 0.1f}, 0.03f, Fill(pal::ink), 2);  // roof rack
  for (float x = -1.9f; x < 0.8f; x += 0.6f) p.Line({x, 1.5f}, {x, 1.62f}, 0.05f, Fill(pal::ink));
  // The spare wheel reaches back to x = -2.87. It has to stay within the side margin that
  // BodyFrame adds to the outline.
  p.InkedCircle({-2.45f, 0.7f}, 0.42f, Fill(pal::tyre), 3);  // spare wheel
  p.Circle({-2.45f, 0.7f}, 0.2f, Fill(pal::steelDeep));
  DoorLine(p, {0.05f, 0.85f}, {0.05f, -0.15f});
  DoorLine(p, {-1.05f, 0.85f}, {-1.05f, -0.15f});
  Lights(p, s, 0.55f, 0.95f);
  Bumpers(p, s, 0.2f);
}

void TowTruck(CarPainter& p, const CarShape& s, const Paint&) {
  Windows(p, {{{2.5f, 1.62f}, {1.5f, 1.7f}, {1.45f, 1.0f}, {2.75f, 0.95f}}});
  p.Box({-2.8f, 0.62f, 3.95f, 0.18f}, 0.04f, Fill(pal::ink));  // the bed's edge
  // The boom: a steel arm from the bed up and back to where the hook hangs.
  p.InkedLine({0.6f, 0.85f}, {-2.0f, 2.0f}, 0.16f, Fill(pal::steelDeep), 3);
  // Starts where the first arm ends, so that the boom bends without a gap.
  p.InkedLine({-2.0f, 2.0f}, {-2.75f, 1.6f}, 0.14f, Fill(pal::steelDeep), 3);
  // The hook itself is a separate picture, placed from the record's hook mount. The cable's lower
  // end is fixed here, so a moved mount needs this point moved too.
  p.Line({-2.75f, 1.6f}, {-2.8f, 0.95f}, 0.03f, Fill(pal::ink));                                          // the cable
  // Seven slanted stripes along the flank, each shifted 0.3 forward over its height of 0.6.
  for (float x = -2.5f; x < 1.0f; x += 0.5f) p.Line({x, 0.0f}, {x + 0.3f, 0.6f}, 0.12f, Fill(pal::ink));  // hazard
  p.InkedBox({1.6f, 1.84f, 0.7f, 0.12f}, 0.05f, Fill(pal::orange), 2);
  Lights(p, s, 0.35f, 0.55f);
}

void Army(CarPainter& p, const CarShape& s, const Paint& c) {
  // The canvas cover over the load bed, ribbed.
  const V cover[] = {{-2.95f, 0.7f}, {1.4f, 0.7f}, {1.4f, 2.3f}, {-2.9f, 2.35f}};
  p.InkedPolygon(cover, p.Vertical(2.35f, c.accent, 0.7f, Color::FromRGB(0x8c8658)), 3);
  // Six ribs, from -2.4 to 1.35. The limit is the cover's front edge at 1.4, so a longer cover
  // gets more of them.
  for (float x = -2.4f; x < 1.4f; x += 0.75f) p.Line({x, 0.75f}, {x, 2.3f}, 0.05f, Fill(Color::FromRGB(0x6f6a45)));
  Windows(p, {{{2.65f, 1.7f}, {1.75f, 1.72f}, {1.75f, 1.05f}, {2.9f, 1.0f}}});
  // Slightly transparent, so the canvas colour tints it.
  p.Circle({0.1f, 1.5f}, 0.22f, Fill(Color{1, 1, 1, 0.75f}));  // a plain white roundel
  p.Box({-3.1f, -0.35f, 6.2f, 0.2f}, 0.06f, Fill(pal::ink));
  Lights(p, s, 0.35f, 0.45f, 0.12f);
}

void LuxurySaloon(CarPainter& p, const CarShape& s, const Paint&) {
  Windows(p, {{{0.5f, 1.12f}, {-0.3f, 1.14f}, {-0.3f, 0.66f}, {0.95f, 0.6f}},
              {{-0.42f, 1.14f}, {-1.15f, 1.14f}, {-1.7f, 0.68f}, {-0.42f, 0.66f}}});
  p.InkedBox({2.45f, 0.05f, 0.2f, 0.42f}, 0.04f, Fill(pal::steel), 2);  // the tall grille
  // The trim ends at 2.45, where the grille begins.
  p.Line({-2.5f, 0.18f}, {2.45f, 0.18f}, 0.05f, Fill(pal::steel));
  p.Line({-2.5f, 0.58f}, {2.4f, 0.5f}, 0.03f, Fill(pal::steel));
  p.Circle({2.52f, 0.62f}, 0.06f, Fill(pal::steel), 2);  // bonnet ornament
  DoorLine(p, {-0.35f, 0.6f}, {-0.35f, -0.22f});
  DoorLine(p, {0.9f, 0.55f}, {0.95f, -0.22f});
  Lights(p, s, 0.3f, 0.42f);
  Bumpers(p, s);
  Shine(p, {-2.4f, 0.4f}, {2.3f, 0.36f}, 0.06f);
}

void Buggy(CarPainter& p, const CarShape& s, const Paint&) {
  (void)s;
  // A tub with the roll cage over it: bars, not panels.
  p.InkedLine({-0.95f, 0.5f}, {-0.85f, 1.22f}, 0.09f, Fill(pal::steel), 3);
  // The roof bar shares its end points with the posts and the brace, which closes the corners of
  // the cage. Move a corner in all the lines that use it.
  p.InkedLine({-0.85f, 1.22f}, {0.3f, 1.22f}, 0.09f, Fill(pal::steel), 3);
  p.InkedLine({0.3f, 1.22f}, {0.9f, 0.45f}, 0.09f, Fill(pal::steel), 3);
  p.InkedLine({-0.85f, 1.22f}, {0.2f, 0.5f}, 0.07f, Fill(pal::steel), 3);
  // Drawn after the bars, so the helmet covers the diagonal brace that passes behind it.
  p.Circle({-0.35f, 0.82f}, 0.2f, Fill(pal::ink));  // driver's helmet
  p.Circle({-0.3f, 0.86f}, 0.08f, Fill(pal::white));
  p.InkedBox({-1.7f, 0.1f, 0.4f, 0.28f}, 0.06f, Fill(pal::steelDeep), 3);  // engine at the back
  p.Line({-1.75f, 0.4f}, {-1.9f, 0.7f}, 0.07f, Fill(pal::steelDeep));
  p.Ellipse({1.65f, 0.2f}, {0.1f, 0.08f}, Fill(kLamp), 2);
}

// The shape goes unused, because every detail here stands at fixed coordinates in metres. A
// changed outline needs these adjusted by hand.
void Tractor(CarPainter& p, const CarShape&, const Paint& c) {
  // The cab of glass and posts, the engine bonnet in front, the exhaust stack.
  Windows(p, {{{0.2f, 1.8f}, {-1.0f, 1.85f}, {-1.15f, 0.95f}, {0.2f, 0.9f}}});
  // The posts come after the glass, as they cover its rear and front edges.
  p.InkedLine({-1.0f, 1.9f}, {-1.2f, 0.9f}, 0.08f, Fill(c.top), 3);
  p.InkedLine({0.25f, 1.85f}, {0.25f, 0.85f}, 0.08f, Fill(c.top), 3);
  p.InkedBox({-1.15f, 1.88f, 1.5f, 0.14f}, 0.06f, Fill(c.accent), 3);                              // roof
  p.InkedLine({1.2f, 0.75f}, {1.2f, 1.55f}, 0.1f, Fill(pal::steelDeep), 3);                        // stack
  for (float x = 0.6f; x < 1.9f; x += 0.2f) p.Line({x, 0.15f}, {x, 0.6f}, 0.05f, Fill(c.bottom));  // grille slats
  p.Box({-1.7f, 0.05f, 3.5f, 0.12f}, 0.04f, Fill(c.accent));
  p.Ellipse({1.85f, 0.5f}, {0.08f, 0.1f}, Fill(kLamp), 2);
}

using Detail = void (*)(CarPainter&, const CarShape&, const Paint&);

// What sets one kind of car apart: the colours of the shared silhouette, and a function for the
// rest. The function may be null, in which case DrawBody stops after the wheel arches.
struct BodyLook {
  std::string_view kind;
  Paint paint;
  Detail detail;
  /// The rim of tyre levels 0 and 1 when the car has its own (brighter rims come with levels 2 and 3).
  std::optional<WheelRim> rim;
};

// A new kind of car needs a row here with the same kind string as its record. The paint lists the
// upper body colour, the lower one and the accent; a rim lists its face and its darker shade.
const BodyLook kLooks[] = {
    {"hatchback", {Color::FromRGB(0x3cc8b4), Color::FromRGB(0x1d8a7c), pal::ink}, Hatchback, {}},   // teal, roof rack
    {"muscle_car", {Color::FromRGB(0xff9a2e), Color::FromRGB(0xd2560c), pal::ink}, MuscleCar, {}},  // black stripes
    {"sports_car", {Color::FromRGB(0xffd94a), Color::FromRGB(0xe8a400), pal::ink}, SportsCar, {}},
    {"saloon", {Color::FromRGB(0x4f8ff0), Color::FromRGB(0x2553b0), pal::steel}, Saloon, {}},  // blue with chrome
    {"monster_truck", {Color::FromRGB(0x7ad63c), Color::FromRGB(0x3b9a1c), pal::orange}, MonsterTruck, {}},  // flames
    {"truck", {Color::FromRGB(0xf4f6fb), Color::FromRGB(0xc9d0de), pal::blue}, Truck, {}},       // white box, blue cab
    {"supercar", {Color::FromRGB(0xb6f03a), Color::FromRGB(0x64ad12), pal::ink}, Supercar, {}},  // lime wedge
    {"fire_truck", {Color::FromRGB(0xf23a2e), Color::FromRGB(0xa8180f), pal::white}, FireTruck, {}},
    {"electric_pickup", {Color::FromRGB(0xc6cdd8), Color::FromRGB(0x7f8aa0), pal::ink}, ElectricPickup, {}},  // steel
    {"neon_racer",
     {Color::FromRGB(0x5b2a9e), Color::FromRGB(0x2a1450), Color::FromRGB(0x3ff7ff)},
     NeonRacer,
     WheelRim{Color::FromRGB(0x3ff7ff), Color::FromRGB(0x5b2a9e)}},
    {"off_roader",
     {Color::FromRGB(0xc8b27a), Color::FromRGB(0x8c7443), pal::ink},
     OffRoader,
     WheelRim{Color::FromRGB(0x9aa35c), Color::FromRGB(0x4b5a26)}},                               // sand
    {"tow_truck", {Color::FromRGB(0xffc933), Color::FromRGB(0xe09100), pal::ink}, TowTruck, {}},  // yellow
    {"army",
     {Color::FromRGB(0x7f8f4a), Color::FromRGB(0x4b5a26), Color::FromRGB(0xb4ad7d)},
     Army,
     WheelRim{Color::FromRGB(0x9aa35c), Color::FromRGB(0x4b5a26)}},                                         // olive
    {"luxury_saloon", {Color::FromRGB(0x5a1f33), Color::FromRGB(0x2c0d18), pal::steel}, LuxurySaloon, {}},  // wine
    {"buggy", {Color::FromRGB(0xff7b2e), Color::FromRGB(0xcf4a0a), pal::ink}, Buggy, {}},  // orange frame
    {"tractor",
     {Color::FromRGB(0x3f7fe0), Color::FromRGB(0x1f4aa0), pal::cream},
     Tractor,
     WheelRim{pal::cream, pal::creamDeep}},
};

// A kind without a look of its own is a plain grey body.
const BodyLook kPlain = {"", {pal::steel, pal::steelDeep, pal::ink}, nullptr, {}};

// Returns a reference into the tables above, with the grey look standing in for an unknown kind,
// so callers need no check.
const BodyLook& LookOf(std::string_view kind) {
  for (const BodyLook& look : kLooks) {
    if (look.kind == kind) return look;
  }
  return kPlain;
}

}  // namespace

// AtlasItems sizes the picture with this frame and DrawBody maps metres to pixels with it. A
// detail that reaches further than 0.45 to the sides or above, or 0.5 below, falls outside the
// picture.
Rect BodyFrame(const CarShape& s) {
  Rect b = Bounds(s.outline);
  // Room for the outline, the spare wheel, the boom, bumpers and the wells below the sill.
  float low = b.yMin() - 0.5f, high = b.yMax() + 0.45f;
  // A body 4 long and 1.2 high gets a frame of 4.9 by 2.15.
  return {b.xMin() - 0.45f, low, b.width + 0.9f, high - low};
}

// The order matters: the silhouette is filled first, the wells are cut into it in ink, and the
// details go over both. Coordinates are car space in metres, with y pointing up.
void DrawBody(Canvas& canvas, const CarData& car) {
  CarShape s = ShapeOf(car);
  const BodyLook& look = LookOf(car.kind);
  const Paint& c = look.paint;
  CarPainter p(canvas, BodyFrame(s));
  Rect b = Bounds(s.outline);
  p.InkedPolygon(s.outline, p.Vertical(b.yMax(), c.top, b.yMin(), c.bottom));
  Arches(p, s);
  if (look.detail) look.detail(p, s, c);
}

// Empty for kinds without a rim entry and for unknown kinds; the wheel painter then falls back to
// its steel rims.
std::optional<WheelRim> OwnRim(std::string_view kind) { return LookOf(kind).rim; }

}  // namespace art::cars
