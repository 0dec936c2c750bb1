/*
 * Measures and lays out a tree of rectangles. The size queries ask the layout element before the
 * group or graphic, Pass walks down the tree applying fitters and groups along one axis, and Sync
 * walks down again to update the transforms. RunLayout settles widths in the whole tree before
 * heights, because a height can depend on a width, as the row count of a flexible grid does.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"

namespace engine::ui {

void LayoutElement::Attach(RectTransform& rt) { rt.parts.layoutElement = this; }
void LayoutElement::Detach(RectTransform& rt) {
  if (rt.parts.layoutElement == this) rt.parts.layoutElement = nullptr;
}

void ContentSizeFitter::Attach(RectTransform& rt) { rt.parts.fitter = this; }
void ContentSizeFitter::Detach(RectTransform& rt) {
  if (rt.parts.fitter == this) rt.parts.fitter = nullptr;
}

namespace LayoutUtility {
namespace {

float ElementValue(const RectTransform& rt, Axis axis, float LayoutElement::*w, float LayoutElement::*h) {
  const LayoutElement* e = rt.parts.layoutElement;
  // The same answer as a field left negative, so callers need a single test for "not set".
  if (!e) return -1;
  return axis == Axis::Horizontal ? e->*w : e->*h;
}

}  // namespace

bool IgnoresLayout(const RectTransform& rt) { return rt.parts.layoutElement && rt.parts.layoutElement->ignoreLayout; }

float GetMinSize(const RectTransform& rt, Axis axis) {
  float v = ElementValue(rt, axis, &LayoutElement::minWidth, &LayoutElement::minHeight);
  // 0 counts as an explicit answer and hides the group's minimum. Graphics are not asked for a
  // minimum at all.
  if (v >= 0) return v;
  if (rt.parts.layoutGroup) return rt.parts.layoutGroup->MinSize(axis);
  return 0;
}

float GetPreferredSize(const RectTransform& rt, Axis axis) {
  float v = ElementValue(rt, axis, &LayoutElement::preferredWidth, &LayoutElement::preferredHeight);
  float own = 0;
  // A group hides the graphic beside it, so a panel's background picture does not affect the size
  // its children ask for. A graphic's negative "none" becomes 0.
  if (rt.parts.layoutGroup) {
    own = rt.parts.layoutGroup->PreferredSize(axis);
  } else if (rt.parts.graphic) {
    own = std::max(0.f, rt.parts.graphic->PreferredSize(axis));
  }
  // A layout element's preferred size wins, but never below the minimum.
  return std::max(v >= 0 ? v : own, GetMinSize(rt, axis));
}

float GetFlexibleSize(const RectTransform& rt, Axis axis) {
  float v = ElementValue(rt, axis, &LayoutElement::flexibleWidth, &LayoutElement::flexibleHeight);
  if (v >= 0) return v;
  if (rt.parts.layoutGroup) return rt.parts.layoutGroup->FlexibleSize(axis);
  return 0;
}

}  // namespace LayoutUtility

namespace {

void Pass(RectTransform& rt, Axis axis) {
  // Skips the whole subtree, whose rectangles keep their last layout.
  if (!rt.gameObject().activeInHierarchy()) return;
  // The element is fitted before its group runs, since the group places children in the current
  // rectangle. Children are visited last, so nested fitters and groups start from the sizes given
  // to them here.
  if (const ContentSizeFitter* f = rt.parts.fitter) {
    FitMode mode = axis == Axis::Horizontal ? f->horizontalFit : f->verticalFit;
    if (mode == FitMode::MinSize) rt.SetSizeWithCurrentAnchors(axis, LayoutUtility::GetMinSize(rt, axis));
    if (mode == FitMode::PreferredSize) rt.SetSizeWithCurrentAnchors(axis, LayoutUtility::GetPreferredSize(rt, axis));
  }
  if (rt.parts.layoutGroup) rt.parts.layoutGroup->SetLayout(axis);
  for (Transform* child : rt.transform().children()) {
    if (auto* crt = child->gameObject().GetComponent<RectTransform>()) Pass(*crt, axis);
  }
}

// Each element's rectangle is found once and handed to its children: asking
// each child to find its parent's again walks up the tree at every level.
void Sync(RectTransform& rt, const Rect* parentRect) {
  // Null only for the root, which has to find its parent's rectangle itself.
  if (parentRect) {
    rt.SyncTransform(*parentRect);
  } else {
    rt.SyncTransform();
  }
  const Rect own = parentRect ? rt.RectIn(*parentRect) : rt.rect();
  for (Transform* child : rt.transform().children()) {
    if (auto* crt = child->gameObject().GetComponent<RectTransform>()) Sync(*crt, &own);
  }
}

}  // namespace

void RunLayout(RectTransform& root) {
  Pass(root, Axis::Horizontal);
  Pass(root, Axis::Vertical);
  Sync(root, nullptr);
}

}  // namespace engine::ui
