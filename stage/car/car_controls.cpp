// The car's buttons, the stage's commands, ground sensing and the water state.
#include <algorithm>
#include <cmath>

#include "core/audio/level_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/render/particle_system.h"
#include "stage/car/car_controller.h"
#include "stage/run/level_controller.h"

using engine::Vec2;

namespace {

// Null joints are skipped, so a car with an unfilled joint slot still switches the rest. The run
// start, the brake and the release all go through here, which keeps every wheel in the same motor
// state.
void SetMotors(CarController& car, bool on) {
  for (auto& joint : car.wheelJoint2Ds) {
    if (joint) joint->useMotor(on);
  }
}

}  // namespace

// Shared by the gas and turbo buttons. firstStart is cleared before the event fires, so a listener
// that presses a button does not start the run twice. The motors are released last, which also
// undoes a brake set by a listener.
void CarController::StartRun() {
  firstStart = false;
  onRunStarted.Invoke();
  SetMotors(*this, false);
}

// The press is remembered before the loss and fuel checks, because TurboUp reads gasPressed to
// decide whether to resume driving. With an empty tank the first press still starts the run, then
// reports the lack of fuel and leaves direction as it was.
void CarController::GasDown() {
  if (InCutscene()) return;
  gasPressed = true;
  if (LevelController::gameLost) return;
  if (firstStart) StartRun();
  if (!isEnoughFuel) {
    onNoFuel.Invoke();
    return;
  }
  direction = 1;
}

// gasPressed is cleared ahead of the guards, so a release after a loss or before the run is never
// mistaken for a held pedal. Unlike the press, a release also counts during a cutscene.
void CarController::GasUp() {
  gasPressed = false;
  if (LevelController::gameLost || firstStart) return;
  direction = 0;
  firstTimeSlowText = false;
}

// The turbo check comes before StartRun, so pressing turbo with none left cannot start the run,
// whereas gas without fuel can.
void CarController::TurboDown() {
  if (InCutscene() || LevelController::gameLost) return;
  if (!isEnoughTurbo) {
    onNoTurbo.Invoke();
    return;
  }
  if (firstStart) StartRun();
  // The sound starts only on the change from off to on; a repeated press leaves the playing sound
  // alone.
  if (!isTurboEnabled) PlayTurboSound();
  isTurboEnabled = true;
  auto play = [](ParticleRef& ps) {
    if (!ps) return;
    ps->loop = true;
    ps->Play();
  };
  play(thrusterParticleSystem);
  if (hasMoreThrusterPS) {
    for (auto& ps : moreThrusterParticleSystems) play(ps);
  }
  // Turbo takes over from the gas drive. gasPressed stays untouched, so a pedal still held takes
  // effect again in TurboUp.
  direction = 0;
}

void CarController::TurboUp() {
  if (LevelController::gameLost || firstStart) return;
  StopThrusters(false);
  if (isTurboEnabled) StopTurboSound();
  isTurboEnabled = false;
  // Going through GasDown repeats its checks: if the fuel ran out during the turbo, this fires
  // onNoFuel instead of driving.
  if (gasPressed) GasDown();
}

// Tilting needs only one of the two supplies, so it is refused only when both fuel and turbo are
// out. The sign set here is 1 and RotateRightDown sets -1; the latest press replaces the earlier
// one.
void CarController::RotateLeftDown() {
  if (InCutscene() || LevelController::gameLost || firstStart || (!isEnoughFuel && !isEnoughTurbo)) return;
  torqueDirection = 1;
}

void CarController::RotateRightDown() {
  if (InCutscene() || LevelController::gameLost || firstStart || (!isEnoughFuel && !isEnoughTurbo)) return;
  torqueDirection = -1;
}

void CarController::RotateUp() {
  if (LevelController::gameLost || firstStart) return;
  torqueDirection = 0;
}

