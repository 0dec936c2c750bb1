#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

/// Places the active children of its element (those not ignoring layout) by
/// rule. A child it places gets its anchors on the parent's top left corner.
class LayoutGroup : public UIBehaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  /// What the group asks for along an axis (padding included).
  virtual float MinSize(Axis axis) const = 0;
  virtual float PreferredSize(Axis axis) const = 0;
  virtual float FlexibleSize(Axis) const { return 0; }
  /// Places the children along an axis in the element's current rectangle.
  virtual void SetLayout(Axis axis) = 0;

 protected:
  void Attach(RectTransform& rt) override;
  void Detach(RectTransform& rt) override;

  std::vector<RectTransform*> Children() const;
  float AlignmentOnAxis(Axis axis) const;
  /// Where content of `required` size (padding excluded) starts along the axis, from the top or left.
  float StartOffset(Axis axis, float required) const;
  /// Puts a child `pos` from the parent's left (or top) edge, sized when size >= 0.
  static void SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size = -1);
};

/// A row (horizontal) or column (vertical) of children with spacing.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  /// Size children from their min, preferred and flexible sizes (else they keep theirs).
  bool childControlWidth = false, childControlHeight = false;
  /// Children take the spare room (counted as flexible 1).
  bool childForceExpandWidth = false, childForceExpandHeight = false;
  bool reverseArrangement = false;

  float MinSize(Axis axis) const override;
  float PreferredSize(Axis axis) const override;
  float FlexibleSize(Axis axis) const override;
  void SetLayout(Axis axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct Totals {
    float min = 0, preferred = 0, flexible = 0;
  };
  struct ChildSizes {
    float min, preferred, flexible;
  };
  ChildSizes SizesOf(const RectTransform& child, Axis axis) const;
  Totals Calculate(Axis axis) const;
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Children in cells of one size, row by row (or column by column).
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  /// Horizontal fills rows first, Vertical columns first.
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  float MinSize(Axis axis) const override;
  float PreferredSize(Axis axis) const override;
  void SetLayout(Axis axis) override;

 private:
  int Columns(bool preferred) const;
  int Rows(bool preferred) const;
};

}  // namespace engine::ui
