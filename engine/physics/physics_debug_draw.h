#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/world_renderer.h"

namespace engine::physics {

/// Outlines of every shape and joint of the physics world, over the world
/// picture (the --physics-debug flag). Colours: dynamic bodies green (grey
/// asleep), kinematic cyan, static blue, triggers yellow, joints red; chain
/// edges carry short ticks on their solid side.
class PhysicsDebugDraw : public render::WorldRenderer {
 public:
  /// Puts one on a persistent object when the flag is on (once per engine).
  static void EnsureExists();

  bool WorldBounds(Rect& out) const override;
  void Draw(render::Renderer& renderer, const Affine2& worldToPixels) override;
  /// Pixels.
  float lineWidth = 2;
};

}  // namespace engine::physics
