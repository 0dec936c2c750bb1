/*
 * Gives world renderers their sorting layers, visibility messages, drawing matrix and bounds, and
 * computes the correction that draws a moving body between two poses. A renderer finds the
 * InterpolatedPose above it, and drawMatrix puts that pose's correction in front of the object's
 * own matrix. Lookups, bounds and corrections are kept beside the version numbers they were made
 * from and redone when one differs. Code that changes the points must therefore raise
 * `pointsVersion_`, or old bounds stay in use.
 */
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

// The list is built on first use, so it exists even when other static initialisers ask for it.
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
    // "Default" has to be in the list because layer values are counted from it. Left out, it goes
    // to the very back, and the other layers get 1, 2 and so on.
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
  // Layers behind "Default" come out negative: with Back, Default, Front the values are -1, 0 and
  // 1. An unknown name gets 0 above and so sorts with "Default".
  return static_cast<int>(it - n.begin()) - DefaultIndex();
}

std::string SortingLayers::NameOf(int value) {
  int i = value + DefaultIndex();
  auto& n = LayerNames();
  // Values kept from before another Define may fall outside the new list, and give an empty name.
  return i >= 0 && i < static_cast<int>(n.size()) ? n[static_cast<size_t>(i)] : std::string();
}

void WorldRenderer::OnEnable() { RenderSystem::Get().AddWorldRenderer(*this); }

void WorldRenderer::OnDisable() {
  // The render system is reached through the current engine, so with none left there is nothing to
  // sign off from.
  if (!Engine::HasCurrent()) return;
  RenderSystem::Get().RemoveWorldRenderer(*this);
  // A renderer switched off is seen by no camera; a dying object hears nothing more.
  if (visible_ && !gameObject().isDestroying()) SetVisible(false);
  // A dying object skips SetVisible, so the flag is cleared here without any callback.
  visible_ = false;
}

void WorldRenderer::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Set before the callbacks run, so one that asks for the same state again returns at once
  // instead of looping.
  visible_ = visible;
  // Callbacks may add or remove components, so walk a copy.
  std::vector<Component*> targets;
  for (auto& c : gameObject().components()) targets.push_back(c.get());
  for (Component* c : targets) {
    // An earlier callback in this walk may have destroyed this component.
    if (c->isDestroyed()) continue;
    if (visible) {
      detail::SafeCall(c->name(), "OnBecameVisible", [&] { c->OnBecameVisible(); });
    } else {
      detail::SafeCall(c->name(), "OnBecameInvisible", [&] { c->OnBecameInvisible(); });
    }
  }
}

const InterpolatedPose* WorldRenderer::InterpolatingPose() const {
  if (!Engine::HasCurrent()) return nullptr;
  auto& rs = RenderSystem::Get();
  if (!rs.hasInterpolation()) return nullptr;
  // The search up the parents is repeated only when the hierarchy or the set of poses has changed;
  // a result of none is kept as well.
  if (poseHierarchy_ != Transform::hierarchyVersion() || posePoses_ != InterpolatedPose::generation()) {
    pose_ = gameObject().GetComponentInParent<InterpolatedPose>();
    poseHierarchy_ = Transform::hierarchyVersion();
    posePoses_ = InterpolatedPose::generation();
  }
  const InterpolatedPose* pose = pose_.get();
  // These switches can change without touching either counter, so they are read on every call.
  return pose && pose->interpolate && pose->enabled() && pose->hasPrevious ? pose : nullptr;
}

Affine2 WorldRenderer::drawMatrix() const {
  Affine2 m = transform().localToWorldMatrix();
  if (const InterpolatedPose* pose = InterpolatingPose()) {
    // The correction works in world space, so it is multiplied on the left and applies after the
    // object's own matrix.
    return pose->Correction(RenderSystem::Get().interpolationAlpha()) * m;
  }
  return m;
}

