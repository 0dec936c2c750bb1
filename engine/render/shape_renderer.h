#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/world_renderer.h"

namespace engine::render {

/// Triangles in the object's local space (world units), each corner with a
/// colour and texture coordinates.
struct Mesh {
  std::vector<Vec2> positions;
  std::vector<Color> colors;  // one per position, or empty for white
  std::vector<Vec2> uvs;      // one per position, or empty
  std::vector<int> indices;   // three per triangle
  void Clear() {
    positions.clear();
    colors.clear();
    uvs.clear();
    indices.clear();
  }
};

/// Filled polygons and meshes: terrain, water, vector art. Polygons are
/// triangulated when added; the whole mesh is tinted by `color`.
class ShapeRenderer : public WorldRenderer {
 public:
  Color color = Color::white();
  /// Optional; the mesh's uvs index it.
  std::shared_ptr<Texture> texture;
  BlendMode blend = BlendMode::Alpha;

  /// A simple polygon (no holes, either winding) in one colour.
  void AddPolygon(std::span<const Vec2> outline, Color fill);
  /// A polygon shaded from `top` at its highest point to `bottom` at its lowest.
  void AddPolygonGradient(std::span<const Vec2> outline, Color top, Color bottom);
  /// A polygon textured by mapping `uvRect` (texture 0..1) over its local box.
  void AddTexturedPolygon(std::span<const Vec2> outline, Rect uvRect, Color tint = Color::white());
  void SetMesh(Mesh mesh);
  /// Changes the mesh in place (a mesh rebuilt every step keeps its storage).
  template <class F>
  void EditMesh(F&& edit) {
    edit(mesh_);
    PointsChanged();
  }
  const Mesh& mesh() const { return mesh_; }
  void Clear();

  bool WorldBounds(Rect& out) const override;
  void Draw(Renderer& renderer, const Affine2& worldToPixels) override;

 private:
  void AddOutline(std::span<const Vec2> outline, const std::vector<Color>& colors, const std::vector<Vec2>& uvs);

  Mesh mesh_;
  std::vector<Vertex> scratch_;
};

}  // namespace engine::render
