/*
 * Checks the layout components by their results: each test builds boxes in a fresh UiWorld,
 * configures a group or fitter, runs a layout pass and compares rectangles or sizes with numbers
 * worked out by hand. After a property changes, another UpdateLayout or ForceRebuildLayout runs
 * before anything is measured. FromTopLeft turns screen bounds into designer coordinates, and
 * ExpectRect compares them within a thousandth of a unit.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using test::UiWorld;

// Rect of a child relative to its parent's top left corner (x right, y down), as a designer reads it.
Rect FromTopLeft(RectTransform& parent, RectTransform& child) {
  // Screen y grows upward, so yMax is the top edge: a parent's top at 200 and a child's at 170
  // give y = 30.
  Rect p = parent.screenBounds(), c = child.screenBounds();
  return {c.x - p.x, p.yMax() - c.yMax(), c.width, c.height};
}

void ExpectRect(Rect got, Rect want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

TEST(LayoutGroup, RowWithPaddingSpacingAndAlignment) {
  UiWorld ui;
  RectTransform& row = ui.Box("row", {0, 0}, {600, 200});
  auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  // The sides come in the order left, right, top, bottom, as the expected values below show.
  h.padding = {10, 20, 30, 40};
  h.spacing = 5;
  RectTransform& a = ui.Box("a", {0, 0}, {100, 50}, &row);
  RectTransform& b = ui.Box("b", {0, 0}, {150, 80}, &row);
  // Far larger than the row: were an inactive child counted, the centred positions and both
  // preferred sizes below would be off.
  RectTransform& hidden = ui.Box("hidden", {0, 0}, {999, 999}, &row);
  hidden.gameObject().SetActive(false);
  ui.canvas->UpdateLayout();
  ExpectRect(FromTopLeft(row, a), {10, 30, 100, 50}, "a upper left");
  ExpectRect(FromTopLeft(row, b), {115, 30, 150, 80}, "b after a and the spacing");
  EXPECT_NEAR(h.PreferredSize(Axis::Horizontal), 10 + 100 + 5 + 150 + 20, 1e-3);
  EXPECT_NEAR(h.PreferredSize(Axis::Vertical), 30 + 80 + 40, 1e-3);

  h.childAlignment = TextAnchor::MiddleCenter;
  ui.canvas->UpdateLayout();
  // Content 255 wide in the 570 between the paddings: starts at 10 + (570 - 255) / 2.
  ExpectRect(FromTopLeft(row, a), {167.5f, 30 + (130 - 50) / 2.f, 100, 50}, "a centred");
  h.childAlignment = TextAnchor::LowerRight;
  ui.canvas->UpdateLayout();
  ExpectRect(FromTopLeft(row, b), {600 - 20 - 150, 200 - 40 - 80, 150, 80}, "b lower right");
}

TEST(LayoutGroup, ColumnControlsAndExpandsChildren) {
  UiWorld ui;
  RectTransform& col = ui.Box("col", {0, 0}, {300, 500});
  auto& v = col.gameObject().AddComponent<VerticalLayoutGroup>();
  v.spacing = 10;
  v.childControlWidth = v.childControlHeight = true;
  v.childForceExpandWidth = true;
  RectTransform& a = ui.Box("a", {0, 0}, {10, 10}, &col);
  auto& ea = a.gameObject().AddComponent<LayoutElement>();
  ea.preferredHeight = 100;
  RectTransform& b = ui.Box("b", {0, 0}, {10, 10}, &col);
  auto& eb = b.gameObject().AddComponent<LayoutElement>();
  eb.preferredHeight = 50;
  eb.flexibleHeight = 1;  // takes the spare height
  ui.canvas->UpdateLayout();
  ExpectRect(FromTopLeft(col, a), {0, 0, 300, 100}, "a full width, preferred height");
  // Spare height is 500 - 100 - 50 - 10 = 340; only b asks for it, so it gets 50 + 340 = 390 and
  // starts at 100 + 10.
  ExpectRect(FromTopLeft(col, b), {0, 110, 300, 390}, "b takes the rest");
}

TEST(LayoutGroup, GridFillsRowsThenWraps) {
  UiWorld ui;
  RectTransform& grid = ui.Box("grid", {0, 0}, {350, 400});
  auto& g = grid.gameObject().AddComponent<GridLayoutGroup>();
  g.cellSize = {100, 60};
  g.spacing = {10, 20};
  g.padding = {5, 5, 8, 8};
  std::vector<RectTransform*> cells;
  for (const char* name : {"c0", "c1", "c2", "c3", "c4"}) cells.push_back(&ui.Box(name, {0, 0}, {1, 1}, &grid));
  ui.canvas->UpdateLayout();
  // 340 usable: three columns of 100 with 10 between.
  ExpectRect(FromTopLeft(grid, *cells[0]), {5, 8, 100, 60}, "first");
  ExpectRect(FromTopLeft(grid, *cells[2]), {225, 8, 100, 60}, "third ends the row");
  // One row down is the cell height plus the spacing: 8 + 60 + 20 = 88.
  ExpectRect(FromTopLeft(grid, *cells[3]), {5, 88, 100, 60}, "fourth starts the second row");
  // Three columns would still fit the width, so this shows that the constraint wins over the fit:
  // five cells make three rows, the last at 8 + 2 * 80 = 168.
  g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g.constraintCount = 2;
  ui.canvas->UpdateLayout();
  ExpectRect(FromTopLeft(grid, *cells[4]), {5, 168, 100, 60}, "two columns: fifth in the third row");
  EXPECT_NEAR(g.PreferredSize(Axis::Vertical), 8 + 3 * 60 + 2 * 20 + 8, 1e-3);
}

TEST(ContentSizeFitter, ListGrowsWithItsItems) {
  UiWorld ui;
  RectTransform& list = ui.Box("list", {0, 0}, {400, 10});
  list.pivot = {0.5f, 1};
  auto& v = list.gameObject().AddComponent<VerticalLayoutGroup>();
  v.padding = {0, 0, 10, 10};
  v.spacing = 4;
  list.gameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < 6; ++i) ui.Box("item", {0, 0}, {400, 50}, &list);
  ForceRebuildLayout(list);
  // Six items give 10 + 300 + 20 + 10 = 340, with one gap fewer than items; the starting height of
  // 10 plays no part.
  EXPECT_NEAR(list.size().y, 10 + 6 * 50 + 5 * 4 + 10, 1e-3);
  // Items added later count after the next rebuild.
  ui.Box("late", {0, 0}, {400, 50}, &list);
  ForceRebuildLayout(list);
  EXPECT_NEAR(list.size().y, 10 + 7 * 50 + 6 * 4 + 10, 1e-3);
}

TEST(ContentSizeFitter, LabelAsWideAsItsText) {
  UiWorld ui;
  RectTransform& rt = ui.Box("label", {0, 0}, {10, 10});
  auto& t = rt.gameObject().AddComponent<Text>();
  t.fontSize = 40;
  // With wrapping on, the starting width of 10 could break the text, and its width would not
  // follow its length.
  t.enableWordWrapping = false;
  auto& f = rt.gameObject().AddComponent<ContentSizeFitter>();
  f.horizontalFit = f.verticalFit = FitMode::PreferredSize;
  t.text("Hello");
  ForceRebuildLayout(rt);
  float shortWidth = rt.size().x;
  t.text("Hello, world");
  ForceRebuildLayout(rt);
  EXPECT_GT(shortWidth, 60);
  // Twelve characters against five; 1.8 rather than 12 / 5 leaves room for narrow glyphs such as
  // the comma and the space.
  EXPECT_GT(rt.size().x, shortWidth * 1.8f);
  EXPECT_NEAR(rt.size().y, t.GetPreferredValues().y, 1e-3);
  EXPECT_FALSE(t.isTextOverflowing());
}

}  // namespace
}  // namespace engine::ui