// Has no guards, so it also works after a loss or before the run. Clearing checkDistance is what
// ends the WheelGroundDistanceChecker loop, at its next resume.
void CarController::StopCar() {
  torqueDirection = 0;
  direction = 0;
  isTurboEnabled = false;
  StopThrusters(true);
  for (auto& ps : wheelParticleSystems) {
    if (ps && ps->isPlaying()) ps->Stop();
  }
  checkDistance = false;
  StopTurboSound();
  StopEngineSound();
}

void CarController::ForceStopCarWithBrake() { SetMotors(*this, true); }

void CarController::UnbrakeCar() { SetMotors(*this, false); }

// Clearing both supply flags disables the car through the button checks: gas reports no fuel,
// turbo reports no turbo and both tilt presses are refused.
void CarController::BreakWheel() {
  isEnoughFuel = false;
  isEnoughTurbo = false;
  if (engineParticleSystem) engineParticleSystem->Play();
  if (GameDataManager::ShowTutorial) onBrokeDown.Invoke();
}

// Entering takes gravity from the zone, while leaving restores originalGravityScale. The dive
// sound depends on waterType (0 water, 1 mud, other values silent) and is skipped once the game is
// lost.
void CarController::SetInWaterState(bool state, float force, float waterGravity, int waterType) {
  isInWater = state;
  if (state) {
    if (_rigidbody2D) _rigidbody2D->gravityScale(waterGravity);
    waterSlowdownForce = force;
    LevelController* level = LevelController::I.get();
    if (!LevelController::gameLost && level && level->levelMusicController) {
      if (waterType == 0) level->levelMusicController->PlayWaterDive();
      if (waterType == 1) level->levelMusicController->PlayMudDive();
    }
  } else {
    if (_rigidbody2D) _rigidbody2D->gravityScale(originalGravityScale);
    waterSlowdownForce = force;
  }
}

// Zones can overlap, so they are counted. Entering two gives 1, then 2; leaving one gives 1 and
// the car stays in water with the values of the zone entered last; leaving the other gives 0 and
// restores the car.
void CarController::EnteredWaterZone(float force, float waterGravity, int waterType) {
  ++waterZonesInside;
  SetInWaterState(true, force, waterGravity, waterType);
}

void CarController::LeftWaterZone(int waterType) {
  // An exit without a matching entry must not push the count below zero, or the next entry would
  // bring it only to 0 while the car is in water.
  if (waterZonesInside > 0) --waterZonesInside;
  if (waterZonesInside == 0) SetInWaterState(false, 0, 2, waterType);
}

void CarController::EnteredOrLeftGeyser(bool entered) {
  // The floor works as for water zones: an unmatched exit at 0 gives max(0, -1) = 0.
  geyserJetsInside = std::max(0, geyserJetsInside + (entered ? 1 : -1));
  inGeyser = geyserJetsInside > 0;
}

void CarController::SetWheelParticlesColor(const engine::render::Gradient& groundColor) {
  for (auto& ps : wheelParticleSystems) {
    if (!ps) continue;
    ps->startColor = groundColor;
    ps->startColorMode = engine::render::ParticleColorMode::RandomFromGradient;
  }
}

void CarController::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Only contacts of the car's main body count. Wheels have their own rigidbodies and are sensed
  // by rays in SenseGround.
  if (!collision.collider || collision.otherRigidbody != _rigidbody2D.get()) return;
  int layer = collision.collider->gameObject().layer;
  if (layer == Layers::ROAD || layer == Layers::ZOMBIE) isBodyTouchingGround = true;
}

void CarController::OnCollisionExit2D(const engine::Collision2D& collision) {
  if (!collision.collider || collision.otherRigidbody != _rigidbody2D.get()) return;
  if (collision.collider->gameObject().layer == Layers::ROAD) isBodyTouchingGround = false;
}

// ---- ground sensing ----

engine::Routine CarController::WheelGroundDistanceChecker() {
  // Both arrays get one slot per wheel before the loop, since SenseGround writes them by index
  // without growing them.
  hits.assign(wheelRigidbodies.size(), engine::RaycastHit2D{});
  groundHits_.assign(wheelRigidbodies.size(), WheelGroundHit{});
  while (checkDistance) {
    co_await engine::EndOfFrame{};
    // StopCar may have run while the routine was suspended, so the flag is tested again before
    // sensing.
    if (!checkDistance) break;
    SenseGround();
  }
}

