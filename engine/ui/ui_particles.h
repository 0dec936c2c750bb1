#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

/// Draws the particle system on its own object as part of the canvas, in the
/// element's sibling order (under the windows above it, over what lies below),
/// instead of through the world cameras. The system simulates in the element's
/// space: a local system's sizes and speeds are canvas units (100 to a metre,
/// so a gravity modifier of 100 falls one metre a second² on screen). It never
/// takes the pointer.
class UiParticles : public Graphic {
 public:
  void Awake() override;
  void Draw(UiDrawContext& ctx) override;
  bool IsRaycastHit(Vec2) const override { return false; }

  /// The system it draws (added to the object when it had none).
  render::ParticleSystem& system() const { return *system_; }

 private:
  Ref<render::ParticleSystem> system_;
  std::vector<render::Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine::ui
