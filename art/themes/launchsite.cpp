// A launch site under a meteor shower: red rock, gantries, radar dishes, rockets that lift off.
#include <cmath>

#include "art/themes/paint.h"

namespace art::themes::paint {
namespace {

namespace pal = palette;

// Paints red rock, launch structures and things in the sky, and returns them as a ThemeSpec with a
// dusk sky, three hill bands and groups of scenery. The painters share nothing but the colours
// below and draw from back to front in pixel coordinates, y downward. LaunchSiteSpec gives each
// picture a name and, where the default will not do, a pivot; everything after the item list finds
// pictures through those names. Pivots and offsets count upward, so a pixel row has to be turned
// over when it becomes a pivot.
constexpr Color kRock = Color::FromRGB(0xa0583e), kRockDeep = Color::FromRGB(0x5e2e20);
constexpr Color kGantry = Color::FromRGB(0xd8503a), kGantryDeep = Color::FromRGB(0x8c2a1c);
constexpr Color kHull = Color::FromRGB(0xeef2f8), kHullDeep = Color::FromRGB(0xa8b4c8);
constexpr Color kConcrete = Color::FromRGB(0x8a8c96), kConcreteDeep = Color::FromRGB(0x54565e);
constexpr Color kBeacon = Color::FromRGB(0xff4040);

void Gantry(Canvas& c) {
  Stick(c, {40, 596}, {40, 30}, 12, Fill(kGantryDeep));
  Stick(c, {180, 596}, {180, 30}, 12, Fill(kGantryDeep));
  // The step equals the height of one crossing, 60, so each pair of braces starts where the pair
  // above ends and the lattice runs on without gaps.
  for (float y = 40; y < 590; y += 60) {
    Stick(c, {40, y}, {180, y + 60}, 5, Fill(kGantry));
    Stick(c, {180, y}, {40, y + 60}, 5, Fill(kGantry));
    c.Line({40, y}, {180, y}, 6, Fill(kGantryDeep));
  }
  // Covers the tops of both legs, which end at 30, inside the platform's span from 14 to 40.
  Box(c, {20, 14, 180, 26}, 4, Fill(kConcreteDeep));
}

void RadarBase(Canvas& c) {
  Poly(c, {{40, 196}, {70, 60}, {90, 60}, {120, 196}}, Fill::Vertical(60, kConcrete, 196, kConcreteDeep));
  Box(c, {60, 40, 40, 30}, 6, Fill(kConcreteDeep));
}

void RadarDish(Canvas& c) {
  kit::Inked(
      [&](const Fill& f, float g) {
        c.Ellipse({110, 80}, {100, 36}, f, g);
      },
      Fill::Vertical(44, kHull, 116, kHullDeep), kInk);
  // The hollow sits 6 pixels above the centre of the rim's ellipse. That leaves 8 pixels of rim
  // showing at the top and 20 at the bottom, so the dish seems to tilt upward.
  c.Ellipse({110, 74}, {76, 22}, Fill(kHullDeep));
  Stick(c, {110, 74}, {110, 10}, 5, Fill(kConcreteDeep));
  Disc(c, {110, 10}, 8, Fill(kBeacon));
}

void LaunchPad(Canvas& c) {
  Box(c, {10, 70, 280, 50}, 6, Fill::Vertical(70, kConcrete, 120, kConcreteDeep));
  for (float x : {60.f, 200.f}) Box(c, {x, 40, 40, 34}, 4, Fill(kConcreteDeep));
}

void Rocket(Canvas& c) {
  // The outline runs clockwise on screen: nose, right shoulder, down to the tail, across, and up
  // the left side back to the nose. The points must stay in this order, or the polygon would cross
  // itself.
  std::vector<Vec2> hull{{40, 4}};
  AppendBezier(hull, {40, 4}, {60, 30}, {66, 70}, {66, 110});
  hull.insert(hull.end(), {{66, 330}, {14, 330}, {14, 110}});
  AppendBezier(hull, {14, 110}, {14, 70}, {20, 30}, {40, 4});
  PolyV(c, hull, Fill::Vertical(4, kHull, 330, kHullDeep));
  // The fins share the hull's edges at x 14 and x 66 and reach out to 0 and 80, the full width of
  // the picture.
  Poly(c, {{14, 260}, {0, 340}, {14, 330}}, Fill(kGantry));
  Poly(c, {{66, 260}, {80, 340}, {66, 330}}, Fill(kGantry));
  c.RoundedRect({14, 150, 52, 14}, 0, Fill(kGantry));
  Disc(c, {40, 110}, 10, Fill(pal::navy));
}

void Exhaust(Canvas& c) {
  // Down the left side to the tip at (40, 196) and up the right side; the polygon closes itself
  // along the flat top at y 4. The fill fades to nothing at the tip, so the plume has no hard end.
  std::vector<Vec2> flame{{10, 4}};
  AppendBezier(flame, {10, 4}, {0, 60}, {20, 150}, {40, 196});
  AppendBezier(flame, {40, 196}, {60, 150}, {80, 60}, {70, 4});
  c.Polygon(flame, Fill::Vertical(4, pal::white, 196, pal::orange.WithAlpha(0)));
}

// Head low and to the left, its trail up to the right: it falls leftward.
void Meteor(Canvas& c) {
  // The gradient runs between the same two points as the line, so the trail is clear at its far
  // end and full gold where it meets the head. Move both pairs together.
  c.Line({196, 8}, {34, 66}, 14, Fill::Linear({196, 8}, pal::orange.WithAlpha(0), {34, 66}, pal::gold));
  c.Polygon(std::vector<Vec2>{{40, 58}, {10, 46}, {30, 70}}, Fill(Color{1, 0.8f, 0.5f, 0.5f}));
  Disc(c, {34, 66}, 16, Fill::Vertical(50, pal::gold, 82, pal::orangeDeep));
}

void Star(Canvas& c) { c.Circle({8, 8}, 3, Fill(pal::white.WithAlpha(0.8f))); }

void FuelTank(Canvas& c) {
  // The corners, 60 in radius, end at y 80 and start again at 180, so the stripe at 110 to 128
  // crosses the straight part and its square ends meet the tank's sides.
  Box(c, {30, 20, 160, 220}, 60, Fill::Vertical(20, kHull, 240, kHullDeep));
  c.RoundedRect({30, 110, 160, 18}, 0, Fill(kGantry));
  // At x 50 and 170 the rounded bottom of the tank is at about y 225. The legs start at 220, just
  // inside it; a larger corner radius would leave them hanging free.
  for (float x : {50.f, 170.f}) Stick(c, {x, 220}, {x, 256}, 10, Fill(kConcreteDeep));
}

void Boulder(Canvas& c) {
  Poly(c, {{8, 116}, {30, 40}, {100, 14}, {180, 38}, {212, 116}}, Fill::Vertical(14, kRock, 116, kRockDeep));
  c.Circle({80, 64}, 12, Fill(kRockDeep));
  c.Circle({140, 80}, 8, Fill(kRockDeep));
}

void Pipes(Canvas& c) {
  // A radius of 11 is half the pipe's height and gives round ends. The gradient starts at each
  // pipe's own y, so both get the same shading.
  for (float y : {20.f, 54.f}) Box(c, {4, y, 240, 22}, 11, Fill::Vertical(y, kHull, y + 22, kHullDeep));
  for (float x : {40.f, 200.f}) Box(c, {x, 14, 16, 80}, 3, Fill(kConcreteDeep));
}

void Planet(Canvas& c) {
  Glow(c, {90, 90}, 86, Color::FromRGB(0xff9a6a));
  c.Circle({90, 90}, 54, Fill::Vertical(36, Color::FromRGB(0xffc090), 144, Color::FromRGB(0xc0503a)));
  c.Ring({90, 90}, 76, 6, Fill(Color::FromRGB(0xffd0a0).WithAlpha(0.7f)));
}

}  // namespace

ThemeSpec LaunchSiteSpec() {
  ThemeSpec s;
  // Pivots taken from a pixel are written as x / width and 1 - y / height: the dish turns about
  // row 80 of 124, which gives about 0.355, and the meteor is placed by its head at (34, 66). The
  // .f matters, since 34 / 210 in integers would be 0. The exhaust has its pivot at the top and so
  // hangs down from where it is placed.
  s.items = {Item("gantry", 220, 600, Gantry),
             Item("radar_base", 160, 200, RadarBase),
             Item("radar_dish", 220, 124, RadarDish, {0.5f, 1 - 80.f / 124}),
             Item("launchpad", 300, 124, LaunchPad),
             Item("rocket", 80, 344, Rocket),
             Item("exhaust", 80, 200, Exhaust, {0.5f, 1}),
             Item("meteor", 210, 90, Meteor, {34.f / 210, 1 - 66.f / 90}),
             Item("star", 16, 16, Star, {0.5f, 0.5f}),
             Item("fueltank", 220, 260, FuelTank),
             Item("boulder", 220, 120, Boulder),
             Item("pipes", 250, 100, Pipes),
             Item("planet", 180, 180, Planet, {0.5f, 0.5f}),
             WindowLight("beacon", kBeacon)};
  s.background = Color::FromRGB(0x2a1a3a);
  s.skyTop = Color::FromRGB(0x140c28);
  s.skyMiddle = Color::FromRGB(0x4a2a5a);
  s.skyBottom = Color::FromRGB(0xc06a5a);
  s.celestial = "planet";
  s.celestialOffset = {6, 4};
  s.clouds = false;
  const float w = 34;
  BandSpec far = MakeBand(Hills(w, 1.4f, -12, {{1, 1.2f}, {3, 0.7f}, {8, 0.25f}}, 0.4f), Color::FromRGB(0x6a3a4a),
                          Color::FromRGB(0x8a4a50), 0.93f);
  // Stars hang in the sky, so their heights are given outright instead of being read from the
  // hills with HillY.
  for (Vec2 at : {Vec2{-14, 6}, Vec2{-3, 6.8f}, Vec2{4, 5.9f}, Vec2{12, 6.4f}, Vec2{15, 4.2f}}) {
    far.pieces.push_back({"", "star", at, -15});
  }
  BandSpec mid = MakeBand(Hills(w, -0.2f, -12, {{2, 0.6f}, {6, 0.2f}}, 1.9f), Color::FromRGB(0x7a3a32),
                          Color::FromRGB(0x5a2a26), 0.78f);
  // Needs mid's outline, so it must stay after MakeBand. The rocket below stands 2.5 units to the
  // right of the left gantry.
  for (float px : {-11.f, 8.f}) mid.pieces.push_back({"", "gantry", {px, HillY(mid.outline, px) - 0.2f}});
  mid.pieces.push_back({"", "rocket", {-8.5f, HillY(mid.outline, -8.5f) - 0.2f}, -1});
  mid.pieces.push_back({"", "radar_base", {1, HillY(mid.outline, 1) - 0.2f}});
  mid.tint = Color::FromRGB(0xb07a80);
  // Meteorites over the nearer hills, each falling when its part of the band comes into view.
  for (Vec2 at : {Vec2{-6, 3.2f}, Vec2{11, 2.6f}}) mid.pieces.push_back({"meteor", "meteor", at, -15});
  BandSpec near = MakeBand(Hills(w, -1.8f, -12, {{1, 0.5f}, {4, 0.4f}}, 3.0f), kRock, kRockDeep, 0.6f);
  // This assigns the whole list, where the bands above append to theirs; a piece pushed onto near
  // before this line would be lost.
  near.pieces = {{"", "fueltank", {-5, HillY(near.outline, -5) - 0.2f}},
                 {"", "boulder", {7, HillY(near.outline, 7) - 0.2f}}};
  near.tint = Color::FromRGB(0xe0b0a0);
  s.bands = {far, mid, near};
  s.foreground = {"boulder", "pipes"};
  s.terrain.fillTop = Color::FromRGB(0x9a5034);
  s.terrain.fillBottom = Color::FromRGB(0x4a2016);
  // The edge is concrete grey while the ground fill under it stays red rock, so the driving
  // surface reads as paved.
  s.edgeLip = Color::FromRGB(0xc8ccd8);
  s.edgeTop = kConcrete;
  s.edgeBand = kConcreteDeep;
  s.edgeShadow = Color::FromRGB(0x2a120c);
  // The first string of a part is its part name, the second its picture. Several parts may share a
  // name, as the two rockets do, and the dish goes by "hammer", the name the oil fields give the
  // pump's beam, so a change to how that name is treated touches both themes.
  s.scenery = {
      {"gantry", {{"", "gantry", {0, 0}}, {"light", "beacon", {0, 9.7f}, 1}}},
      {"radar", {{"", "radar_base", {0, 0}}, {"hammer", "radar_dish", {0, 3.2f}, 1}}},
      {"rocketpad",
       {{"", "launchpad", {0, 0}},
        {"rocket", "rocket", {-1.3f, 1.3f}, -1},
        {"rocket", "rocket", {1.05f, 1.3f}, -1},
        {"exhaust", "exhaust", {0, 0}, -2}}},
      {"fueltank", {{"", "fueltank", {0, 0}}}},
  };
  return s;
}

}  // namespace art::themes::paint
