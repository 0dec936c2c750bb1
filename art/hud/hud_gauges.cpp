// The HUD's gauges, progress bar, counters and warnings, in the kit's style:
// inked shapes, flat fills with a lighter top.
#include <cmath>
#include <vector>

#include "art/hud/hud_items.h"
#include "art/kit/kit.h"
#include "art/palette.h"

namespace art::hud {
namespace {

namespace pal = palette;
using kit::Inked;
// Converts degrees to radians, since std::sin and std::cos take radians and the dial code counts
// in degrees.
constexpr float kDeg = 3.14159265f / 180;

const Color face = Color::FromRGB(0x252a4a);
const Color faceDeep = Color::FromRGB(0x151833);
const Color tick = Color::FromRGB(0xe8ecf8);

// A point at a needle's angle: degrees counter-clockwise from straight up, as the UI turns it.
Vec2 AtAngle(Vec2 c, float r, float degrees) {
  // Canvas y grows downward, so both offsets are subtracted: 0 gives the point r above c, and 90
  // gives the point r to its left. Positive angles therefore lie on the left half, which puts the
  // empty end of a dial (+110) at the lower left and the full end (-110) at the lower right.
  return {c.x - r * std::sin(degrees * kDeg), c.y - r * std::cos(degrees * kDeg)};
}

// Approximates the arc with 24 straight chords, each starting where the one before ended. `from`
// may be larger than `to`, as in the dial calls: 110 to 70 steps by -40/24, about -1.7 degrees,
// and 70 to -110 by -7.5.
void Arc(Canvas& c, Vec2 centre, float r, float from, float to, float width, const Fill& fill, float grow = 0) {
  const int steps = 24;
  for (int i = 0; i < steps; ++i) {
    float a0 = from + (to - from) * static_cast<float>(i) / steps;
    float a1 = from + (to - from) * static_cast<float>(i + 1) / steps;
    c.Line(AtAngle(centre, r, a0), AtAngle(centre, r, a1), width, fill, grow);
  }
}

// `p` is a point inside the can, not its centre: the body runs from 0.3 s above it to 0.7 s below.
// With p.y = 168 and s = 34 the body covers y 157.8 to 191.8, and the spout rises to 144.2.
void SmallCan(Canvas& c, Vec2 p, float s, Color color) {
  c.RoundedRect({p.x - s * 0.45f, p.y - s * 0.3f, s * 0.9f, s}, s * 0.14f, Fill(color));
  const Vec2 spout[] = {{p.x - s * 0.45f, p.y - s * 0.15f},
                        {p.x - s * 0.45f, p.y - s * 0.45f},
                        {p.x - s * 0.2f, p.y - s * 0.7f},
                        {p.x - s * 0.05f, p.y - s * 0.6f},
                        {p.x - s * 0.2f, p.y - s * 0.3f}};
  c.Polygon(spout, Fill(color));
  c.RoundedRect({p.x + s * 0.02f, p.y - s * 0.52f, s * 0.38f, s * 0.24f}, s * 0.1f, Fill(color));
}

// Traces a closed outline from the bottom point, up the left side to the tip and down the right
// side. Each curve must start at the end of the one before, or the polygon gets a stray edge. The
// flame spans s above and below `p`: for p = (120, 166) and s = 20 it fills y 146 to 186, with its
// tip at x 117.
std::vector<Vec2> FlamePoints(Vec2 p, float s) {
  std::vector<Vec2> flame{{p.x, p.y + s}};
  AppendBezier(flame, {p.x, p.y + s}, {p.x - s * 0.6f, p.y + s}, {p.x - s * 0.8f, p.y + s * 0.4f},
               {p.x - s * 0.5f, p.y});
  AppendBezier(flame, {p.x - s * 0.5f, p.y}, {p.x - s * 0.3f, p.y - s * 0.4f}, {p.x - s * 0.1f, p.y - s * 0.5f},
               {p.x - s * 0.15f, p.y - s});
  AppendBezier(flame, {p.x - s * 0.15f, p.y - s}, {p.x + s * 0.5f, p.y - s * 0.6f}, {p.x + s * 0.8f, p.y},
               {p.x + s * 0.6f, p.y + s * 0.5f});
  AppendBezier(flame, {p.x + s * 0.6f, p.y + s * 0.5f}, {p.x + s * 0.5f, p.y + s * 0.8f}, {p.x + s * 0.3f, p.y + s},
               {p.x, p.y + s});
  return flame;
}

// ---- gauges ----

// A dial face sweeping from the empty angle (+110°) over the top to the full one (−110°).
void Dial(Canvas& c, bool fuel) {
  // Centre of the 240 px canvas that GaugeItems gives both dials; the two sizes must change
  // together.
  const Vec2 m{120, 120};
  Inked([&](const Fill& f, float g) { c.Circle(m, 108, f, g); }, Fill::Vertical(12, pal::steel, 228, pal::steelDeep));
  // Each smaller disc leaves a ring of the one below it: steel shows from radius 94 to 108, ink
  // from 88 to 94, and the face fills the rest.
  c.Circle(m, 94, Fill(pal::ink));
  c.Circle(m, 88, Fill::Vertical(32, face, 208, faceDeep));
  Color low = fuel ? pal::red : pal::orange;
  Color high = fuel ? pal::green : pal::gold;
  // The low zone takes 40 of the scale's 220 degrees, so it covers the first 18 % or so.
  Arc(c, m, 74, 110, 70, 12, Fill(low));
  Arc(c, m, 74, 70, -110, 12, Fill(Color{1, 1, 1, 0.18f}));
  // Painted after the pale track, which runs on to -110 beneath it, so the high zone's colour lies
  // on top over the last 30 degrees.
  Arc(c, m, 74, -80, -110, 12, Fill(high));
  for (int i = 0; i <= 10; ++i) {
    // Eleven ticks share the 220 degrees in steps of 22: i = 0 falls at 110, i = 5 at the top and
    // i = 10 at -110. Those three are the major ones, longer and thicker. Their outer end, radius
    // 66, stays just inside the coloured band, which begins at 74 - 6 = 68.
    float a = 110 - 22.f * i;
    bool major = i % 5 == 0;
    c.Line(AtAngle(m, major ? 52 : 58, a), AtAngle(m, 66, a), major ? 7 : 4, Fill(tick));
  }
  // What the gauge measures, at its foot.
  if (fuel) {
    SmallCan(c, {120, 168}, 34, Color{1, 1, 1, 0.75f});
  } else {
    c.Polygon(FlamePoints({120, 166}, 20), Fill(Color{1, 1, 1, 0.75f}));
  }
  c.Ellipse({92, 44}, {30, 10}, Fill(Color{1, 1, 1, 0.16f}));
}

// Points up from its hub, which sits 16 % above the picture's foot.
void Needle(Canvas& c) {
  const Vec2 pts[] = {{20, 6}, {28, 118}, {12, 118}};
  // The tip is 6 px from the canvas top, so the kit's usual 7 px outline would be cut off there; 4
  // px fits.
  Inked([&](const Fill& f, float g) { c.Polygon(pts, f, g); }, Fill::Vertical(6, pal::red, 118, pal::redDeep), 4);
  // The hub centre at y 126 on a 150 px high canvas is 24 px from the foot, the 16 % named above.
  // Moving it or changing the height shifts the turning point.
  c.Circle({20, 126}, 14, Fill(pal::ink));
}

void Hub(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        // Radius 16 plus 5 px of ink reaches 21, inside the 24 px half-width of the canvas.
        c.Circle({24, 24}, 16, f, g);
      },
      Fill::Vertical(8, pal::steel, 40, pal::steelDeep), 5);
  c.Circle({20, 19}, 5, Fill(pal::shine));
}

