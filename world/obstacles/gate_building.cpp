/*
 * Slides a gate's pillars up and down in an endless routine and switches its lamps to match. The
 * routine starts each slide and then waits for its duration plus the pause, so tween and wait must
 * use the same duration. A separate body follows the pillars in the physics step.
 */
#include "world/obstacles/gate_building.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tweens.h"

namespace tw = engine::tween;

void GateBuilding::ToggleLights(LightColor color) {
  light_ = color;
  for (auto& red : _redLights)
    if (red) red->SetActive(color == LightColor::Red);
  for (auto& green : _greenLights)
    if (green) green->SetActive(color == LightColor::Green);
}

void GateBuilding::Start() { StartRoutine(Cycle()); }

namespace {

void PlaceY(engine::Transform& t, float y) {
  engine::Vec2 p = t.localPosition();
  t.localPosition({p.x, y});
}

}  // namespace

// With the default times red lasts 2 + 0.5 seconds and green 1 + 0.5, a cycle of 4 seconds.
// Without pillars the lamps still keep this rhythm.
engine::Routine GateBuilding::Cycle() {
  while (true) {
    if (_pillars) {
      PlaceY(_pillars->transform(), _pillarPosDown);
      tw::LocalMoveY(_pillars->transform(), _pillarPosUp, slideUpDuration).SetEase(slideEase);
    }
    ToggleLights(LightColor::Red);
    co_await engine::Seconds{slideUpDuration + stayUpDuration};
    ToggleLights(LightColor::Green);
    if (_pillars) tw::LocalMoveY(_pillars->transform(), _pillarPosDown, slideDownDuration).SetEase(slideEase);
    co_await engine::Seconds{slideDownDuration + stayDownDuration};
  }
}

void GatePillarBody::Awake() { body_ = GetComponent<engine::Rigidbody2D>(); }

void GatePillarBody::FixedUpdate() {
  if (body_ && pillars) body_->MovePosition(pillars->transform().position());
}
