/*
 * These tests draw on small canvases and judge the result through the public reads: single pixels,
 * exported bytes and summed alpha. Round shapes are compared with distance formulas written out
 * here, polygons with their shoelace area and with the slower distance fill. Several tests run a
 * table of cases and print the case's label on failure.
 */
#include "art/raster/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "art/raster/segment.h"

namespace art {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST(Canvas, ShapesCoverTheirPixelsWithSoftEdges) {
  Canvas c(64, 64);
  c.Circle({16, 16}, 10, Fill(kRed));
  c.RoundedRect({34, 4, 26, 20}, 6, Fill(kBlue));
  const Vec2 tri[] = {{4, 60}, {28, 60}, {4, 36}};
  c.Polygon(tri, Fill(kRed));
  c.Line({36, 40}, {60, 40}, 6, Fill(kBlue));
  struct Case {
    const char* what;
    int x, y;
    float alpha;
  } cases[] = {
      {"circle centre", 16, 16, 1},  {"circle rim", 24, 15, 1},        {"outside circle", 27, 16, 0},
      {"rect inside", 40, 10, 1},    {"rounded corner cut", 34, 4, 0}, {"rect edge inside", 59, 14, 1},
      {"triangle inside", 8, 56, 1}, {"beyond hypotenuse", 22, 44, 0}, {"line body", 48, 40, 1},
      {"line beside", 48, 44, 0},    {"round end", 61, 40, 1},         {"empty", 30, 30, 0},
  };
  // Pixel (x, y) is judged at its centre, half a unit further each way. The circle rim probe at
  // (24.5, 15.5) lies about 8.5 from the centre, well inside radius 10, while (27.5, 16.5) lies
  // about 11.5 away and gets nothing.
  for (const Case& k : cases) EXPECT_NEAR(c.Get(k.x, k.y).a, k.alpha, 0.01f) << k.what;
  // An edge through a pixel's centre covers half of it.
  Canvas half(8, 8);
  // The right edge at 4.5 runs through the centre of column 4, where the distance is 0 and the
  // cover therefore one half.
  half.RoundedRect({0, 0, 4.5f, 8}, 0, Fill(kRed));
  EXPECT_NEAR(half.Get(3, 4).a, 1, 0.01f);
  EXPECT_NEAR(half.Get(4, 4).a, 0.5f, 0.01f);
  EXPECT_NEAR(half.Get(5, 4).a, 0, 0.01f);
}

TEST(Canvas, OutlinesGrowGradientsBlendAndErase) {
  Canvas c(40, 40);
  c.Circle({20, 20}, 10, Fill(Color::black()), 4);  // outline 4 px
  c.Circle({20, 20}, 10, Fill::Vertical(10, kRed, 30, kBlue));
  // This pixel's centre is about 12.5 from the circle's, between the plain radius 10 and the grown
  // 14, so only the black outline reaches it.
  EXPECT_EQ(c.Get(20, 20 - 13).r, 0);  // in the outline ring
  EXPECT_NEAR(c.Get(20, 20 - 13).a, 1, 0.01f);
  EXPECT_GT(c.Get(20, 12).r, 0.7f);  // near the top: red
  EXPECT_GT(c.Get(20, 28).b, 0.7f);  // near the bottom: blue
  // The pixel's centre row is 20.5, so the blend stands at (20.5 - 10) / 20 = 0.525. The tolerance
  // has to allow for that half pixel.
  Color mid = c.Get(20, 20);
  EXPECT_NEAR(mid.r, 0.5f, 0.06f);
  EXPECT_NEAR(mid.b, 0.5f, 0.06f);
  // Half-transparent paint over opaque red keeps full alpha and mixes.
  c.Circle({20, 20}, 3, Fill(Color{0, 0, 1, 0.5f}));
  EXPECT_NEAR(c.Get(20, 20).a, 1, 0.01f);
  c.Circle({20, 20}, 2, Fill(Color::clear()), 0, Blend::Erase);
  EXPECT_NEAR(c.Get(20, 20).a, 0, 0.01f);
}

TEST(Canvas, ExportBleedsColourIntoTransparentPixels) {
  Canvas c(8, 8);
  c.RoundedRect({0, 0, 4, 8}, 0, Fill(kRed));
  auto px = c.ToRGBA8();
  auto at = [&](int x, int y) { return &px[static_cast<size_t>(y * 8 + x) * 4]; };
  EXPECT_EQ(at(1, 3)[0], 255);
  EXPECT_EQ(at(1, 3)[3], 255);
  EXPECT_EQ(at(4, 3)[3], 0);    // transparent...
  EXPECT_EQ(at(4, 3)[0], 255);  // ...but red, so filtering at the edge stays red
  EXPECT_EQ(at(5, 3)[0], 255);
  // The export spreads colour one pixel per pass and makes two passes: columns 4 and 5 turn red, 6
  // and 7 keep zero bytes.
  EXPECT_EQ(at(7, 3)[0], 0);  // only two pixels out
}

// Each shape fails in its own way: the polygon has too few corners to be recorded, the negative
// radius turns its box inside out so that no row is visited, and the rectangle lies beyond the
// canvas.
TEST(Canvas, BadShapesDrawNothing) {
  Canvas c(8, 8);
  c.Polygon(std::vector<Vec2>{{1, 1}, {5, 5}}, Fill(kRed));
  c.Circle({4, 4}, -3, Fill(kRed));
  c.RoundedRect({100, 100, 5, 5}, 2, Fill(kRed));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(c.Get(x, y).a, 0);
  }
  Canvas tiny(0, -4);  // clamped to one pixel
  EXPECT_EQ(tiny.width(), 1);
}