void Lamp(Canvas& c, bool fuel) {
  const Vec2 m{48, 48};
  Color core = fuel ? pal::red : pal::orange;
  // Stacks six faint discs, radii 46 down to 31, so the halo thickens inward. With ordinary alpha
  // blending five layers at 0.1 add up to about 41 % just outside the lamp's outline at radius 33.
  for (int i = 0; i < 6; ++i) c.Circle(m, 46 - i * 3.f, Fill(core.WithAlpha(0.1f)));
  Inked([&](const Fill& f, float g) { c.Circle(m, 28, f, g); },
        Fill::Vertical(20, core, 76, fuel ? pal::redDeep : pal::orangeDeep), 5);
  if (fuel) {
    SmallCan(c, {48, 52}, 26, pal::white);
  } else {
    c.Polygon(FlamePoints({48, 50}, 16), Fill(pal::white));
  }
  c.Ellipse({40, 32}, {9, 5}, Fill(pal::shine));
}

// ---- progress bar ----

void BarLarge(Canvas& c) {
  // A radius of half the height gives fully round ends; the inner trough repeats this 4 px further
  // in, 24 px high with radius 12.
  c.RoundedRect({0, 0, 64, 32}, 16, Fill(pal::ink));
  c.RoundedRect({4, 4, 56, 24}, 12, Fill(Color::FromRGB(0x4a4468)));
  c.RoundedRect({10, 7, 44, 5}, 2.5f, Fill(Color{1, 1, 1, 0.25f}));
}

