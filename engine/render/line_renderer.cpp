#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::render {

void LineRenderer::positionCount(int count) {
  count = std::max(0, count);
  Vec2 fill = points_.empty() ? Vec2{} : points_.back();
  points_.resize(static_cast<size_t>(count), fill);
  PointsChanged();
}

void LineRenderer::SetPosition(int index, Vec2 position) {
  if (index < 0 || index >= positionCount()) {
    LogWarning("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range");
    return;
  }
  points_[static_cast<size_t>(index)] = position;
  PointsChanged();
}

Vec2 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec2> positions) {
  points_.assign(positions.begin(), positions.end());
  PointsChanged();
}

Affine2 LineRenderer::toWorld() const { return useWorldSpace ? Affine2{} : drawMatrix(); }

bool LineRenderer::WorldBounds(Rect& out) const {
  if (points_.size() < 2) return false;
  if (!KeptBoundsOf(points_.data(), points_.size(), useWorldSpace, out)) return false;
  float w = std::max(startWidth, endWidth) * std::fabs(widthMultiplier);
  // A mitre can reach past the points by up to twice the half width.
  out = {out.x - w, out.y - w, out.width + 2 * w, out.height + 2 * w};
  return true;
}

void LineRenderer::Draw(Renderer& renderer, const Affine2& worldToPixels) {
  const size_t n = points_.size();
  if (n < 2) return;
  Affine2 toW = toWorld();
  std::vector<Vec2> pts;
  pts.reserve(n + 1);
  for (Vec2 p : points_) {
    Vec2 w = toW.Point(p);
    if (pts.empty() || (w - pts.back()).sqrMagnitude() > 1e-12f) pts.push_back(w);
  }
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  if (pts.size() < 2) return;
  std::vector<float> along(pts.size(), 0);
  for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
  float total = along.back() > 0 ? along.back() : 1;
  Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
  vertices_.clear();
  indices_.clear();
  const bool closed = loop && pts.size() > 3;
  for (size_t i = 0; i < pts.size(); ++i) {
    float t = along[i] / total;
    float half = Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier / 2;
    Vec2 in =
        i > 0 ? (pts[i] - pts[i - 1]).normalized() : (closed ? (pts[0] - pts[pts.size() - 2]).normalized() : Vec2{});
    Vec2 out = i + 1 < pts.size() ? (pts[i + 1] - pts[i]).normalized() : (closed ? (pts[1] - pts[0]).normalized() : in);
    if (in == Vec2{}) in = out;
    Vec2 nIn{-in.y, in.x}, nOut{-out.y, out.x};
    Vec2 miter = (nIn + nOut).normalized();
    if (miter == Vec2{}) miter = nOut;
    // Sharp corners would throw the mitre far out; cap it at twice the half width.
    float len = half / std::max(0.5f, Vec2::Dot(miter, nOut));
    Vec2 off = miter * len;
    Color c = Color::Lerp(startColor, endColor, t);
    float u = uv.x + t * uv.width;
    vertices_.push_back({worldToPixels.Point(pts[i] + off), c, {u, uv.y}});
    vertices_.push_back({worldToPixels.Point(pts[i] - off), c, {u, uv.yMax()}});
  }
  // Each piece's two triangles go in separate runs: SDL's software renderer
  // turns a pair of consecutive triangles that make an upright rectangle into a
  // copy of whole texels, and a piece of a long strip spans less than one, which
  // it then draws untextured.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 1; i < pts.size(); ++i) {
      int a = static_cast<int>(2 * (i - 1));
      if (pass == 0) {
        indices_.insert(indices_.end(), {a, a + 1, a + 3});
      } else {
        indices_.insert(indices_.end(), {a, a + 3, a + 2});
      }
    }
  }
  renderer.DrawGeometry(sprite ? sprite->texture.get() : nullptr, vertices_, indices_);
}

}  // namespace engine::render
