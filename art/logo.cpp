/*
 * Paints the title picture: a sun disc with hills, a car and two hands, then two lines of slanted
 * lettering over it. Letters are polylines on a unit-high box; they are scaled, spaced and slanted
 * into canvas coordinates, then stroked in several passes for shadow, ink and fill. The near
 * hill's curve is shared: it shapes the ground, carries the road and sets the height of the car
 * and the hands, so changing it moves them all. Coordinates are fixed canvas pixels. The drawing
 * is wrapped in a recipe, which is how callers obtain the finished sprite.
 */
#include "art/logo.h"

#include <cmath>
#include <span>
#include <vector>

#include "art/kit/kit.h"
#include "art/palette.h"
#include "art/raster/kept_picture.h"

namespace art {
namespace {

namespace pal = palette;
namespace Mathf = engine::Mathf;

// ---- the title's letters: round-ended strokes on a box one unit high ----

struct Stroke {
  std::vector<Vec2> points;  // a polyline, in letter units (x right, y down)
};

// Angles follow canvas axes, with y down: -90 is the top, 0 the right and 90 the bottom. Both ends
// are included, so `steps` segments give steps + 1 points.
std::vector<Vec2> Arc(Vec2 centre, Vec2 radii, float fromDeg, float toDeg, int steps = 18) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= steps; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * i / steps) * Mathf::Deg2Rad;
    pts.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
  }
  return pts;
}

struct Glyph {
  float width;
  std::vector<Stroke> strokes;
};

Glyph GlyphOf(char ch) {
  switch (ch) {
    case 'H':
      return {0.7f, {{{{0, 0}, {0, 1}}}, {{{0.7f, 0}, {0.7f, 1}}}, {{{0, 0.5f}, {0.7f, 0.5f}}}}};
    case 'I':
      return {0, {{{{0, 0}, {0, 1}}}}};
    case 'L':
      return {0.62f, {{{{0, 0}, {0, 1}, {0.62f, 1}}}}};
    case 'O':
      return {0.84f, {{Arc({0.42f, 0.5f}, {0.42f, 0.5f}, 0, 360, 40)}}};
    case 'R': {
      std::vector<Vec2> bowl{{0, 0}, {0.34f, 0}};
      // The half ellipse leaves the top stroke at (0.34, 0), bulges to x 0.64 and returns at
      // (0.34, 0.52), level with the point that closes the bowl against the stem.
      auto arc = Arc({0.34f, 0.26f}, {0.3f, 0.26f}, -90, 90);
      bowl.insert(bowl.end(), arc.begin(), arc.end());
      bowl.push_back({0, 0.52f});
      return {0.68f, {{{{0, 0}, {0, 1}}}, {bowl}, {{{0.32f, 0.52f}, {0.68f, 1}}}}};
    }
    case 'D': {
      std::vector<Vec2> side{{0, 0}, {0.22f, 0}};
      auto arc = Arc({0.22f, 0.5f}, {0.48f, 0.5f}, -90, 90, 24);
      side.insert(side.end(), arc.begin(), arc.end());
      side.push_back({0, 1});
      return {0.7f, {{{{0, 0}, {0, 1}}}, {side}}};
    }
    case 'E':
      return {0.56f, {{{{0.56f, 0}, {0, 0}, {0, 1}, {0.56f, 1}}}, {{{0, 0.5f}, {0.46f, 0.5f}}}}};
    default:
      return {0.4f, {}};
  }
}

/// A word of strokes placed on the canvas: letters `height` px high from `origin`
/// (top left), leaning right by `slant` (x per unit of height).
struct Word {
  std::vector<std::vector<Vec2>> lines;
  float width = 0;
};

Word Lay(const char* text, Vec2 origin, float height, float stroke, float slant) {
  Word w;
  float x = 0;
  // Spacing is between centre lines, so one stroke width of it is taken up by the two half
  // strokes. Only a quarter stroke stays clear: 6.7 px for a stroke of 26.9.
  const float gap = stroke * 1.25f;
  for (const char* p = text; *p; ++p) {
    Glyph g = GlyphOf(*p);
    for (const Stroke& s : g.strokes) {
      std::vector<Vec2> line;
      for (Vec2 q : s.points) {
        float px = x + q.x * height, py = q.y * height;
        // The lean grows with the distance from the foot: points at the baseline stay put, and the
        // top moves right by height * slant, 13.4 px for a 112 px letter.
        line.push_back({origin.x + px + (height - py) * slant, origin.y + py});
      }
      w.lines.push_back(std::move(line));
    }
    x += g.width * height + gap;
  }
  // Takes off the gap added after the last letter. The text needs at least one character, as an
  // empty one would give a negative width.
  w.width = x - gap;
  return w;
}