void BarSmall(Canvas& c) {
  c.RoundedRect({0, 0, 32, 12}, 6, Fill(pal::ink));
  c.RoundedRect({2, 2, 28, 8}, 4, Fill(Color::FromRGB(0x6a6490)));
}

// Has square corners and no ink, and fills its whole 64 by 24 canvas. Its height equals that of
// the trough in BarLarge.
void BarFill(Canvas& c) {
  c.RoundedRect({0, 0, 64, 24}, 0, Fill::Vertical(0, pal::gold, 24, pal::orangeDeep));
  c.RoundedRect({0, 3, 64, 5}, 0, Fill(Color{1, 1, 1, 0.35f}));
}

void Skull(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        // Cranium and jaw share one Inked call, so the ink of both goes down before either fill
        // and no outline crosses the place where they overlap.
        c.Ellipse({128, 108}, {92, 84}, f, g);
        c.RoundedRect({74, 140, 108, 82}, 26, f, g);
      },
      Fill::Vertical(24, pal::white, 222, Color::FromRGB(0xd8d8e0)), 12);
  c.Ellipse({92, 120}, {26, 30}, Fill(pal::ink));
  c.Ellipse({164, 120}, {26, 30}, Fill(pal::ink));
  const Vec2 nose[] = {{128, 150}, {140, 174}, {116, 174}};
  c.Polygon(nose, Fill(pal::ink));
  // Three dark slots at x 96, 120 and 144 split the jaw into teeth; they end at y 220, just above
  // its lower edge at 222.
  for (int i = 0; i < 3; ++i) c.RoundedRect({96.f + i * 24, 188, 10, 32}, 4, Fill(pal::ink));
  c.Ellipse({96, 58}, {26, 12}, Fill(pal::shine));
}

void MarkerCar(Canvas& c) {
  const Vec2 pin[] = {{10, 8}, {54, 8}, {54, 34}, {32, 58}, {10, 34}};
  Inked([&](const Fill& f, float g) { c.Polygon(pin, f, g); }, Fill::Vertical(8, pal::white, 58, pal::steel), 5);
  c.RoundedRect({18, 16, 28, 10}, 4, Fill(pal::red));
  c.Circle({24, 28}, 4, Fill(pal::ink));
  c.Circle({40, 28}, 4, Fill(pal::ink));
}

void MarkerBest(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({12, 4, 7, 58}, 3, f, g); }, Fill(pal::steel), 4);
  // Painted after the pole, so the flag's ink edge laps over the pole's right side.
  Inked([&](const Fill& f, float g) { c.RoundedRect({19, 6, 38, 26}, 3, f, g); }, Fill(pal::white), 4);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Four columns of 9.5 by two rows of 13 tile the 38 by 26 flag exactly. Only cells with an
      // even x + y are inked; the others let the white flag show.
      if ((x + y) % 2 == 0) c.RoundedRect({19.f + x * 9.5f, 6.f + y * 13, 9.5f, 13}, 0, Fill(pal::ink));
    }
  }
}

// ---- counters and warnings ----

void Bullet(Canvas& c) {
  // A cartridge lying at a slant: casing, then the tip.
  const Vec2 casing[] = {{24, 92}, {70, 46}, {92, 68}, {46, 114}};
  Inked([&](const Fill& f, float g) { c.Polygon(casing, f, g); }, Fill::Vertical(46, pal::gold, 114, pal::goldDeep));
  // The tip starts and ends on the casing's front corners, (70, 46) and (92, 68), so the polygon's
  // closing edge is the joint. Being painted second, its outline draws the line between the two
  // parts.
  std::vector<Vec2> tip{{70, 46}};
  AppendBezier(tip, {70, 46}, {88, 28}, {110, 18}, {114, 14});
  AppendBezier(tip, {114, 14}, {110, 24}, {100, 46}, {92, 68});
  Inked([&](const Fill& f, float g) { c.Polygon(tip, f, g); }, Fill::Vertical(14, pal::steel, 68, pal::steelDeep));
  c.Line({30, 90}, {52, 112}, 7, Fill(pal::goldDeep));
  c.Line({40, 80}, {62, 58}, 6, Fill(pal::shine));
}

