#include "engine/anim/skeleton_renderer.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"

namespace engine::anim {

void SkeletonRenderer::Awake() {
  if (!source) {
    if (auto* a = GetComponent<SkeletonAnimation>()) source = a;
  }
}

bool SkeletonRenderer::WorldBounds(Rect& out) const {
  SkeletonAnimation* a = source.get();
  if (!a || !a->valid() || color.a <= 0) return false;
  const Skeleton& s = a->skeleton();
  const auto& bones = s.bones();
  if (bones.empty()) return false;
  // Bone ends and origins, grown by a margin for the flesh around them.
  std::vector<Vec2> points;
  points.reserve(bones.size() * 2);
  for (size_t i = 0; i < bones.size(); ++i) {
    const Affine2& w = bones[i].world;
    points.push_back({w.tx, w.ty});
    points.push_back(w.Point({s.data().bones[i].length, 0}));
  }
  if (!BoundsOf(drawMatrix(), points.data(), points.size(), out)) return false;
  const float margin = 0.6f * std::max(std::abs(transform().lossyScale().x), std::abs(transform().lossyScale().y));
  out = {out.x - margin, out.y - margin, out.width + 2 * margin, out.height + 2 * margin};
  return true;
}

void SkeletonRenderer::Draw(render::Renderer& renderer, const Affine2& worldToPixels) {
  SkeletonAnimation* a = source.get();
  if (!a || !a->valid() || color.a <= 0) return;
  const Skeleton& s = a->skeleton();
  Affine2 toPixels = worldToPixels * drawMatrix();
  Color tint = s.color * color;
  vertices_.clear();
  indices_.clear();
  const auto& slots = s.slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    const Skeleton::Slot& slot = slots[i];
    if (!slot.attachment || slot.color.a <= 0) continue;
    Affine2 m = toPixels * s.bones()[static_cast<size_t>(s.data().slots[i].bone)].world;
    Color slotTint = slot.color * tint;
    for (const Polygon& p : slot.attachment->polygons) {
      int base = static_cast<int>(vertices_.size());
      Color c = p.color * slotTint;
      for (Vec2 v : p.points) vertices_.push_back({m.Point(v), c, {}});
      for (int t : p.triangles) indices_.push_back(base + t);
    }
  }
  if (!indices_.empty()) renderer.DrawGeometry(nullptr, vertices_, indices_);
}

}  // namespace engine::anim
