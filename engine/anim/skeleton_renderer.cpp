/*
 * Works out a figure's box and draws its slots as one mesh, both from the pose a SkeletonAnimation
 * holds at that moment; nothing here advances the pose. WorldBounds and Draw turn away the same
 * figures (no source, not valid, fully transparent) and place the rest with the same draw matrix,
 * so a change to either test or placement belongs in both.
 */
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

// On false, `out` is left as it was, so callers must check the result first.
bool SkeletonRenderer::WorldBounds(Rect& out) const {
  SkeletonAnimation* a = source.get();
  if (!a || !a->valid() || color.a <= 0) return false;
  const Skeleton& s = a->skeleton();
  const auto& bones = s.bones();
  if (bones.empty()) return false;
  // Bone ends and origins, grown by a margin for the flesh around them. Taken
  // twice a frame for every rig on the stage, so without a list of points.
  const Affine2 m = drawMatrix();
  const auto& data = s.data().bones;
  // The box starts at the first bone's origin rather than at zero, which would stretch it to the
  // world's origin. The loop therefore skips that origin for bone 0.
  Vec2 p = m.Point({bones[0].world.tx, bones[0].world.ty});
  float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
  auto grow = [&](Vec2 local) {
    Vec2 q = m.Point(local);
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  };
  for (size_t i = 0; i < bones.size(); ++i) {
    const Affine2& w = bones[i].world;
    if (i > 0) grow({w.tx, w.ty});
    // A bone lies along its own x axis, so its far end is (length, 0) before the world transform.
    grow(w.Point({data[i].length, 0}));
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  // Absolute values, because a mirrored figure has a negative scale and the margin must still grow
  // the box. At scale (-2, 1) the margin is 1.2, making the box 2.4 wider and 2.4 taller.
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
    // Slot i of the skeleton and slot i of its data describe the same slot; the data names the
    // bone that carries it.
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