bool WorldRenderer::KeptBoundsOf(const Vec2* points, size_t count, bool worldSpace, Rect& out) const {
  // The box of the points themselves, kept while they stay.
  if (!localValid_ || localPoints_ != pointsVersion_) {
    localHas_ = BoundsOf(Affine2{}, points, count, localBox_);
    localPoints_ = pointsVersion_;
    localValid_ = true;
  }
  if (!localHas_) return false;
  if (worldSpace) {
    // Points already in world space are not placed by the transform, so neither it nor a pose
    // moves their box.
    out = localBox_;
    return true;
  }
  const bool interpolating = InterpolatingPose() != nullptr;
  const Affine2 m = interpolating ? drawMatrix() : transform().localToWorldMatrix();
  // With `b` and `c` at 0, x and y do not mix, so two opposite corners are enough. A negative
  // scale swaps them, which the minimum and maximum in BoundsOf put right.
  if (m.b == 0 && m.c == 0) {
    // Moved and scaled but not turned: the box's corners are the points' box.
    const Vec2 box[2] = {{localBox_.x, localBox_.y}, {localBox_.xMax(), localBox_.yMax()}};
    return BoundsOf(m, box, 2, out);
  }
  // The box moves with the interpolation from frame to frame, so keeping it would gain little.
  if (interpolating) return BoundsOf(m, points, count, out);
  // Turned: from every point, kept while the transform stays.
  const uint64_t placed = transform().version();
  if (!keptValid_ || keptTransform_ != placed || keptPoints_ != pointsVersion_) {
    // Turning the local box instead would give too large a result: a diamond with corners 1 from
    // its centre, turned by 45 degrees, is 1.41 wide, but its turned box is 2.83 wide.
    BoundsOf(m, points, count, keptBounds_);
    keptTransform_ = placed;
    keptPoints_ = pointsVersion_;
    keptValid_ = true;
  }
  out = keptBounds_;
  return true;
}

bool WorldRenderer::BoundsOf(const Affine2& m, const Vec2* points, size_t count, Rect& out) {
  // With no points `out` is left as it was, so callers must look at the result first.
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
  // Every renderer of the body asks each frame: the answer is kept while nothing it depends on changes.
  const uint64_t placed = transform().version();
  if (kept_.valid && kept_.alpha == alpha && kept_.placed == placed && kept_.previousPosition == previousPosition &&
      kept_.previousRotation == previousRotation) {
    return kept_.correction;
  }
  Vec2 cur = transform().position();
  float curRot = transform().rotation();
  // From x 0 to x 10 at alpha 0.25 the body is drawn at 2.5; without a turn the correction is then
  // a shift of -7.5. At alpha 1 the position is the current one.
  Vec2 pos = previousPosition + (cur - previousPosition) * std::clamp(alpha, 0.f, 1.f);
  float rot = Mathf::LerpAngle(previousRotation, curRot, alpha);
  // The pose at `pos, rot` times the inverse of the pose at `cur, curRot`: a
  // turn by their difference about `cur`, then the move to `pos`.
  float turn = (rot - curRot) * Mathf::Deg2Rad;
  float cs = std::cos(turn), sn = std::sin(turn);
  // The last two numbers are `pos` minus the turned `cur`, which makes the current position land
  // exactly on `pos`.
  Affine2 correction{cs, sn, -sn, cs, pos.x - (cs * cur.x - sn * cur.y), pos.y - (sn * cur.x + cs * cur.y)};
  kept_ = {true, alpha, placed, previousPosition, previousRotation, correction};
  return kept_.correction;
}

const InterpolatedPose* InterpolatedPose::Of(const Transform& t) {
  // This looks the pose up afresh on each call; WorldRenderer::InterpolatingPose keeps its result
  // for use in every frame.
  if (!Engine::HasCurrent() || !RenderSystem::Get().hasInterpolation()) return nullptr;
  const auto* pose = t.gameObject().GetComponentInParent<InterpolatedPose>();
  return pose && pose->interpolate && pose->enabled() && pose->hasPrevious ? pose : nullptr;
}

Vec2 InterpolatedPose::DrawnPosition(const Transform& t) {
  const InterpolatedPose* pose = Of(t);
  return pose ? pose->Correction(RenderSystem::Get().interpolationAlpha()).Point(t.position()) : t.position();
}

// A new pose makes renderers search again, including those that had found none.
void InterpolatedPose::Awake() { ++generation_; }

void InterpolatedPose::OnEnable() {
  hasPrevious = false;  // back from a pool: no glide from where it was
  RenderSystem::Get().CountInterpolation(+1);
}

void InterpolatedPose::OnDisable() {
  if (Engine::HasCurrent()) RenderSystem::Get().CountInterpolation(-1);
}

// Makes renderers drop the pose they had kept and look for another.
void InterpolatedPose::OnDestroy() { ++generation_; }

}  // namespace engine::render