// Round shapes are painted only along the rows and arcs they reach: every pixel
// still gets exactly the cover its distance gives it, once (a pixel painted
// twice would show it over the opaque ground).
TEST(Canvas, RoundShapesCoverExactlyThePixelsTheirDistanceReaches) {
  struct Case {
    const char* what;
    std::function<void(Canvas&, const Fill&)> draw;
    // Signed distance to the outline before growing, negative inside. The grow value is subtracted
    // separately when the expected cover is worked out.
    std::function<float(Vec2)> distance;
    float grow;
  };
  const Vec2 c{40.3f, 37.8f}, a{6, 9}, b{70, 61};
  const Case cases[] = {
      {"circle", [&](Canvas& k, const Fill& f) { k.Circle(c, 21, f); },
       [&](Vec2 p) { return Vec2::Distance(p, c) - 21; }, 0},
      {"grown circle", [&](Canvas& k, const Fill& f) { k.Circle(c, 9.5f, f, 6); },
       [&](Vec2 p) { return Vec2::Distance(p, c) - 9.5f; }, 6},
      {"ring", [&](Canvas& k, const Fill& f) { k.Ring(c, 26, 7, f); },
       [&](Vec2 p) { return std::fabs(Vec2::Distance(p, c) - 26) - 3.5f; }, 0},
      {"grown thin ring", [&](Canvas& k, const Fill& f) { k.Ring(c, 12, 1, f, 3); },
       [&](Vec2 p) { return std::fabs(Vec2::Distance(p, c) - 12) - 0.5f; }, 3},
      {"slanted line", [&](Canvas& k, const Fill& f) { k.Line(a, b, 9, f); },
       [&](Vec2 p) { return SegmentDistance(p, a, b) - 4.5f; }, 0},
      {"grown level line",
       [&](Canvas& k, const Fill& f) {
         k.Line({5, 40}, {75, 41}, 3, f, 4);
       },
       [&](Vec2 p) {
         return SegmentDistance(p, {5, 40}, {75, 41}) - 1.5f;
       },
       4},
      {"dot", [&](Canvas& k, const Fill& f) { k.Line(c, c, 6, f); }, [&](Vec2 p) { return Vec2::Distance(p, c) - 3; },
       0},
  };
  for (const Case& k : cases) {
    Canvas canvas(80, 72);
    // The blue ground has no red and full alpha, so the red read back equals the cover of the
    // shape on top. A pixel painted twice at cover 0.5 would read 0.75.
    canvas.RoundedRect({0, 0, 80, 72}, 0, Fill(kBlue));
    k.draw(canvas, Fill(kRed));
    int wrong = 0;
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        // Cover falls from 1 to 0 over one pixel across the edge: 1 at half a pixel inside, 0.5 on
        // it, 0 at half a pixel outside.
        float cover = std::clamp(0.5f - (k.distance({x + 0.5f, y + 0.5f}) - k.grow), 0.f, 1.f);
        // Mismatches are counted rather than asserted one by one, so a broken shape gives one
        // failure instead of up to 5760.
        wrong += std::fabs(canvas.Get(x, y).r - cover) > 1e-4f ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0) << k.what;
  }
}

float ShoelaceArea(const std::vector<Vec2>& p) {
  float twice = 0;
  // j trails i by one corner and starts at the last, which brings in the closing edge. The sum's
  // sign depends on the winding, hence the absolute value.
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) twice += p[j].x * p[i].y - p[i].x * p[j].y;
  return std::fabs(twice) / 2;
}

