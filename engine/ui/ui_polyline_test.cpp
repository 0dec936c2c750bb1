#include "engine/ui/ui_polyline.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using test::UiWorld;

bool Near(render::Pixel p, int r, int g, int b, int tol = 6) {
  return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

TEST(UiPolyline, ResolutionIsLengthOverThicknessAndAZeroThicknessIsSafe) {
  struct Case {
    float thickness;
    std::vector<Vec2> points;
    float resolution;
  };
  const Case cases[] = {
      {10, {{0, 0}, {30, 40}, {30, 100}}, 11},  // 50 + 60 long
      {25, {{0, 0}, {100, 0}}, 4},
      {0, {{0, 0}, {100, 0}}, 0},
      {-3, {{0, 0}, {100, 0}}, 0},
      {10, {{5, 5}}, 0},
      {10, {}, 0},
  };
  for (const Case& c : cases) {
    UiPolyline line;
    line.lineThickness = c.thickness;
    line.SetPoints(c.points);
    EXPECT_FLOAT_EQ(line.resolution, c.resolution) << "thickness " << c.thickness;
    std::vector<Vec2> v;
    std::vector<int> idx;
    line.BuildMesh(v, idx);
    EXPECT_EQ(idx.size() % 3, 0u);
    if (c.thickness <= 0) {
      EXPECT_TRUE(idx.empty());
    }
  }
}

// A bent road across the canvas, and under a mask half as wide a yellow copy of it.
struct RoadFixture {
  UiWorld ui;
  UiPolyline* road;
  UiPolyline* fill;
  RectTransform* fillMask;
  RoadFixture() {
    ui.Picture("back", {0, 0}, {1920, 1080}, Color::FromRGB(0x000000));
    auto& roadRt = ui.Box("road", {0, 0}, {1600, 600});
    road = &roadRt.gameObject().AddComponent<UiPolyline>();
    road->color = Color::FromRGB(0x808080);
    road->lineThickness = 40;
    const std::vector<Vec2> pts{{-700, 0}, {-200, 200}, {300, 0}, {700, 0}};
    road->SetPoints(pts);
    // The mask's left edge is the road's start; its width is how far the fill goes.
    fillMask = &ui.Box("fill", {-700, 0}, {500, 600});
    fillMask->pivot = {0, 0.5f};
    fillMask->anchoredPosition({-700, 0});
    fillMask->gameObject().AddComponent<RectMask>();
    auto& copy = CreateUIObject("copy", *fillMask, {1600, 600});
    copy.anchorMin = copy.anchorMax = {0, 0.5f};
    copy.anchoredPosition({700, 0});  // its centre on the road's
    fill = &copy.gameObject().AddComponent<UiPolyline>();
    fill->color = Color::FromRGB(0xFFD000);
    fill->lineThickness = 40;
    fill->SetPoints(pts);
  }
};

TEST(UiPolyline, DrawsABandWithRoundJointsAndTheMaskCutsTheFill) {
  RoadFixture f;
  // On the first segment, inside the mask: the fill's yellow over the road.
  EXPECT_TRUE(Near(f.ui.PixelAt(f.ui.At({-450, 100})), 0xFF, 0xD0, 0x00));
  // Past the mask's edge the plain road shows.
  EXPECT_TRUE(Near(f.ui.PixelAt(f.ui.At({500, 0})), 0x80, 0x80, 0x80));
  // Beside the band, nothing.
  EXPECT_TRUE(Near(f.ui.PixelAt(f.ui.At({500, 60})), 0, 0, 0));
  // The round joint on the peak fills out above the point where the segments meet.
  EXPECT_TRUE(Near(f.ui.PixelAt(f.ui.At({-200, 216})), 0x80, 0x80, 0x80));
  // Widening the mask fills the road further.
  f.fillMask->sizeDelta = {1400, 600};
  EXPECT_TRUE(Near(f.ui.PixelAt(f.ui.At({500, 0})), 0xFF, 0xD0, 0x00));
}

}  // namespace
}  // namespace engine::ui
