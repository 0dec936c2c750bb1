/*
 * Builds a skeleton and its animation state from shared rig data, moves them on each update and
 * draws the posed slots as one triangle mesh inside a UI rectangle. Initialize has to succeed
 * before Update or Draw do anything. The extent it measures from the setup pose sets the drawing
 * scale, so the figure keeps its size while it animates, and a limb that reaches past that pose
 * may leave the rectangle.
 */
#include "engine/anim/skeleton_graphic.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/ui/ui_draw.h"

namespace engine::anim {
namespace {

// Reads bone world transforms, so they must be up to date. The box starts inverted, which lets the
// first point set all four sides; if it is still inverted at the end, no slot had a point and the
// result is a zero rect, which Draw skips.
Rect SetupBounds(const Skeleton& s) {
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  const auto& slots = s.slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i].attachment) continue;
    const Affine2& m = s.bones()[static_cast<size_t>(s.data().slots[i].bone)].world;
    for (const Polygon& p : slots[i].attachment->polygons) {
      for (Vec2 v : p.points) {
        Vec2 w = m.Point(v);
        minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
      }
    }
  }
  if (minX > maxX) return {0, 0, 0, 0};
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

Color SkeletonGraphic::Greyed(Color c, float amount) {
  const float a = std::clamp(amount, 0.f, 1.f);
  // The weights add up to 1, so a colour that is already grey stays as it is. Red (1, 0, 0) at
  // amount 0.5 has grey 0.299 and becomes about (0.65, 0.15, 0.15).
  const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {c.r + (grey - c.r) * a, c.g + (grey - c.g) * a, c.b + (grey - c.b) * a, c.a};
}

bool SkeletonGraphic::Initialize() {
  // Cleared before the rig is checked, so a call without one leaves nothing of the former figure
  // to update or draw.
  skeleton_.reset();
  state_.reset();
  if (!skeletonData) return false;
  skeleton_.emplace(skeletonData);
  if (!skinName.empty()) skeleton_->SetSkin(skinName);
  skeleton_->SetToSetupPose();
  skeleton_->UpdateWorldTransform();
  // Measured before the animation is applied, so the fit doesn't depend on the animation's first
  // pose.
  bounds_ = SetupBounds(*skeleton_);
  state_ = std::make_unique<AnimationState>(skeletonData);
  if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
  // Applied at once, so a Draw that comes before the first Update already shows the animation.
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  return true;
}

void SkeletonGraphic::Update() {
  if (!skeleton_ || !state_) return;
  state_->Update(Engine::Current().time().unscaledDeltaTime * timeScale);
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Draw(ui::UiDrawContext& ctx) {
  if (!skeleton_ || bounds_.width <= 0 || bounds_.height <= 0) return;
  const Color base = DrawColor(ctx);
  if (base.a <= 0) return;
  const Rect r = rectTransform().rect();
  // The whole setup pose fits the rectangle, centred.
  const float k = std::min(r.width / bounds_.width, r.height / bounds_.height);
  // Puts the centre of the bounds on the centre of the rectangle. With bounds from x -1 to 3, a
  // rectangle from 0 to 200 and k = 50, the shift is 100 - 1 * 50 = 50, so skeleton x 1 lands on
  // 100.
  const Affine2 fit = Affine2::TRS({r.x + r.width / 2 - (bounds_.x + bounds_.width / 2) * k,
                                    r.y + r.height / 2 - (bounds_.y + bounds_.height / 2) * k},
                                   0, {k, k});
  const Affine2 toScreen = rectTransform().localToScreen() * fit;
  const Color tint = skeleton_->color * base;
  vertices_.clear();
  indices_.clear();
  const auto& slots = skeleton_->slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    const Skeleton::Slot& slot = slots[i];
    if (!slot.attachment || slot.color.a <= 0) continue;
    const Affine2 m = toScreen * skeleton_->bones()[static_cast<size_t>(skeleton_->data().slots[i].bone)].world;
    const Color slotTint = slot.color * tint;
    for (const Polygon& p : slot.attachment->polygons) {
      // Triangles count from their own polygon's first point, so they are shifted by the vertices
      // already in the shared mesh.
      const int first = static_cast<int>(vertices_.size());
      const Color c = Greyed(p.color * slotTint, greyAmount);
      for (Vec2 v : p.points) vertices_.push_back({m.Point(v), c, {}});
      for (int t : p.triangles) indices_.push_back(first + t);
    }
  }
  if (!indices_.empty()) ctx.Draw(nullptr, vertices_, indices_);
}

}  // namespace engine::anim