// For one opaque shape on an empty canvas this is its area in pixels, as each pixel adds the
// fraction of it that is covered.
float AlphaSum(const Canvas& c) {
  float sum = 0;
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) sum += c.Get(x, y).a;
  }
  return sum;
}

// The largest alpha difference between the scanline and the distance fill, 0..255.
int WorstAgainstDistanceFill(const Canvas& c) {
  auto a = c.ToRGBA8(), b = c.ToRGBA8(PolygonFill::Distance);
  int worst = 0;
  // Starts at byte 3 and steps by 4, so only alpha is compared. Both fills use the same colour.
  for (size_t i = 3; i < a.size(); i += 4) worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

TEST(CanvasPolygon, CoverageAddsUpToTheExactArea) {
  std::vector<Vec2> round;
  // Forty steps of 0.157 radians make 6.28, just short of a full turn, so the closing edge is
  // about as long as the others.
  for (int i = 0; i < 40; ++i) round.push_back({32 + 20 * std::cos(i * 0.157f), 32 + 20 * std::sin(i * 0.157f)});
  struct Case {
    const char* what;
    std::vector<Vec2> points;
  } cases[] = {
      {"triangle", {{3.3f, 60.2f}, {58.7f, 41.1f}, {20.5f, 2.9f}}},
      {"concave L, clockwise", {{4, 4}, {4, 60}, {60, 60}, {60, 44}, {20.5f, 44}, {20.5f, 4}}},
      {"forty-gon", round},
      {"sliver thinner than a pixel", {{4, 10}, {60, 10.4f}, {60, 10.7f}, {4, 10.3f}}},
      {"repeated and collinear points", {{10, 10}, {10, 10}, {30, 10}, {50, 10}, {50, 50}, {10, 50}}},
  };
  for (const Case& k : cases) {
    Canvas c(64, 64);
    c.Polygon(k.points, Fill(kRed));
    float area = ShoelaceArea(k.points);
    // The fixed part matters for small areas: the sliver is 0.3 high and 56 long, area 16.8, and
    // may be off by about 0.08.
    EXPECT_NEAR(AlphaSum(c), area, 0.002f * area + 0.05f) << k.what;
  }
}

TEST(CanvasPolygon, ClippedAndGrownShapesMatchTheDistanceFill) {
  struct Case {
    const char* what;
    std::vector<Vec2> points;
    float grow;
    // In alpha steps out of 255. The grown cases allow only 1, which leaves room for rounding.
    int worstAllowed;
  } cases[] = {
      // Plain fills differ from the distance fill only in how edge pixels are shaded.
      {"runs off every side", {{-20, -15}, {90, -10}, {85, 80}, {-10, 75}}, 0, 40},
      {"long thin wedge off the left", {{-500, 30}, {40, 20}, {40, 44}}, 0, 40},
      // Outlines are the same band either way.
      {"outline grown 5 px", {{12, 12}, {52, 16}, {40, 50}}, 5, 1},
      {"outline off the corner", {{-6, -6}, {20, -4}, {6, 24}}, 5, 1},
  };
  for (const Case& k : cases) {
    Canvas c(64, 64);
    c.Polygon(k.points, Fill(kRed), k.grow);
    EXPECT_LE(WorstAgainstDistanceFill(c), k.worstAllowed) << k.what;
  }
  Canvas everything(16, 16);
  const Vec2 huge[] = {{-1e4f, -1e4f}, {1e4f, -1e4f}, {1e4f, 1e4f}, {-1e4f, 1e4f}};
  everything.Polygon(huge, Fill(kBlue));
  // 16 by 16 pixels at full alpha. The edges lie far outside, so the inside must be filled without
  // an edge crossing the canvas.
  EXPECT_FLOAT_EQ(AlphaSum(everything), 256) << "a polygon round the whole canvas covers every pixel";
}

TEST(CanvasPolygon, CrossingOutlinesFillEvenOdd) {
  // A five-pointed star drawn in one stroke: its centre is inside twice, so it stays clear.
  std::vector<Vec2> star;
  for (int i = 0; i < 5; ++i) {
    // Steps of 144 degrees join every second corner. Five of them make 720 degrees, two turns
    // round the centre, so a ray from there crosses an even number of edges.
    float a = (-90 + 144.f * i) * engine::Mathf::Deg2Rad;
    star.push_back({32 + 28 * std::cos(a), 32 + 28 * std::sin(a)});
  }
  Canvas c(64, 64);
  c.Polygon(star, Fill(kRed));
  EXPECT_NEAR(c.Get(32, 32).a, 0, 0.01f) << "the doubly covered centre";
  EXPECT_NEAR(c.Get(32, 9).a, 1, 0.01f) << "the top point";
}

}  // namespace
}  // namespace art
