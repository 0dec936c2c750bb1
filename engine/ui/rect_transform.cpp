/*
 * Works out a UI element's rectangle from its anchors, pivot and size, and keeps its anchored
 * position in step with the Transform. The local position is the anchor reference inside the
 * parent's rectangle plus the anchored position. written_ holds the local position last stored
 * here, which lets Adopt tell a direct Transform write from a change in the parent's rectangle.
 * The anchored position getter, localToScreen and SyncTransform call Adopt first, so an outside
 * move is taken over before it could be overwritten.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine::ui {

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
  // Recurses up the tree until an element has no parent rectangle; there sizeDelta is the whole
  // size.
  if (RectTransform* p = parentRect()) return RectIn(p->rect());
  return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  const Vec2 span{parentRect.width * (anchorMax.x - anchorMin.x), parentRect.height * (anchorMax.y - anchorMin.y)};
  // In a parent 400 wide, anchors 0 to 1 span 400, and a sizeDelta of -40 leaves 360. With pivot
  // 0.5 the rectangle then starts at x = -180.
  const Vec2 s = span + sizeDelta;
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  return p ? AnchorReferenceIn(p->rect()) : Vec2{};
}

Vec2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
  Vec2 amin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
  Vec2 amax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
  // The pivot also picks the point between the anchors: with anchors at x = -200 and 0, pivot 0.5
  // gives -100.
  return {amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
}

void RectTransform::Adopt(const Rect* parentRect) const {
  auto reference = [&] { return parentRect ? AnchorReferenceIn(*parentRect) : AnchorReference(); };
  Vec2 local = transform().localPosition();
  // On first use the anchored position wins over whatever local position the transform held.
  if (!synced_) {
    synced_ = true;
    written_ = reference() + anchoredPosition_;
    transform().localPosition(written_);
  } else if (local != written_) {
    // Someone moved the transform itself: the anchored position follows.
    anchoredPosition_ = local - reference();
    written_ = local;
  }
}

Vec2 RectTransform::anchoredPosition() const {
  Adopt();
  return anchoredPosition_;
}

void RectTransform::anchoredPosition(Vec2 p) {
  // Adopt is skipped on purpose of the assignment: p replaces a direct write that was not taken
  // over yet.
  synced_ = true;
  anchoredPosition_ = p;
  written_ = AnchorReference() + p;
  transform().localPosition(written_);
}

void RectTransform::SyncTransform() {
  Adopt();
  Vec2 want = AnchorReference() + anchoredPosition_;
  if (want != written_) {
    written_ = want;
    transform().localPosition(want);
  }
}

void RectTransform::SyncTransform(const Rect& parentRect) {
  Adopt(&parentRect);
  Vec2 want = AnchorReferenceIn(parentRect) + anchoredPosition_;
  if (want != written_) {
    written_ = want;
    transform().localPosition(want);
  }
}

Vec2 RectTransform::offsetMin() const {
  Vec2 ap = anchoredPosition();
  return {ap.x - sizeDelta.x * pivot.x, ap.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  Vec2 ap = anchoredPosition();
  return {ap.x + sizeDelta.x * (1 - pivot.x), ap.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::offsetMin(Vec2 v) {
  // Read before sizeDelta changes, because the upper offset is derived from it. From a stretched
  // element with pivot 0.5, v = (10, 20) gives sizeDelta (-10, -20) and anchored position (5, 10).
  Vec2 omax = offsetMax();
  sizeDelta = omax - v;
  anchoredPosition(v + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y});
}

void RectTransform::offsetMax(Vec2 v) {
  Vec2 omin = offsetMin();
  sizeDelta = v - omin;
  anchoredPosition(omin + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vec2 span{0, 0};
  if (RectTransform* p = parentRect()) {
    Vec2 ps = p->size();
    span = {ps.x * (anchorMax.x - anchorMin.x), ps.y * (anchorMax.y - anchorMin.y)};
  }
  if (axis == Axis::Horizontal) {
    // Across a span of 400, a size of 100 needs a sizeDelta of -300.
    sizeDelta.x = size - span.x;
  } else {
    sizeDelta.y = size - span.y;
  }
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  // Comes after the anchors, which the stored local position is computed from.
  anchoredPosition({0, 0});
}

Affine2 RectTransform::localToScreen() const {
  Adopt();
  return transform().localToWorldMatrix();
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  Rect r = rect();
  Affine2 m = localToScreen();
  out[0] = m.Point({r.xMin(), r.yMin()});
  out[1] = m.Point({r.xMin(), r.yMax()});
  out[2] = m.Point({r.xMax(), r.yMax()});
  out[3] = m.Point({r.xMax(), r.yMin()});
}

Rect RectTransform::screenBounds() const {
  Vec2 c[4];
  GetWorldCorners(c);
  // Rotation or negative scale can put any corner at an extreme, so all four are compared.
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const { return localToScreen().Inverse().Point(screenPoint); }

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  Affine2 m = localToScreen();
  float det = m.a * m.d - m.b * m.c;
  // Tested before inverting, as a matrix with no area has no inverse.
  if (std::fabs(det) < 1e-12f) return false;  // scaled to nothing
  return rect().Contains(m.Inverse().Point(screenPoint));
}

RectTransform& CreateUIObject(std::string name, RectTransform& parent, Vec2 size) {
  GameObject& go = CreateGameObject(std::move(name), &parent.transform());
  auto& rt = go.AddComponent<RectTransform>();
  rt.sizeDelta = size;
  rt.anchoredPosition({0, 0});
  return rt;
}

}  // namespace engine::ui