void Glow(Canvas& c) {
  // Sixteen discs shrink from radius 126 to 13.5. Each adds 7 % white, so with ordinary alpha
  // blending the centre builds up to about 69 % while the rim stays faint.
  for (int i = 0; i < 16; ++i) c.Circle({128, 128}, 126 - i * 7.5f, Fill(Color{1, 1, 1, 0.07f}));
}

void Banner(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        // The box keeps 8 px from each canvas edge, which leaves 1 px beyond the 7 px outline.
        c.RoundedRect({8, 8, 496, 112}, 30, f, g);
      },
      Fill::Vertical(8, Color::FromRGB(0xff6a4a), 120, pal::redDeep), 7);
  c.RoundedRect({24, 16, 464, 14}, 7, Fill(Color{1, 1, 1, 0.3f}));
  // Hazard stripes at both ends.
  for (int i = 0; i < 3; ++i) {
    float x = 28.f + i * 22;
    // A parallelogram 12 px wide whose top is shifted 18 px right over 64 px of height. The 22 px
    // pitch leaves 10 px between stripes.
    const Vec2 left[] = {{x, 96}, {x + 12, 96}, {x + 30, 32}, {x + 18, 32}};
    c.Polygon(left, Fill(pal::gold));
    float xr = 440.f + i * 22;
    const Vec2 right[] = {{xr, 96}, {xr + 12, 96}, {xr + 30, 32}, {xr + 18, 32}};
    c.Polygon(right, Fill(pal::gold));
  }
}

// A speedometer with its needle lying at the bottom of the scale.
void WarnSpeed(Canvas& c) {
  const Vec2 m{64, 78};
  Inked([&](const Fill& f, float g) { c.Circle(m, 50, f, g); }, Fill::Vertical(28, pal::white, 128, pal::steel));
  // Cuts the full circle down to a half dial by erasing to transparency below y 86. It has to come
  // before the ink bar, which straddles that line and covers the cut edge.
  c.RoundedRect({8, 86, 112, 42}, 0, Fill(Color::clear()), 0, Blend::Erase);
  c.RoundedRect({10, 78, 108, 12}, 6, Fill(pal::ink));
  Arc(c, m, 38, 80, 20, 9, Fill(pal::red));
  Arc(c, m, 38, 20, -80, 9, Fill(pal::steelDeep));
  // The scale here runs from 80 to -80, so a needle at 72 stands 8/160, or 5 %, above the bottom,
  // well within the red zone.
  c.Line(m, AtAngle(m, 36, 72), 9, Fill(pal::ink));
  c.Circle(m, 9, Fill(pal::ink));
}

}  // namespace

std::vector<ArtItem> GaugeItems() {
  std::vector<ArtItem> items = {
      Square("dial_fuel", 240, [](Canvas& c) { Dial(c, true); }),
      Square("dial_turbo", 240, [](Canvas& c) { Dial(c, false); }),
      Square("needle_hub", 48, Hub),
      Square("lamp_fuel", 96, [](Canvas& c) { Lamp(c, true); }),
      Square("lamp_turbo", 96, [](Canvas& c) { Lamp(c, false); }),
      Square("skull", 256, Skull),
      Square("marker_car", 64, MarkerCar),
      Square("marker_best", 64, MarkerBest),
      Square("bullet", 128, Bullet),
      Square("glow", 256, Glow),
      Square("warn_speed", 128, WarnSpeed),
  };
  // Square sets width and height alike, so each oblong picture starts from its width and has its
  // height replaced before push_back copies it into the list. The sizes must agree with the
  // coordinates written into the drawing functions.
  ArtItem needle = Square("needle", 40, Needle);
  needle.height = 150;
  items.push_back(needle);
  ArtItem large = Square("bar_large", 64, BarLarge);
  large.height = 32;
  // The 16 px borders match the radius of the bar's round ends, so stretching the middle leaves
  // the ends in shape.
  large.border = {16, 15, 16, 15};
  items.push_back(large);
  ArtItem small = Square("bar_small", 32, BarSmall);
  small.height = 12;
  small.border = {6, 5, 6, 5};
  items.push_back(small);
  ArtItem fill = Square("bar_fill", 64, BarFill);
  fill.height = 24;
  items.push_back(fill);
  ArtItem banner = Square("banner", 512, Banner);
  banner.height = 128;
  items.push_back(banner);
  return items;
}

}  // namespace art::hud
