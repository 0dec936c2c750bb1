/*
 * Builds a triangle mesh in local space and submits it, transformed to output pixels, as one
 * DrawGeometry call. The polygon methods work out a colour and a texture coordinate for each
 * corner, then AddOutline triangulates and appends them to what is already there. Every change to
 * the mesh must be followed by PointsChanged, since WorldBounds asks the base class for bounds of
 * these points.
 */
#include "engine/render/shape_renderer.h"

#include <algorithm>

#include "engine/render/triangulate.h"

namespace engine::render {

void ShapeRenderer::AddOutline(std::span<const Vec2> outline, const std::vector<Color>& colors,
                               const std::vector<Vec2>& uvs) {
  std::vector<int> tris = Triangulate(outline);
  // An outline that yields no triangles leaves the mesh untouched.
  if (tris.empty()) return;
  // Keep the per-corner arrays in step for meshes that had none.
  mesh_.colors.resize(mesh_.positions.size(), Color::white());
  mesh_.uvs.resize(mesh_.positions.size());
  // Taken before the new corners are appended, because Triangulate numbers them from 0: with 5
  // positions already present, its index 2 becomes 7.
  int base = static_cast<int>(mesh_.positions.size());
  mesh_.positions.insert(mesh_.positions.end(), outline.begin(), outline.end());
  mesh_.colors.insert(mesh_.colors.end(), colors.begin(), colors.end());
  mesh_.uvs.insert(mesh_.uvs.end(), uvs.begin(), uvs.end());
  for (int i : tris) mesh_.indices.push_back(base + i);
  PointsChanged();
}

void ShapeRenderer::AddPolygon(std::span<const Vec2> outline, Color fill) {
  AddOutline(outline, std::vector<Color>(outline.size(), fill), std::vector<Vec2>(outline.size()));
}

void ShapeRenderer::AddPolygonGradient(std::span<const Vec2> outline, Color top, Color bottom) {
  if (outline.empty()) return;
  auto [lo, hi] = std::minmax_element(outline.begin(), outline.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
  float y0 = lo->y, y1 = hi->y;
  std::vector<Color> colors;
  // With y from 2 to 6, a corner at y = 3 gets 0.25, a quarter of the way from bottom to top. A
  // flat outline takes the top colour, avoiding a division by zero.
  for (Vec2 p : outline) colors.push_back(Color::Lerp(bottom, top, y1 > y0 ? (p.y - y0) / (y1 - y0) : 1.f));
  AddOutline(outline, colors, std::vector<Vec2>(outline.size()));
}

void ShapeRenderer::AddTexturedPolygon(std::span<const Vec2> outline, Rect uvRect, Color tint) {
  if (outline.empty()) return;
  Rect box = PointBounds(outline);
  float x0 = box.x, x1 = box.xMax(), y0 = box.y, y1 = box.yMax();
  std::vector<Vec2> uvs;
  for (Vec2 p : outline) {
    // v is measured down from the highest corner because local y runs up while texture rows run
    // down. A box without width or height gives 0.
    float u = x1 > x0 ? (p.x - x0) / (x1 - x0) : 0, v = y1 > y0 ? (y1 - p.y) / (y1 - y0) : 0;
    uvs.push_back({uvRect.x + u * uvRect.width, uvRect.y + v * uvRect.height});
  }
  AddOutline(outline, std::vector<Color>(outline.size(), tint), uvs);
}

void ShapeRenderer::SetMesh(Mesh mesh) {
  mesh_ = std::move(mesh);
  PointsChanged();
}

void ShapeRenderer::Clear() {
  mesh_.Clear();
  PointsChanged();
}

bool ShapeRenderer::WorldBounds(Rect& out) const {
  // A fully transparent shape reports no bounds, just like an empty one.
  if (mesh_.indices.empty() || color.a <= 0) return false;
  return KeptBoundsOf(mesh_.positions.data(), mesh_.positions.size(), false, out);
}

void ShapeRenderer::Draw(Renderer& renderer, const Affine2& worldToPixels) {
  if (mesh_.indices.empty()) return;
  Affine2 m = worldToPixels * drawMatrix();
  scratch_.resize(mesh_.positions.size());
  for (size_t i = 0; i < mesh_.positions.size(); ++i) {
    // Meshes passed to SetMesh may lack colours or uvs; missing entries count as white and (0, 0).
    Color c = i < mesh_.colors.size() ? mesh_.colors[i] * color : color;
    Vec2 uv = i < mesh_.uvs.size() ? mesh_.uvs[i] : Vec2{};
    scratch_[i] = {m.Point(mesh_.positions[i]), c, uv};
  }
  renderer.DrawGeometry(texture.get(), scratch_, mesh_.indices, blend);
}

}  // namespace engine::render
