#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/screen_drawer.h"

namespace engine::physics {

/// Outlines of every shape and joint of the physics world, over the world
/// picture (the --physics-debug flag). Colours: dynamic bodies green (grey
/// asleep), kinematic cyan, static blue, triggers yellow, joints red; chain
/// edges carry short ticks on their solid side.
class PhysicsDebugDraw : public render::WorldOverlay {
 public:
  explicit PhysicsDebugDraw(class PhysicsWorld& world) : world_(world) {}
  void DrawWorldOverlay(render::Renderer& renderer, const render::Camera& camera,
                        const Affine2& worldToPixels) override;
  /// Pixels.
  float lineWidth = 2;

 private:
  PhysicsWorld& world_;
};

}  // namespace engine::physics
