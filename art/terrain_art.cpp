#include "art/terrain_art.h"

#include <algorithm>
#include <vector>

#include "art/sprites.h"
#include "engine/render/line_renderer.h"
#include "engine/render/shape_renderer.h"

namespace art {
namespace {

// The ground as a strip of quads down from each stretch of the surface to the
// bottom, shaded like a gradient polygon: made in one pass, where cutting ears
// off a polygon of thousands of points takes the frame that builds a stage.
// Only a surface that runs strictly left to right makes a strip.
bool GroundStrip(std::span<const engine::Vec2> surface, float bottomY, engine::Color top, engine::Color bottom,
                 engine::render::Mesh& mesh) {
  for (size_t i = 1; i < surface.size(); ++i) {
    if (!(surface[i].x > surface[i - 1].x)) return false;
  }
  float y0 = bottomY, y1 = bottomY;
  for (engine::Vec2 p : surface) {
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  auto shade = [&](float y) { return engine::Color::Lerp(bottom, top, y1 > y0 ? (y - y0) / (y1 - y0) : 1.f); };
  for (engine::Vec2 p : surface) {
    mesh.positions.push_back(p);
    mesh.colors.push_back(shade(p.y));
    mesh.positions.push_back({p.x, bottomY});
    mesh.colors.push_back(shade(bottomY));
  }
  mesh.uvs.assign(mesh.positions.size(), {});
  for (int i = 0; i + 1 < static_cast<int>(surface.size()); ++i) {
    int s0 = 2 * i, b0 = s0 + 1, s1 = s0 + 2, b1 = s0 + 3;
    mesh.indices.insert(mesh.indices.end(), {s0, s1, b1, s0, b1, b0});
  }
  return true;
}

}  // namespace

void BuildTerrain(engine::GameObject& parent, std::span<const engine::Vec2> surface, float bottomY,
                  const TerrainStyle& style) {
  using namespace engine::render;
  if (surface.size() < 2) return;
  auto& fillObject = engine::CreateGameObject("fill", &parent.transform());
  auto& fill = fillObject.AddComponent<ShapeRenderer>();
  Mesh strip;
  if (GroundStrip(surface, bottomY, style.fillTop, style.fillBottom, strip)) {
    fill.SetMesh(std::move(strip));
  } else {
    std::vector<engine::Vec2> outline(surface.begin(), surface.end());
    outline.push_back({surface.back().x, bottomY});
    outline.push_back({surface.front().x, bottomY});
    fill.AddPolygonGradient(outline, style.fillTop, style.fillBottom);
  }
  fill.sortingOrder = style.sortingOrder;
  auto& edgeObject = engine::CreateGameObject("edge", &parent.transform());
  auto& edge = edgeObject.AddComponent<LineRenderer>();
  edge.useWorldSpace = false;
  edge.SetPositions(surface);
  edge.startWidth = edge.endWidth = style.edgeWidth;
  edge.sprite = style.edgeSprite ? style.edgeSprite : Sprites::Get("road_edge");
  edge.sortingOrder = style.sortingOrder + 1;
}

}  // namespace art
