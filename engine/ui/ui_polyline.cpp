/*
 * Turns a list of points into a thick line: a quad for each segment and a disc on each point. Draw
 * builds the mesh in the element's space, maps it to screen pixels and sends it untextured in one
 * colour.
 */
#include "engine/ui/ui_polyline.h"

#include <cmath>
#include <numbers>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"

namespace engine::ui {
namespace {

// Scratch buffers shared by the lines drawn on a thread; each Draw clears and refills them before
// use.
thread_local std::vector<Vec2> t_local;
thread_local std::vector<render::Vertex> t_vertices;
thread_local std::vector<int> t_indices;

}  // namespace

void UiPolyline::SetPoints(std::span<const Vec2> pts) {
  points.assign(pts.begin(), pts.end());
  // Later changes to points or lineThickness leave this value as it was.
  resolution = lineThickness > 0 ? Length() / lineThickness : 0;
}

float UiPolyline::Length() const {
  float sum = 0;
  for (size_t i = 1; i < points.size(); ++i) sum += (points[i] - points[i - 1]).magnitude();
  return sum;
}

void UiPolyline::BuildMesh(std::vector<Vec2>& vertices, std::vector<int>& indices) const {
  vertices.clear();
  indices.clear();
  if (lineThickness <= 0 || points.empty()) return;
  const float half = lineThickness / 2;
  for (size_t i = 1; i < points.size(); ++i) {
    Vec2 a = points[i - 1], b = points[i], d = b - a;
    const float len = d.magnitude();
    // A repeated point has no direction, and its length would be a zero divisor below.
    if (len <= 0) continue;
    // Unit normal times half the width: for d = (30, 40) and thickness 10 it is (-4, 3).
    Vec2 n{-d.y / len * half, d.x / len * half};
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a + n, b + n, b - n, a - n});
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
  // A disc on every point rounds the joints and the ends, and hides the
  // wedge-shaped gaps between segments that meet at an angle.
  const int steps = std::max(3, jointSegments) * 2;
  for (Vec2 p : points) {
    const int centre = static_cast<int>(vertices.size());
    vertices.push_back(p);
    for (int k = 0; k < steps; ++k) {
      const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(steps);
      vertices.push_back(p + Vec2{std::cos(a) * half, std::sin(a) * half});
    }
    for (int k = 0; k < steps; ++k) {
      // The modulo joins the last rim vertex to the first; 8 joint segments give 16 triangles.
      indices.insert(indices.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % steps});
    }
  }
}

void UiPolyline::Draw(UiDrawContext& ctx) {
  Color c = DrawColor(ctx);
  if (c.a <= 0) return;
  BuildMesh(t_local, t_indices);
  if (t_indices.empty()) return;
  const Affine2 m = rectTransform().localToScreen();
  t_vertices.clear();
  for (Vec2 p : t_local) t_vertices.push_back({m.Point(p), c, {0, 0}});
  ctx.Draw(nullptr, t_vertices, t_indices);
}

}  // namespace engine::ui