float WordWidth(const char* text, float height, float stroke) { return Lay(text, {0, 0}, height, stroke, 0).width; }

void PaintStrokes(Canvas& c, const Word& w, float width, const Fill& fill, float grow, Vec2 offset = {}) {
  for (const auto& line : w.lines) {
    // Starts at the second point, so a line with fewer than two points draws nothing.
    for (size_t i = 1; i < line.size(); ++i) c.Line(line[i - 1] + offset, line[i] + offset, width, fill, grow);
  }
}

void Title(Canvas& c, const char* text, float centreX, float top, float height, Color topColor, Color bottomColor) {
  const float stroke = height * 0.24f, slant = 0.12f;
  float width = WordWidth(text, height, stroke);
  // The slant pushes the top of the word right by height * slant, so the origin moves left by half
  // of that to keep the word centred. For HILL at 112 px the width is about 318, giving 512 - 159
  // - 6.7, or roughly 346.
  Word w = Lay(text, {centreX - width / 2 - height * slant / 2, top}, height, stroke, slant);
  const float ink = kit::kInk * 1.6f;
  // Each pass covers the whole word before the next begins. The 11.2 px ink is wider than the
  // clear space between letters, so painting letter by letter would let one letter's outline cover
  // its neighbour's fill.
  PaintStrokes(c, w, stroke, Fill(pal::shadow), ink, {6, 10});
  PaintStrokes(c, w, stroke, Fill(pal::ink), ink);
  PaintStrokes(c, w, stroke, Fill::Vertical(top, topColor, top + height, bottomColor), 0);
}

// ---- the emblem ----

float HillY(float x) { return 330 + 26 * std::sin(x * 0.011f + 0.6f) + 12 * std::sin(x * 0.027f + 2.0f); }

