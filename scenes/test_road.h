#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes {

/// The development stage's road, left to right: a flat start, rolling hills, a
/// long climb, a plateau with a kicker and a jump down onto a slope, and a flat
/// finish stretch. Past kFinishX it goes on as endless varied hills, so a long
/// run (a whole tank of fuel) has road under it.
struct TestRoad {
  static constexpr float kStartX = 5;
  static constexpr float kFinishX = 360;
  static constexpr float kKickerX = 236;
  /// Surface height at x.
  static float Height(float x);
  /// The surface from x0 to x1, with the kinks the sampling would round off.
  static std::vector<engine::Vec2> Surface(float x0, float x1, float step = 0.5f);
};

/// A road of one chain collider on the road layer (its points right to left, so
/// it is solid below) with the terrain picture under it.
engine::GameObject& BuildRoad(engine::Scene& scene, std::span<const engine::Vec2> surfaceLeftToRight,
                              bool withArt = true, float friction = 0.9f);

}  // namespace scenes
