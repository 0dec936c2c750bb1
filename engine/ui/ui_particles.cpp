/*
 * Awake finds or adds a particle system and takes it away from the cameras; Draw then builds its
 * mesh in screen pixels, tints it and sends it through the canvas context.
 */
#include "engine/ui/ui_particles.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_draw.h"

namespace engine::ui {

void UiParticles::Awake() {
  raycastTarget = false;
  auto* ps = gameObject().GetComponent<render::ParticleSystem>();
  if (!ps) ps = &gameObject().AddComponent<render::ParticleSystem>();
  ps->drawnByCameras = false;
  system_ = ps;
}

void UiParticles::Draw(UiDrawContext& ctx) {
  if (!system_ || system_->particleCount() == 0) return;
  const render::ParticleSystem& ps = *system_;
  // UI space is screen pixels, y up; the context flips to output rows.
  Affine2 m = ps.simulationSpace == render::ParticleSpace::Local ? transform().localToWorldMatrix() : Affine2{};
  // The buffers are members so that their memory is reused from frame to frame.
  vertices_.clear();
  indices_.clear();
  ps.BuildMesh(m, vertices_, indices_);
  const Color tint = DrawColor(ctx);
  for (auto& v : vertices_) v.color = v.color * tint;
  ctx.Draw(ps.texture().get(), vertices_, indices_, ps.blend);
}

}  // namespace engine::ui