void CarController::SenseGround() {
  Vec2 down = -transform().up();
  for (size_t i = 0; i < wheelRigidbodies.size(); ++i) {
    engine::RaycastHit2D hit;
    if (wheelRigidbodies[i]) {
      Vec2 origin = wheelRigidbodies[i]->position();
      hit = engine::Physics2D::Raycast(origin, {0, -1}, wheelSize, raycastLayerMask);
      // The second ray follows the car's own down direction and helps on steep ground. On a 60
      // degree slope a wheel of radius 0.4 touching the surface is 0.4 / cos 60 = 0.8 above it
      // vertically, so a 0.6 ray straight down misses while one along the slope's normal hits at
      // 0.4.
      if (!hit) hit = engine::Physics2D::Raycast(origin, down, wheelSize, raycastLayerMask);
    }
    hits[i] = hit;
    groundHits_[i] = {static_cast<bool>(hit), hit.point, hit.normal};
    UpdateWheelDust(i, hit);
    if (hasHoverWheel && static_cast<int>(i) == hoverFrontWheelIdx) UpdateHoverGlow(hit);
  }
  // The previous groundedWheels goes in and the new value replaces it below, so each pass builds
  // on the one before.
  GroundState g = EvaluateGround({WheelRatioRear, WheelRatioFront, rearWheels}, groundHits_, groundedWheels);
  isGrounded = g.isGrounded;
  carDirection = g.carDirection;
  groundedWheels = g.groundedWheels;
}

void CarController::UpdateWheelDust(size_t i, const engine::RaycastHit2D& hit) {
  if (i >= wheelPSEmissionModules.size() || !wheelPSEmissionModules[i]) return;
  engine::render::ParticleSystem& dust = *wheelPSEmissionModules[i];
  float rate = 0;
  if (hit) {
    dust.transform().position(hit.point);
    // The wheel pointer needs no check here: SenseGround casts rays only for wheels that exist, so
    // a hit implies a body.
    float spin = std::fabs(wheelRigidbodies[i]->angularVelocity());
    int layer = hit.collider->gameObject().layer;
    bool dusty = layer != Layers::BEAM && layer != Layers::OBSTACLE && layer != Layers::TREE;
    // Slow wheels raise no dust. A spin of 500 gives a rate of 10, while 80 or less keeps the 0
    // set above, as does a wheel in the air.
    if (spin > 80 && dusty && !forceStopWheelParticles) rate = spin / 50;
  }
  dust.rateOverTime = rate;
}

void CarController::UpdateHoverGlow(const engine::RaycastHit2D& hit) {
  for (auto& glow : wheelGlowFrontPSEmissionModules) {
    if (!glow) continue;
    if (!hit) {
      glow->rateOverTime = 0;
      continue;
    }
    glow->transform().position(hit.point);
    float normalAngle = std::atan2(hit.normal.y, hit.normal.x) * engine::Mathf::Rad2Deg;
    // Flat ground has a normal at 90 degrees, giving a tilt of 0. A normal at 120 gives -30, and a
    // wall's normal at 180 would give -90 but is held at -50.
    float target = engine::Mathf::Clamp(90 - normalAngle, -50.f, 50.f);
    // Our 2D transforms have one angle: the glow's tilt about the view axis stands for its x turn.
    float current = glow->transform().localRotation();
    // Turns at most 200 degrees a second, so the glow does not snap at a kink in the ground. At
    // 0.02 s a frame the step is 4 degrees, and a change of 30 takes 8 frames.
    float step = 200 * engine::time().deltaTime;
    glow->transform().localRotation(current +
                                    engine::Mathf::Clamp(engine::Mathf::DeltaAngle(current, target), -step, step));
    int layer = hit.collider->gameObject().layer;
    glow->rateOverTime = (layer == Layers::ROAD || layer == Layers::BEAM) ? 100.f : 0.f;
  }
}
