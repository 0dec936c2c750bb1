/*
 * Holds small scene components and the arithmetic that turns a scroll view's layout into scroll
 * positions. The components each do one small job on a lifecycle hook or a call. The scroll
 * functions build on each other: TransformBoundsTo brings a box into the view's space,
 * NormalizeScrollDistance measures the content with it, and ScrollToCenter uses both to find the
 * position for a target.
 */
#include "core/ui/scene_helpers.h"

#include <algorithm>
#include <array>

#include "core/startup/delayed_call.h"
#include "core/ui/transform_pins.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

using engine::Vec2;
using engine::ui::RectTransform;

// ---- badge ----

void NotifIcon::SetText(const std::string& t) {
  if (text) text->text(t);
}

std::string NotifIcon::GetText() const { return text ? text->text() : ""; }

void NotifIcon::Toggle(bool tgl, const std::string& txt) {
  gameObject().SetActive(tgl);
  if (text) text->text(txt);
}

// ---- pointing image ----

void StretchImageToPoint::Awake() {
  if (!image) image = GetComponent<engine::ui::Image>();
}

void StretchImageToPoint::Update() {
  if (endPoint) StretchSpriteToPoint::PointAt(transform(), endPoint->transform().position());
}

void ClickAnotherButton::ClickBtn() {
  if (btn) btn->onClick.Invoke();
}

void DisableLG::Start() {
  // The callback holds a reference to the object and tests it before use, since the object may be
  // destroyed before the 0.1 s are over.
  engine::Ref<engine::GameObject> self = gameObject();
  DelayedCall::Call(
      *this,
      [self] {
        if (!self) return;
        if (auto* group = self->GetComponent<engine::ui::LayoutGroup>()) group->enabled(false);
      },
      0.1f);
}

void TypeWriterEffect::Start() {
  if (textLabel) textLabel->maxVisibleCharacters = 0;
}

void CanvasSetRenderCamera::Awake() {
  if (auto* canvas = GetComponent<engine::ui::Canvas>()) canvas->worldCamera = engine::render::Camera::main();
}

// ---- scroll views ----

LocalBounds UIExtensions::TransformBoundsTo(const RectTransform* source, const engine::Transform& target) {
  if (!source) return {};
  Vec2 corners[4];
  source->GetWorldCorners(corners);
  // World (screen) space to the target's local space.
  engine::Affine2 toLocal = target.localToWorldMatrix().Inverse();
  // The box starts from a real corner; starting from zero would make it include the origin even
  // when the source lies far from it. A rotated source gives the upright box around its corners.
  LocalBounds b{toLocal.Point(corners[0]), toLocal.Point(corners[0])};
  for (const Vec2& c : corners) {
    Vec2 p = toLocal.Point(c);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

namespace {

RectTransform& ViewOf(engine::ui::ScrollRect& scrollRect) {
  // A scroll view without a viewport acts as its own view.
  return scrollRect.viewport ? *scrollRect.viewport : scrollRect.rectTransform();
}

}  // namespace

float UIExtensions::NormalizeScrollDistance(engine::ui::ScrollRect& scrollRect, int axis, float distance) {
  RectTransform& view = ViewOf(scrollRect);
  Vec2 content = scrollRect.content ? TransformBoundsTo(scrollRect.content.get(), view.transform()).size() : Vec2{};
  Vec2 viewSize = view.size();
  float scrollable = 0;
  if (axis == 0) scrollable = content.x - viewSize.x;
  if (axis == 1) scrollable = content.y - viewSize.y;
  // Content as long as the view, or an axis other than 0 and 1, leaves nothing to scroll and gives
  // 0 instead of a division by zero. With content 3000 and a view of 1000, a distance of 1000
  // gives 1000 / 2000 = 0.5.
  return scrollable != 0 ? distance / scrollable : 0;
}

float UIExtensions::ScrollToCenter(engine::ui::ScrollRect& scrollRect, const RectTransform& target, int /*axis*/) {
  RectTransform& view = ViewOf(scrollRect);
  engine::Rect r = view.rect();
  float targetCentre = TransformBoundsTo(&target, view.transform()).center().x;
  // Negative when the target lies right of the view's middle, hence the subtraction below: a
  // target 500 to the right in that same view gives -500 / 2000 = -0.25, and the position grows by
  // 0.25.
  float offset = (r.x + r.width / 2) - targetCentre;
  float position = scrollRect.horizontalNormalizedPosition() - NormalizeScrollDistance(scrollRect, 0, offset);
  // A target near either end cannot reach the middle, so the position stops at that end.
  return std::clamp(position, 0.f, 1.f);
}

Vec2 ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(engine::ui::ScrollRect& scrollRect,
                                                                 const RectTransform& child) {
  // The layout must be rebuilt before the positions are read, or a child that its layout group has
  // not placed yet would give an outdated one.
  if (scrollRect.content) engine::ui::ForceRebuildLayout(*scrollRect.content);
  float viewportX = scrollRect.viewport ? scrollRect.viewport->transform().localPosition().x : 0;
  // The content moves opposite to the child's place: a viewport at -100 and a child at 400 give x
  // = -300.
  return {-(viewportX + child.transform().localPosition().x), 0};
}
