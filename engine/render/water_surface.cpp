/*
 * Simulates a water surface as a row of springs and draws it through the object's ShapeRenderer.
 * Rebuild sizes the four column arrays together, SetBed then shapes the bottom, Ripple changes
 * only speeds, and Step turns those speeds into heights. `meshDirty_` links these to UpdateMesh,
 * which rewrites the mesh from heights and bed.
 */
#include "engine/render/water_surface.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"

namespace engine::render {

// A surface set up before its object first woke keeps its columns and bed.
void WaterSurface2D::Awake() {
  if (heights_.empty()) Rebuild();
}

void WaterSurface2D::Rebuild() {
  // One column more than there are gaps: width 10 at 4 per unit gives 41 columns, 0.25 apart. At
  // least two are kept, because columnX divides by n - 1.
  int n = std::max(2, static_cast<int>(std::lround(width * columnsPerUnit)) + 1);
  heights_.assign(n, 0);
  speeds_.assign(n, 0);
  accel_.assign(n, 0);
  // This drops any earlier bed, so SetBed has to be called after Rebuild.
  bed_.assign(n, -depth);
  meshDirty_ = true;
  UpdateMesh();
}

void WaterSurface2D::SetBed(const std::function<float(float worldX)>& groundY) {
  for (int i = 0; i < columnCount(); ++i) {
    Vec2 world = transform().TransformPoint({columnX(i), 0});
    float ground = groundY(world.x) - transform().position().y;
    // The bed is kept as a local height between -depth and 0, where 0 marks a bank. With the
    // surface at y -1, ground at 0.5 gives 1.5 and is held at 0, while ground at -2 gives -1. A
    // height that is not finite means no ground, hence the full depth.
    bed_[i] = std::clamp(std::isfinite(ground) ? ground : -depth, -depth, 0.f);
  }
  meshDirty_ = true;
  UpdateMesh();
}

float WaterSurface2D::columnX(int i) const {
  int n = columnCount();
  return -width / 2 + width * static_cast<float>(i) / static_cast<float>(n - 1);
}

int WaterSurface2D::ColumnAt(Vec2 worldPoint) const {
  int n = columnCount();
  if (n < 2) return -1;
  float x = transform().InverseTransformPoint(worldPoint).x;
  // a point on an end, after a round trip through world space, still counts
  float half = width / 2 + 1e-4f * std::max(1.f, width);
  if (!std::isfinite(x) || x < -half || x > half) return -1;
  float t = (x + width / 2) / width;
  // The nearest column wins; the clamp is for points let in by the tolerance just past an end.
  return std::clamp(static_cast<int>(std::lround(t * static_cast<float>(n - 1))), 0, n - 1);
}

float WaterSurface2D::MaxHeight() const {
  float m = 0;
  for (float h : heights_) m = std::max(m, std::abs(h));
  return m;
}

bool WaterSurface2D::Ripple(Vec2 worldPoint, float disturbance, bool pullDown, bool playSound, bool playParticles,
                            float smoothing) {
  int centre = ColumnAt(worldPoint);
  if (centre < 0) return false;
  float push = (pullDown ? -1.f : 1.f) * disturbance * rippleSpeed;
  float falloff = std::clamp(std::isfinite(smoothing) ? smoothing : 0.f, 0.f, 1.f);
  float weight = 1;
  for (int k = 0; k <= rippleReach; ++k, weight *= falloff) {
    if (weight <= 0) break;
    if (centre - k >= 0) speeds_[centre - k] += push * weight;
    // The centre was already pushed on the left side, so k = 0 is skipped here. With a falloff of
    // 0.5 the weights run 1, 0.5, 0.25 outwards, and columns past an end are left out.
    if (k > 0 && centre + k < columnCount()) speeds_[centre + k] += push * weight;
  }
  // The splash starts at the present surface height, since the push shows only after the next
  // Step.
  Vec2 top = transform().TransformPoint({columnX(centre), heights_[centre]});
  if (playParticles && splashParticles) {
    splashParticles->transform().position(top);
    splashParticles->Emit(splashCount);
  }
  if (playSound && splashSource && splashClip) splashSource->PlayOneShot(splashClip);
  return true;
}

void WaterSurface2D::Step(float dt) {
  int n = columnCount();
  if (n < 2 || dt <= 0) return;
  for (int i = 0; i < n; ++i) {
    // An end column stands in for its own missing neighbour, so nothing pulls it from outside the
    // surface.
    float left = heights_[std::max(0, i - 1)];
    float right = heights_[std::min(n - 1, i + 1)];
    accel_[i] = -stiffness * heights_[i] - damping * speeds_[i] + coupling * (left + right - 2 * heights_[i]);
  }
  // Heights change only after every acceleration is known; in a single loop each column would see
  // its left neighbour already moved. Using the new speed for the height keeps the springs
  // steadier than using the old one.
  for (int i = 0; i < n; ++i) {
    speeds_[i] += accel_[i] * dt;
    heights_[i] += speeds_[i] * dt;
  }
  ++steps_;
  meshDirty_ = true;
  UpdateMesh();
}

void WaterSurface2D::FixedUpdate() { Step(time().fixedDeltaTime); }

// Four corners per column: the top and bottom of the body, and the lower rim
// of the bright edge just under the top.
void WaterSurface2D::UpdateMesh() {
  if (!meshDirty_) return;
  ShapeRenderer* shape = gameObject().GetComponent<ShapeRenderer>();
  // The flag stays set without a ShapeRenderer, so the mesh is filled by the first UpdateMesh call
  // that finds one.
  if (!shape) return;
  meshDirty_ = false;
  int n = columnCount();
  shape->EditMesh([&](Mesh& m) {
    m.positions.resize(static_cast<size_t>(n) * 3);
    m.colors.resize(m.positions.size());
    m.uvs.clear();
    m.indices.clear();
    m.indices.reserve(static_cast<size_t>(n - 1) * 12);
    for (int i = 0; i < n; ++i) {
      float x = columnX(i), bed = bed_[i];
      // a bank above the surface hides the column
      float h = bed >= 0 ? bed : std::max(heights_[i], bed);
      // In shallow water the bright edge is cut off at the bed rather than drawn below it.
      float rim = std::max(h - edgeWidth, bed);
      m.positions[3 * i] = {x, h};
      m.positions[3 * i + 1] = {x, rim};
      m.positions[3 * i + 2] = {x, bed};
      m.colors[3 * i] = edge;
      m.colors[3 * i + 1] = fill;
      m.colors[3 * i + 2] = deep;
    }
    for (int i = 0; i + 1 < n; ++i) {
      int a = 3 * i, b = 3 * (i + 1);
      // the edge strip, then the body under it
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
      m.indices.insert(m.indices.end(), {a + 1, b + 1, a + 2, a + 2, b + 1, b + 2});
    }
  });
}

}  // namespace engine::render
