#include "engine/render/world_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/safe_call.h"
#include "engine/core/static_resets.h"
#include "engine/render/interpolated_pose.h"
#include "engine/render/render_system.h"

namespace engine::render {
namespace {

std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names{"Default"};
  return names;
}

[[maybe_unused]] const int kLayerNamesReset = StaticResets::Add([] { LayerNames() = {"Default"}; });

int DefaultIndex() {
  auto& n = LayerNames();
  return static_cast<int>(std::find(n.begin(), n.end(), "Default") - n.begin());
}

}  // namespace

void SortingLayers::Define(std::vector<std::string> backToFront) {
  if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end()) {
    backToFront.insert(backToFront.begin(), "Default");
  }
  LayerNames() = std::move(backToFront);
}

int SortingLayers::ValueOf(std::string_view name) {
  auto& n = LayerNames();
  auto it = std::find(n.begin(), n.end(), name);
  if (it == n.end()) {
    LogWarning("Unknown sorting layer '" + std::string(name) + "'");
    return 0;
  }
  return static_cast<int>(it - n.begin()) - DefaultIndex();
}

std::string SortingLayers::NameOf(int value) {
  int i = value + DefaultIndex();
  auto& n = LayerNames();
  return i >= 0 && i < static_cast<int>(n.size()) ? n[static_cast<size_t>(i)] : std::string();
}

void WorldRenderer::OnEnable() { RenderSystem::Get().AddWorldRenderer(*this); }

void WorldRenderer::OnDisable() {
  if (!Engine::HasCurrent()) return;
  RenderSystem::Get().RemoveWorldRenderer(*this);
  // A renderer switched off is seen by no camera; a dying object hears nothing more.
  if (visible_ && !gameObject().isDestroying()) SetVisible(false);
  visible_ = false;
}

void WorldRenderer::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Callbacks may add or remove components, so walk a copy.
  std::vector<Component*> targets;
  for (auto& c : gameObject().components()) targets.push_back(c.get());
  for (Component* c : targets) {
    if (c->isDestroyed()) continue;
    if (visible) {
      detail::SafeCall(c->name(), "OnBecameVisible", [&] { c->OnBecameVisible(); });
    } else {
      detail::SafeCall(c->name(), "OnBecameInvisible", [&] { c->OnBecameInvisible(); });
    }
  }
}

Affine2 WorldRenderer::drawMatrix() const {
  Affine2 m = transform().localToWorldMatrix();
  if (const InterpolatedPose* pose = InterpolatedPose::Of(transform())) {
    return pose->Correction(RenderSystem::Get().interpolationAlpha()) * m;
  }
  return m;
}

bool WorldRenderer::BoundsOf(const Affine2& m, const Vec2* points, size_t count, Rect& out) {
  if (count == 0) return false;
  Vec2 p = m.Point(points[0]);
  float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
  for (size_t i = 1; i < count; ++i) {
    p = m.Point(points[i]);
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

Affine2 InterpolatedPose::Correction(float alpha) const {
  Vec2 cur = transform().position();
  float curRot = transform().rotation();
  Vec2 pos = previousPosition + (cur - previousPosition) * std::clamp(alpha, 0.f, 1.f);
  float rot = Mathf::LerpAngle(previousRotation, curRot, alpha);
  Affine2 target = Affine2::TRS(pos, rot, {1, 1});
  Affine2 current = Affine2::TRS(cur, curRot, {1, 1});
  return target * current.Inverse();
}

const InterpolatedPose* InterpolatedPose::Of(const Transform& t) {
  if (!Engine::HasCurrent() || !RenderSystem::Get().hasInterpolation()) return nullptr;
  const auto* pose = t.gameObject().GetComponentInParent<InterpolatedPose>();
  return pose && pose->interpolate && pose->enabled() && pose->hasPrevious ? pose : nullptr;
}

Vec2 InterpolatedPose::DrawnPosition(const Transform& t) {
  const InterpolatedPose* pose = Of(t);
  return pose ? pose->Correction(RenderSystem::Get().interpolationAlpha()).Point(t.position()) : t.position();
}

void InterpolatedPose::OnEnable() {
  hasPrevious = false;  // back from a pool: no glide from where it was
  RenderSystem::Get().CountInterpolation(+1);
}

void InterpolatedPose::OnDisable() {
  if (Engine::HasCurrent()) RenderSystem::Get().CountInterpolation(-1);
}

}  // namespace engine::render
