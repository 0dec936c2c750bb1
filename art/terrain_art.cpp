#include "art/terrain_art.h"

#include <vector>

#include "art/sprites.h"
#include "engine/render/line_renderer.h"
#include "engine/render/shape_renderer.h"

namespace art {

void BuildTerrain(engine::GameObject& parent, std::span<const engine::Vec2> surface, float bottomY,
                  const TerrainStyle& style) {
  using namespace engine::render;
  if (surface.size() < 2) return;
  std::vector<engine::Vec2> outline(surface.begin(), surface.end());
  outline.push_back({surface.back().x, bottomY});
  outline.push_back({surface.front().x, bottomY});
  auto& fillObject = engine::CreateGameObject("fill", &parent.transform());
  auto& fill = fillObject.AddComponent<ShapeRenderer>();
  fill.AddPolygonGradient(outline, style.fillTop, style.fillBottom);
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
