/*
 * Cuts an outline into convex counter-clockwise pieces. The outline is first cleaned of repeated
 * and flat corners and given one winding, which the later cross-product tests depend on. A convex
 * result is returned whole or split into a fan; anything else is cut into triangles by ear
 * clipping, and neighbours are then merged while they stay convex and within the corner limit.
 */
#include "engine/physics/polygon_decompose.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

constexpr float kWeld = 0.005f;

// Twice the signed area of the triangle o, a, b: positive when the path turns left, zero when the
// three lie on a line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

std::vector<Vec2> Clean(const std::vector<Vec2>& in) {
  std::vector<Vec2> p;
  for (Vec2 v : in) {
    if (p.empty() || Vec2::Distance(p.back(), v) >= kWeld) p.push_back(v);
  }
  while (p.size() > 1 && Vec2::Distance(p.back(), p.front()) < kWeld) p.pop_back();
  // Drop collinear corners until none is left.
  bool changed = true;
  // Removing a corner gives its neighbours a new angle, and the loop steps past the one that
  // slides into its index, so passes repeat until one removes nothing.
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
      if (std::fabs(Cross(a, b, c)) < 1e-6f * std::max(1.f, Vec2::Distance(a, c))) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
      }
    }
  }
  if (p.size() >= 3 && SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  return p;
}

bool IsConvex(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
  }
  return true;
}

// Points on the border count as inside, so an ear touched by another corner is refused.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

std::vector<std::vector<Vec2>> EarClip(std::vector<Vec2> p) {
  std::vector<std::vector<Vec2>> tris;
  size_t guard = p.size() * p.size() + 8;
  while (p.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < p.size(); ++i) {
      size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
      Vec2 a = p[ia], b = p[i], c = p[ic];
      if (Cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t j = 0; j < p.size() && empty; ++j) {
        if (j != ia && j != i && j != ic && InTriangle(p[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      tris.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: keep what was clipped
  }
  if (p.size() == 3 && Cross(p[0], p[1], p[2]) > 0) tris.push_back(p);
  return tris;
}

// Joins two convex pieces that share the edge (u, v) when the result stays convex and small.
bool TryMerge(std::vector<Vec2>& x, const std::vector<Vec2>& y, int maxCorners) {
  for (size_t i = 0; i < x.size(); ++i) {
    Vec2 u = x[i], v = x[(i + 1) % x.size()];
    for (size_t j = 0; j < y.size(); ++j) {
      // Both pieces are counter-clockwise, so a shared edge runs the opposite way in the other
      // piece.
      if (!(y[j] == v && y[(j + 1) % y.size()] == u)) continue;
      std::vector<Vec2> m;
      for (size_t k = 0; k <= i; ++k) m.push_back(x[k]);
      // Starts at 2 because y's first two corners from j are v and u, which x supplies. Two
      // triangles thus give 3 + 3 - 2 = 4 corners.
      for (size_t k = 2; k < y.size(); ++k) m.push_back(y[(j + k) % y.size()]);
      for (size_t k = i + 1; k < x.size(); ++k) m.push_back(x[k]);
      if (static_cast<int>(m.size()) > maxCorners || !IsConvex(m)) return false;
      x = std::move(m);
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxCorners) {
  maxCorners = std::max(maxCorners, 3);
  std::vector<Vec2> p = Clean(outline);
  if (p.size() < 3) return {};
  if (IsConvex(p)) {
    if (static_cast<int>(p.size()) <= maxCorners) return {p};
    // A fan of pieces that share the first corner.
    std::vector<std::vector<Vec2>> fan;
    // Each piece repeats the first corner and the last one of the piece before. Ten corners with a
    // limit of 8 give 0 to 7, then 0, 7, 8, 9.
    for (size_t i = 1; i + 1 < p.size(); i += static_cast<size_t>(maxCorners - 2)) {
      std::vector<Vec2> piece{p[0]};
      for (size_t k = i; k < p.size() && piece.size() < static_cast<size_t>(maxCorners); ++k) piece.push_back(p[k]);
      fan.push_back(std::move(piece));
    }
    return fan;
  }
  std::vector<std::vector<Vec2>> pieces = EarClip(p);
  bool merged = true;
  while (merged) {
    merged = false;
    // The search restarts after each merge, since a grown piece may now fit one it was already
    // compared with.
    for (size_t i = 0; i < pieces.size() && !merged; ++i) {
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        if (TryMerge(pieces[i], pieces[j], maxCorners)) {
          pieces.erase(pieces.begin() + static_cast<long>(j));
          merged = true;
        }
      }
    }
  }
  return pieces;
}

}  // namespace engine::physics
