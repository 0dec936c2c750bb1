/*
 * Moves a content rectangle inside a view in answer to drags, wheel notches, leftover speed and
 * calls from code. UpdateBounds measures both rectangles in the view's local space,
 * CalculateOffset turns those bounds into the correction a move needs, and SetContentPosition
 * applies the move and measures again. Bounds must be fresh before an offset is computed, so the
 * entry points call UpdateBounds first. LateUpdate takes the wheel, settles or coasts when no drag
 * is on, tracks drag speed and reports changes.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"

namespace engine::ui {
namespace {

float& Mut(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float Max(const Rect& r, int axis) { return axis == 0 ? r.xMax() : r.yMax(); }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

// The result grows with the pull but stays below viewSize, so the content resists more the further
// it is dragged. A pull of 200 in a view of 400 gives (1 - 1 / 1.275) * 400, about 86. The sign
// follows the pull.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretch);
}

RectTransform& ScrollRect::View() const { return viewport ? *viewport : rectTransform(); }

void ScrollRect::UpdateBounds() {
  RectTransform& view = View();
  viewBounds_ = view.rect();
  RectTransform* c = content.get();
  if (!c) {
    contentBounds_ = viewBounds_;
    return;
  }
  RunLayout(*c);
  // The corners are converted to the view's local space and boxed, so both bounds share one
  // coordinate system even when the content is scaled or rotated.
  Vec2 corners[4];
  c->GetWorldCorners(corners);
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec2 p : corners) {
    Vec2 l = view.ScreenToLocal(p);
    lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
    hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
  }
  // Content smaller than the view behaves as if it filled it, from its pivot's side.
  for (int axis = 0; axis < 2; ++axis) {
    // Content 300 tall in a view of 400 leaves 100 extra. With pivot y at 1 it all goes below the
    // content; with 0.5, 50 goes on each side.
    float extra = Size(viewBounds_, axis) - (At(hi, axis) - At(lo, axis));
    if (extra > 0) {
      float p = At(c->pivot, axis);
      Mut(lo, axis) -= extra * p;
      Mut(hi, axis) += extra * (1 - p);
    }
  }
  contentBounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Returns what must be added to a move by delta so that no gap shows between the content and the
// view's edges. It is zero on a switched-off axis. UpdateBounds makes the content at least as
// large as the view, so a gap can open on one side at a time.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    float lo = Min(contentBounds_, axis) + At(delta, axis), hi = Max(contentBounds_, axis) + At(delta, axis);
    float vlo = Min(viewBounds_, axis), vhi = Max(viewBounds_, axis);
    if (axis == 0) {
      if (lo > vlo) {
        offset.x = vlo - lo;
      } else if (hi < vhi) {
        offset.x = vhi - hi;
      }
    } else {
      if (hi < vhi) {
        offset.y = vhi - hi;
      } else if (lo > vlo) {
        offset.y = vlo - lo;
      }
    }
  }
  return offset;
}

// A switched-off axis keeps its current coordinate. The bounds are measured again after a move
// because later offsets are relative to them.
void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p == cur) return;
  c->anchoredPosition(p);
  UpdateBounds();
}

void ScrollRect::OnPointerDown(const PointerEvent&) {
  if (inputEnabled) velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (!inputEnabled || !isActiveAndEnabled() || !content) return;
  UpdateBounds();
  // Both starting points are kept so that OnDrag can place the content from the total pointer
  // movement instead of adding up small steps.
  pointerStart_ = View().ScreenToLocal(e.position);
  contentStart_ = content->anchoredPosition();
  velocity = {};
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!dragging_ || !inputEnabled || !content) return;
  UpdateBounds();
  Vec2 position = contentStart_ + (View().ScreenToLocal(e.position) - pointerStart_);
  // CalculateOffset expects a move relative to where the content is now, not to where the drag
  // began.
  Vec2 offset = CalculateOffset(position - content->anchoredPosition());
  // This brings the content back to the edge; elastic movement then lets part of the pull through.
  // Dragged 200 too far right in a view 400 wide, offset.x is -200 and the content ends about 86
  // past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentPosition(position);
}

// The velocity is kept, and LateUpdate coasts on it.
void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  UIBehaviour::OnDisable();
  dragging_ = false;
  // Forgetting the previous position keeps the first LateUpdate after re-enabling from comparing
  // against an old one.
  hasPrev_ = false;
  velocity = {};
}

bool ScrollRect::MouseOver() const {
  auto* events = Engine::Current().FindSystem<EventSystem>();
  const PointerEvent* mouse = events ? events->pointer(kMousePointerId) : nullptr;
  GameObject* under = mouse ? mouse->pointerEnter.get() : nullptr;
  // The innermost scroll view under the mouse takes the wheel.
  for (Transform* t = under ? &under->transform() : nullptr; t; t = t->parent()) {
    auto* s = t->gameObject().GetComponent<ScrollRect>();
    // A view that is disabled, ignores input or has zero sensitivity is passed over, so the wheel
    // reaches the next one outwards.
    if (s && s->isActiveAndEnabled() && s->inputEnabled && s->scrollSensitivity != 0) return s == this;
  }
  return false;
}

void ScrollRect::OnScroll(Vec2 notches) {
  RectTransform* c = content.get();
  if (!c || !inputEnabled || scrollSensitivity == 0 || notches == Vec2{}) return;
  // Wheel up or left shows what lies before: the content moves right (or down).
  Vec2 delta{-notches.x, -notches.y};
  // A view with one free axis also takes the wheel's other direction when that is the stronger
  // one: one notch up on a horizontal strip moves the content right by scrollSensitivity.
  if (horizontal && !vertical && std::fabs(notches.y) > std::fabs(notches.x)) delta = {notches.y, 0};
  if (vertical && !horizontal && std::fabs(notches.x) > std::fabs(notches.y)) delta = {0, -notches.x};
  UpdateBounds();
  velocity = {};
  Vec2 position = c->anchoredPosition() + delta * scrollSensitivity;
  // Elastic content may overshoot here; LateUpdate pulls it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
  SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  if (auto* input = InputSystem::Find(); input && input->mouseScroll() != Vec2{} && !dragging_ && MouseOver()) {
    OnScroll(input->mouseScroll());
  }
  const float dt = time().unscaledDeltaTime;
  UpdateBounds();
  Vec2 offset = CalculateOffset({});
  // A held content is left alone, or the settling would fight the pointer.
  if (!dragging_ && (offset != Vec2{} || velocity != Vec2{}) && dt > 0) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        float speed = At(velocity, axis);
        // The target is the edge itself, and the current speed is carried in and out so the pull
        // back continues the motion smoothly. The floor keeps the settling time above zero.
        Mut(position, axis) = Mathf::SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed,
                                                std::max(elasticity, 1e-4f), dt);
        if (std::fabs(speed) < 1) speed = 0;
        Mut(velocity, axis) = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135 a speed of
        // 1000 is 135 after one second. Speeds under 1 are cut to zero so the motion ends.
        Mut(velocity, axis) *= std::pow(decelerationRate, dt);
        if (std::fabs(At(velocity, axis)) < 1) Mut(velocity, axis) = 0;
        Mut(position, axis) += At(velocity, axis) * dt;
      } else {
        Mut(velocity, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
  }
  Vec2 now = c->anchoredPosition();
  if (dragging_ && inertia && hasPrev_ && dt > 0) {
    Vec2 v = (now - prevPosition_) / dt;
    // Blends the frame's speed into the running value, which evens out jerky pointer movement. A
    // frame of 0.02 s counts for a fifth; one of 0.1 s or longer replaces the value.
    velocity = velocity + (v - velocity) * std::min(1.f, dt * 10);
  }
  // Compares with the last LateUpdate, so moves made by code are reported too. A move made by a
  // handler shows up in the next frame.
  if (hasPrev_ && now != prevPosition_) onValueChanged.Invoke(normalizedPosition());
  prevPosition_ = now;
  hasPrev_ = true;
}

float ScrollRect::NormalizedOn(int axis) {
  UpdateBounds();
  float contentSize = Size(contentBounds_, axis), viewSize = Size(viewBounds_, axis);
  // Nothing is hidden here, and dividing by the difference would divide by zero.
  if (contentSize <= viewSize) return Min(viewBounds_, axis) > Min(contentBounds_, axis) ? 1.f : 0.f;
  return (Min(viewBounds_, axis) - Min(contentBounds_, axis)) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedOn(int axis, float n) {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  float hidden = Size(contentBounds_, axis) - Size(viewBounds_, axis);
  // With 800 units hidden and n at 0.25, the content's lower edge belongs 200 below the view's.
  // The position is set directly, so this also works on an axis that is switched off for dragging.
  float wantMin = Min(viewBounds_, axis) - n * hidden;
  Vec2 p = c->anchoredPosition();
  Mut(p, axis) -= Min(contentBounds_, axis) - wantMin;
  // Writing back nearly the same value changes nothing and leaves the velocity running.
  if (std::fabs(At(c->anchoredPosition(), axis) - At(p, axis)) > 0.01f) {
    c->anchoredPosition(p);
    velocity = {};
    UpdateBounds();
  }
}

Vec2 ScrollRect::normalizedPosition() { return {NormalizedOn(0), NormalizedOn(1)}; }
void ScrollRect::normalizedPosition(Vec2 n) {
  SetNormalizedOn(0, n.x);
  SetNormalizedOn(1, n.y);
}
float ScrollRect::horizontalNormalizedPosition() { return NormalizedOn(0); }
void ScrollRect::horizontalNormalizedPosition(float n) { SetNormalizedOn(0, n); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedOn(1); }
void ScrollRect::verticalNormalizedPosition(float n) { SetNormalizedOn(1, n); }

}  // namespace engine::ui
