/*
 * Cuts a polygon into triangles by ear clipping and measures outlines by signed area and bounding
 * box. Triangulate uses the sign of the area to walk the outline counter-clockwise, then removes
 * one corner at a time from a list of indices until three are left. The input points are not
 * changed.
 */
#include "engine/render/triangulate.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Twice the signed area of the triangle o, a, b: positive for a counter-clockwise turn, 0 when the
// three lie on a line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Points on an edge count as inside, so touching outlines are not cut through.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float SignedArea2(std::span<const Vec2> p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

Rect PointBounds(std::span<const Vec2> points) {
  if (points.empty()) return {};
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (Vec2 p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<int> Triangulate(std::span<const Vec2> outline) {
  std::vector<int> out;
  const int n = static_cast<int>(outline.size());
  if (n < 3) return out;
  std::vector<int> idx;
  idx.reserve(static_cast<size_t>(n));
  bool ccw = SignedArea2(outline) >= 0;
  // Clockwise input is walked backwards, so a positive turn marks a convex corner below; four
  // clockwise points give 3, 2, 1, 0.
  for (int i = 0; i < n; ++i) idx.push_back(ccw ? i : n - 1 - i);
  out.reserve(static_cast<size_t>(n - 2) * 3);

  size_t i = 0, misses = 0;
  while (idx.size() > 3) {
    const size_t m = idx.size();
    int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
    Vec2 a = outline[static_cast<size_t>(ia)], b = outline[static_cast<size_t>(ib)],
         c = outline[static_cast<size_t>(ic)];
    float turn = Cross(a, b, c);
    bool degenerate = std::fabs(turn) < 1e-12f;  // a straight run, a spike or a repeated point
    bool ear = !degenerate && turn > 0;
    for (size_t k = 0; ear && k < m; ++k) {
      int ik = idx[k];
      if (ik == ia || ik == ib || ik == ic) continue;
      Vec2 p = outline[static_cast<size_t>(ik)];
      // Edges count as inside, so without this a second point at a corner's own place would block
      // the ear.
      if (p == a || p == b || p == c) continue;
      if (InTriangle(p, a, b, c)) ear = false;
    }
    // A crossing outline may have no ear left: then the corner is cut anyway.
    if (degenerate || ear || misses >= m) {
      if (!degenerate) out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      // After the cut `i` already names the next corner, except when the last one was removed.
      if (i >= idx.size()) i = 0;
      misses = 0;
    } else {
      i = (i + 1) % m;
      // A cut shortens the list and a full round of misses forces a cut, so the loop ends for
      // crossing outlines too.
      ++misses;
    }
  }
  if (idx.size() == 3) {
    Vec2 a = outline[static_cast<size_t>(idx[0])], b = outline[static_cast<size_t>(idx[1])],
         c = outline[static_cast<size_t>(idx[2])];
    if (std::fabs(Cross(a, b, c)) >= 1e-12f) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  }
  return out;
}

}  // namespace engine::render
