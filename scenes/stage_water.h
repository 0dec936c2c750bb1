#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

/// What a stage's pool is: its left end and water line, width, depth and kind.
struct PoolPlacement {
  engine::Vec2 leftTop;
  float width = 20;
  float depth = 2.2f;
  bool mud = false;
  /// The road's height at a world x, for the bed the water is drawn down to.
  std::function<float(float)> groundY;
};

/// A pool of water or mud: the surface (switched on only while the car is
/// near), the zone under it, its sensor and its splash. Returns the root.
engine::GameObject& BuildPool(const PoolPlacement& pool, engine::Transform* parent, bool withPictures);

/// The stage files' "zone" entities: pools of water and mud, wheat fields
/// and escalator zones.
void RegisterWaterPrefabs();

}  // namespace scenes
