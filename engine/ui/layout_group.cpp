/*
 * Places an element's children in rows, columns or grids, one axis per call. Rows and columns
 * total the sizes their children offer through LayoutUtility, which asks nested groups in turn;
 * grids need only the cell size and the number of children. SetLayout compares that need with the
 * element's current rectangle and writes each child through SetChildAlongAxis. Widths have to be
 * laid out before heights, because a flexible grid finds its rows from the current width.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/layout.h"

namespace engine::ui {
namespace {

float& Mut(Vec2& v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
float On(Vec2 v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }

}  // namespace

void LayoutGroup::Attach(RectTransform& rt) { rt.parts.layoutGroup = this; }

void LayoutGroup::Detach(RectTransform& rt) {
  if (rt.parts.layoutGroup == this) rt.parts.layoutGroup = nullptr;
}

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().children()) {
    // Tests the child's own flag, so the result does not depend on whether a parent is active.
    if (!child->gameObject().activeSelf()) continue;
    auto* rt = child->gameObject().GetComponent<RectTransform>();
    if (rt && !LayoutUtility::IgnoresLayout(*rt)) out.push_back(rt);
  }
  return out;
}

float LayoutGroup::AlignmentOnAxis(Axis axis) const {
  // Relies on TextAnchor listing three columns per row from the top: MiddleRight is 5, so 5 % 3
  // gives 1 (right) and 5 / 3 gives 0.5 (middle).
  int a = static_cast<int>(childAlignment);
  return axis == Axis::Horizontal ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(Axis axis, float required) const {
  float pad = axis == Axis::Horizontal ? padding.horizontal() : padding.vertical();
  float available = On(rectTransform().size(), axis);
  // With a width of 200, padding of 10 on both sides and 100 required, the surplus is 80 and
  // centred content starts at 10 + 40 = 50. A negative surplus makes the content overflow on the
  // sides the alignment leaves free.
  float surplus = available - (required + pad);
  return (axis == Axis::Horizontal ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size) {
  float current = On(child.size(), axis);
  if (size < 0) size = current;
  // Both anchors go to the same edge, so sizeDelta below holds the plain size.
  float edge = axis == Axis::Horizontal ? 0.f : 1.f;  // left edge, or top edge
  Mut(child.anchorMin, axis) = edge;
  Mut(child.anchorMax, axis) = edge;
  Mut(child.sizeDelta, axis) = size;
  Vec2 ap = child.anchoredPosition();
  float pivot = On(child.pivot, axis);
  // `pos` counts down from the top while y runs up, hence the minus signs. For pos 10, size 40 and
  // pivot 0.5 the result is 30 across or -30 down.
  Mut(ap, axis) = axis == Axis::Horizontal ? pos + size * pivot : -pos - size * (1 - pivot);
  child.anchoredPosition(ap);
}

// ---- rows and columns ----

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child,
                                                                                     Axis axis) const {
  bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
  bool expand = axis == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
  ChildSizes s{};
  if (control) {
    s.min = LayoutUtility::GetMinSize(child, axis);
    s.preferred = LayoutUtility::GetPreferredSize(child, axis);
    s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    // Equal minimum and preferred sizes keep the child's slot at its current size, however tight
    // the room is.
    s.min = s.preferred = On(child.size(), axis);
    s.flexible = 0;
  }
  // Applies to children whose size is not controlled as well: their slot grows, and SetLayout
  // aligns them inside it.
  if (expand) s.flexible = std::max(s.flexible, 1.f);
  return s;
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::Calculate(Axis axis) const {
  const float pad = axis == Axis::Horizontal ? padding.horizontal() : padding.vertical();
  const bool across = vertical_ != (axis == Axis::Vertical);  // the axis the children do not line up on
  Totals t{pad, pad, 0};
  auto children = Children();
  for (RectTransform* c : children) {
    ChildSizes s = SizesOf(*c, axis);
    // Across the line the largest child decides; along it the children and their gaps add up.
    if (across) {
      t.min = std::max(s.min + pad, t.min);
      t.preferred = std::max(s.preferred + pad, t.preferred);
      t.flexible = std::max(s.flexible, t.flexible);
    } else {
      t.min += s.min + spacing;
      t.preferred += s.preferred + spacing;
      t.flexible += s.flexible;
    }
  }
  // The loop added a gap per child, one too many: three children with spacing 5 added 15 where 10
  // is needed. Without children nothing was added, so nothing is taken off.
  if (!across && !children.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  t.preferred = std::max(t.min, t.preferred);
  return t;
}

float HorizontalOrVerticalLayoutGroup::MinSize(Axis axis) const { return Calculate(axis).min; }
float HorizontalOrVerticalLayoutGroup::PreferredSize(Axis axis) const { return Calculate(axis).preferred; }
float HorizontalOrVerticalLayoutGroup::FlexibleSize(Axis axis) const { return Calculate(axis).flexible; }

void HorizontalOrVerticalLayoutGroup::SetLayout(Axis axis) {
  const float size = On(rectTransform().size(), axis);
  const bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
  const float align = AlignmentOnAxis(axis);
  const bool across = vertical_ != (axis == Axis::Vertical);
  auto children = Children();
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  if (across) {
    float inner = size - (axis == Axis::Horizontal ? padding.horizontal() : padding.vertical());
    for (RectTransform* c : children) {
      ChildSizes s = SizesOf(*c, axis);
      // The slot takes the inner room, but at least the minimum and, unless flexible, at most the
      // preferred size. With 180 inside, minimum 20 and preferred 100 it is 100, or 180 for a
      // flexible child. The std::max calls keep the upper bound from falling below the lower,
      // which std::clamp requires.
      float space = std::clamp(inner, s.min, s.flexible > 0 ? std::max(s.min, size) : std::max(s.min, s.preferred));
      float start = StartOffset(axis, space);
      if (control) {
        SetChildAlongAxis(*c, axis, start, space);
      } else {
        SetChildAlongAxis(*c, axis, start + (space - On(c->size(), axis)) * align);
      }
    }
    return;
  }
  Totals t = Calculate(axis);
  float pos = axis == Axis::Horizontal ? padding.left : padding.top;
  float perFlexible = 0;
  float surplus = size - t.preferred;
  if (surplus > 0) {
    if (t.flexible == 0) {
      // The totals include padding and StartOffset adds it again, so it is taken off here.
      pos = StartOffset(axis, t.preferred - (axis == Axis::Horizontal ? padding.horizontal() : padding.vertical()));
    } else {
      // A surplus of 60 over flexible sizes 1 and 2 gives 20 per unit, so the children grow by 20
      // and 40.
      perFlexible = surplus / t.flexible;
    }
  }
  // How far children grow from minimum to preferred: totals of 100 and 200 in a size of 150 give
  // 0.5. Below the minimum it stays 0 and the line overflows; equal totals would divide by zero.
  float lerp = t.min != t.preferred ? std::clamp((size - t.min) / (t.preferred - t.min), 0.f, 1.f) : 0.f;
  for (RectTransform* c : children) {
    ChildSizes s = SizesOf(*c, axis);
    float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlexible;
    if (control) {
      SetChildAlongAxis(*c, axis, pos, childSize);
    } else {
      SetChildAlongAxis(*c, axis, pos + (childSize - On(c->size(), axis)) * align);
    }
    pos += childSize + spacing;
  }
}

// ---- grid ----

int GridLayoutGroup::Columns(bool preferred) const {
  int n = static_cast<int>(Children().size());
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return std::max(1, constraintCount);
    case Constraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      return std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    case Constraint::Flexible:
      break;
  }
  if (!preferred) return 1;
  // Aims for a near square: 10 children have a root of about 3.16 and ask for 4 columns.
  return std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
}

int GridLayoutGroup::Rows(bool /*preferred*/) const {
  int n = static_cast<int>(Children().size());
  if (constraint == Constraint::FixedRowCount) return std::max(1, constraintCount);
  int cols;
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
  } else {
    // Depends on the current width, so the answer is right only after the horizontal pass has set
    // it.
    float width = rectTransform().size().x;
    cols = std::max(1, static_cast<int>(
                           std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
  }
  return std::max(1, (n + cols - 1) / cols);
}

float GridLayoutGroup::MinSize(Axis axis) const {
  // Counts a gap for each column, then takes the last one off.
  if (axis == Axis::Horizontal) return padding.horizontal() + (cellSize.x + spacing.x) * Columns(false) - spacing.x;
  return padding.vertical() + (cellSize.y + spacing.y) * Rows(false) - spacing.y;
}

float GridLayoutGroup::PreferredSize(Axis axis) const {
  if (axis == Axis::Horizontal) return padding.horizontal() + (cellSize.x + spacing.x) * Columns(true) - spacing.x;
  return padding.vertical() + (cellSize.y + spacing.y) * Rows(true) - spacing.y;
}

void GridLayoutGroup::SetLayout(Axis axis) {
  auto children = Children();
  const int n = static_cast<int>(children.size());
  // Also keeps the clamps below valid, as their upper bounds need at least one child.
  if (n == 0) return;
  Vec2 size = rectTransform().size();
  int cellsX, cellsY;
  auto fit = [](float space, float pad, float cell, float gap) {
    // Adding one gap to the space lets each cell count with its gap: 320 wide with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding errors from losing a cell that
    // fits exactly.
    return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
  };
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = std::max(1, constraintCount);
    cellsY = (n + cellsX - 1) / cellsX;
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = std::max(1, constraintCount);
    cellsX = (n + cellsY - 1) / cellsY;
  } else {
    cellsX = fit(size.x, padding.horizontal(), cellSize.x, spacing.x);
    cellsY = fit(size.y, padding.vertical(), cellSize.y, spacing.y);
  }
  // Cells filled along the start axis before the next line begins.
  const int perMain = startAxis == Axis::Horizontal ? cellsX : cellsY;
  int actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    // Alignment uses the cells taken, not those that would fit: 2 children where 5 columns fit are
    // centred as 2 columns.
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, (n + perMain - 1) / perMain);
  } else {
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, (n + perMain - 1) / perMain);
  }
  const float required = axis == Axis::Horizontal ? actualX * cellSize.x + (actualX - 1) * spacing.x
                                                  : actualY * cellSize.y + (actualY - 1) * spacing.y;
  const float start = StartOffset(axis, required);
  const int corner = static_cast<int>(startCorner);
  for (int i = 0; i < n; ++i) {
    // With 3 per line, child 4 goes to column 1 of row 1 when rows fill first.
    int px = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
    int py = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
    // Relies on the order of Corner: odd values start at the right, values from 2 at the bottom.
    // With 3 columns, column 0 becomes 2.
    if (corner % 2 == 1) px = actualX - 1 - px;
    if (corner / 2 == 1) py = actualY - 1 - py;
    if (axis == Axis::Horizontal) {
      SetChildAlongAxis(*children[static_cast<size_t>(i)], axis, start + (cellSize.x + spacing.x) * px, cellSize.x);
    } else {
      SetChildAlongAxis(*children[static_cast<size_t>(i)], axis, start + (cellSize.y + spacing.y) * py, cellSize.y);
    }
  }
}

}  // namespace engine::ui