// The part of the disc below a hill line: the line across, then the disc's edge back round the bottom.
std::vector<Vec2> HillInDisc(float (*y)(float), Vec2 centre, float r) {
  std::vector<Vec2> pts;
  // Samples every 12 px, starting 1 px inside the disc so that the value under the square root
  // stays positive. Only points of the hill line that lie within the disc are kept.
  for (float x = centre.x - r + 1; x <= centre.x + r - 1; x += 12) {
    float dx = x - centre.x, half = std::sqrt(r * r - dx * dx);
    if (y(x) < centre.y + half && y(x) > centre.y - half) pts.push_back({x, y(x)});
  }
  if (pts.size() < 2) return {};
  float a0 = std::atan2(pts.back().y - centre.y, pts.back().x - centre.x);
  float a1 = std::atan2(pts.front().y - centre.y, pts.front().x - centre.x);
  // The edge is followed from the line's right end through the bottom to its left end, which with
  // y down means a rising angle. If the left end lies above the centre, atan2 returns something
  // like -170 degrees; adding a full turn makes it 190, so the path still goes round the bottom.
  if (a1 < a0) a1 += 2 * Mathf::PI;
  // Leaves out both end angles, as those points are already in the outline.
  for (int i = 1; i < 24; ++i) {
    float a = a0 + (a1 - a0) * i / 24;
    pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return pts;
}

// Stays within 44 px of y 300, since the two waves have amplitudes 34 and 10.
float FarHillY(float x) { return 300 + 34 * std::sin(x * 0.008f + 2.4f) + 10 * std::sin(x * 0.031f); }

void Hand(Canvas& c, Vec2 base, float size, float lean) {
  // A forearm rising out of the grass with three crooked fingers and a thumb.
  auto at = [&](float x, float y) { return Vec2{base.x + (x + y * lean) * size, base.y + y * size}; };
  std::vector<Vec2> arm{at(-0.2f, 0.3f),   at(-0.18f, -0.7f),  at(-0.3f, -0.95f),  at(-0.34f, -1.28f),
                        at(-0.22f, -1.3f), at(-0.16f, -1.06f), at(-0.12f, -1.42f), at(0.0f, -1.44f),
                        at(0.02f, -1.1f),  at(0.08f, -1.38f),  at(0.2f, -1.34f),   at(0.16f, -1.0f),
                        at(0.3f, -1.16f),  at(0.38f, -1.06f),  at(0.22f, -0.74f),  at(0.2f, 0.3f)};
  kit::Inked([&](const Fill& f, float g) { c.Polygon(arm, f, g); },
             Fill::Vertical(base.y - 1.4f * size, pal::grassLight, base.y, pal::grassDeep), 6);
  c.Line(at(-0.2f, -0.45f), at(0.18f, -0.5f), size * 0.08f, Fill(pal::redDeep));  // a torn sleeve
}

void Car(Canvas& c, Vec2 at, float tilt) {
  // A chunky side view leaning with the hill; coordinates around the body's centre.
  float s = std::sin(tilt), co = std::cos(tilt);
  // Rotates a point about the body's centre and then moves it into place; with y down, a positive
  // tilt turns the car clockwise, nose down.
  auto p = [&](float x, float y) { return Vec2{at.x + x * co - y * s, at.y + x * s + y * co}; };
  std::vector<Vec2> body{p(-96, 18), p(-98, -8), p(-84, -18), p(-34, -22), p(-20, -50),
                         p(40, -52), p(62, -22), p(96, -16),  p(102, 0),   p(100, 18)};
  kit::Inked([&](const Fill& f, float g) { c.Polygon(body, f, g); },
             Fill::Vertical(at.y - 50, pal::red, at.y + 20, pal::redDeep));
  std::vector<Vec2> window{p(-14, -44), p(36, -45), p(52, -24), p(-22, -23)};
  c.Polygon(window, Fill::Vertical(at.y - 45, pal::white, at.y - 22, pal::glass));
  c.Line(p(-80, -4), p(88, -4), 5, Fill(pal::shine));
  for (float wx : {-58.f, 62.f}) {
    // Only the wheel's centre is rotated, as a circle looks the same at any tilt.
    Vec2 w = p(wx, 22);
    kit::Inked([&](const Fill& f, float g) { c.Circle(w, 25, f, g); }, Fill(pal::tyre), 6);
    c.Circle(w, 13, Fill::Vertical(w.y - 13, pal::steel, w.y + 13, pal::steelDeep));
  }
}

void Emblem(Canvas& c) {
  const Vec2 sun{512, 300};
  c.Circle(sun, 244, Fill(pal::ink), 0);
  c.Circle(sun, 236, Fill::Vertical(64, pal::gold, 330, pal::orangeDeep));
  // Sun rays: soft stripes across the disc, each a little inside its chord.
  for (int i = 0; i < 4; ++i) {
    float y = 150 + i * 48.f;
    // Half the chord at this height, less 26 px so that the stripe ends inside the disc. At y 150
    // that is 182 - 26 = 156.
    float half = std::sqrt(236.f * 236.f - (y - sun.y) * (y - sun.y)) - 26;
    c.RoundedRect({sun.x - half, y, 2 * half, 12 - i * 2.f}, 6, Fill(Color{1, 1, 1, 0.18f}));
  }
  // Far hills, then the near hill with its road.
  c.Polygon(HillInDisc(FarHillY, sun, 236), Fill(pal::grassDeep));
  c.Polygon(HillInDisc(HillY, sun, 236), Fill::Vertical(300, pal::grass, 540, pal::grassDeep));
  // Short 8 px pieces follow the curve, each starting where the last ended. The road's centre runs
  // 6 px below the hill line, so its 10 px width stays just under the crest.
  for (float x = 290; x < 734; x += 8) c.Line({x, HillY(x) + 6}, {x + 8, HillY(x + 8) + 6}, 10, Fill(pal::dirt));
  // The rims come after the hills, so they cover the polygons' edges along the disc.
  c.Ring(sun, 244, 14, Fill(pal::ink));
  c.Ring(sun, 236, 4, Fill(pal::shine));
  // The tilt is the hill's average slope over the 80 px centred on the car, from x 480 to 560.
  Car(c, {520, HillY(520) - 26}, std::atan2(HillY(560) - HillY(480), 80.f));
  Hand(c, {372, HillY(372) + 22}, 62, -0.15f);
  Hand(c, {676, HillY(676) + 26}, 54, 0.2f);
}

}  // namespace

void DrawLogo(Canvas& c) {
  // The emblem goes first because the letters overlap its lower half. HORDE follows HILL, so its
  // outline lies over the feet of the line above.
  Emblem(c);
  Title(c, "HILL", 512, 372, 112, pal::cream, pal::creamDeep);
  Title(c, "HORDE", 512, 500, 118, pal::orange, pal::redDeep);
}

PictureRecipe LogoPicture() { return {"logo", kLogoWidth, kLogoHeight, DrawLogo}; }

engine::render::SpritePtr Logo() { return KeptPicture(LogoPicture()); }

}  // namespace art
