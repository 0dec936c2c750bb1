#pragma once

#include <span>

#include "art/palette.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace art {

struct TerrainStyle {
  engine::Color fillTop = palette::dirt;
  engine::Color fillBottom = palette::dirtDeep;
  /// Across the grass strip along the surface, world units.
  float edgeWidth = 0.7f;
  /// Sorting order of the fill; the edge draws just above it.
  int sortingOrder = 0;
  /// The strip along the surface, its surface line across its middle; the kit's grass strip when empty.
  engine::render::SpritePtr edgeSprite;
};

/// Ground under a surface line (points left to right, in the parent's space)
/// down to `bottomY`: a shaded fill and a grass edge along the top, as two
/// children ("fill", "edge") of `parent`.
void BuildTerrain(engine::GameObject& parent, std::span<const engine::Vec2> surface, float bottomY,
                  const TerrainStyle& style = {});

}  // namespace art
