// The car's physics step and its loss watches.
#include "stage/car/car_controller.h"

#include <algorithm>
#include <cmath>

#include "core/data/car_data.h"
#include "core/data/game_data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "stage/car/car_prototype_data.h"
#include "stage/run/camera_shake.h"
#include "stage/run/level_controller.h"

using engine::Vec2;

// The constant exists only so that the Keep call runs during static initialisation; its value is
// not read, hence maybe_unused.
[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(CarController::I, CarController::WaterSlowdownRatio, CarController::rescueSceneRunning);

namespace {

float StepLength() { return engine::time().fixedDeltaTime; }

}  // namespace

float CarController::Speed() const { return _rigidbody2D ? _rigidbody2D->velocity().magnitude() : 0.f; }

// The order matters. Before the first press and after a loss only the bounds, the run-over drag
// and the engine pitch run. BlendDriveShare comes before Drive so the gas uses this step's share,
// and Drive comes before CheckOutOfEverything so a tank that empties now starts the wait for the
// loss in the same step.
void CarController::FixedUpdate() {
  if (!_rigidbody2D) return;
  BoundSpeeds();
  RunOverDrag();
  SetEnginePitch();
  if (LevelController::gameLost || firstStart) return;
  ApplyTilt();
  BlendDriveShare();
  CountAirtime();
  Drive();
  CheckOutOfEverything();
  if (inGeyser) _rigidbody2D->AddForce({0.2f, 0});
  TooSlowWatch();
  FeedCamera();
}

// The wheels are bodies of their own, so each is bounded apart from the car's body. Scaling the
// unit vector keeps the direction of travel.
void CarController::BoundSpeeds() {
  auto bound = [this](engine::Rigidbody2D& body) {
    Vec2 v = body.velocity();
    if (v.magnitude() > _velocityLimit) body.velocity(v.normalized() * _velocityLimit);
  };
  bound(*_rigidbody2D);
  for (auto& wheel : wheelRigidbodies) {
    if (wheel) bound(*wheel);
  }
  float spin = _rigidbody2D->angularVelocity();
  if (std::fabs(spin) > _angularVelocityLimit)
    _rigidbody2D->angularVelocity(std::copysign(_angularVelocityLimit, spin));
}

// Bleeds half the acceleration per second, so 10 per second at an acceleration of 20. The last
// subtraction may dip below 0 by less than one step's amount; the next call sets it back to 0.
void CarController::DecayPower() {
  if (power > 0) {
    power -= 0.5f * acceleration * StepLength();
  } else if (power < 0) {
    power = 0;
  }
}

void CarController::RunOverDrag() {
  if (!LevelController::gameLost || Speed() <= 0) return;
  DecayPower();
  // The factor applies per step and compounds: after 60 steps about 12% of the speed is left.
  _rigidbody2D->velocity(_rigidbody2D->velocity() * 0.965f);
}

void CarController::ApplyTilt() {
  // With no tilt held the method leaves before the spin is cleared, so the body keeps turning as
  // physics has it.
  if (torqueDirection == 0) return;
  _rigidbody2D->AddTorque(static_cast<float>(torqueDirection * torqueForce));
  // The spin after the step comes from this step's torque alone: a steady turn, not a growing one.
  _rigidbody2D->angularVelocity(0);
}

// groundedWheels is read as a code, not a count: 1 gives the rear share, 2 the front share, and
// other values, such as 0 or 12, the whole. A share of 0 marks a car driven by one axle, which
// gets full power whatever touches the ground.
float CarController::GetGroundedWheelsRatio() const {
  if (WheelRatioRear == 0 || WheelRatioFront == 0) return 1;
  if (groundedWheels == 1) return WheelRatioRear;
  if (groundedWheels == 2) return WheelRatioFront;
  return 1;
}

// Closes a fixed part of the remaining gap each step and holds the last share in the air. With
// 1/60 s steps and a timeToMaxSpeed of 0.5 that part is 1/30, so after 0.5 s roughly 36% of the
// gap is still open.
void CarController::BlendDriveShare() {
  if (!isGrounded) return;
  float target = GetGroundedWheelsRatio();
  float timeToMax = carData().timeToMaxSpeed;
  // A time of zero or less jumps straight to the target instead of dividing by zero.
  float t = timeToMax > 0 ? engine::Mathf::Clamp01(StepLength() / timeToMax) : 1.f;
  actualWheelRatio += (target - actualWheelRatio) * t;
}

void CarController::CountAirtime() {
  if (isGrounded || isBodyTouchingGround) {
    airTime = 0;
    return;
  }
  // Unscaled time keeps slow motion from stretching the wait. The count restarts at each event, so
  // a jump of 2 s raises it twice.
  airTime += engine::time().unscaledDeltaTime;
  if (airTime >= 0.8f) {
    airTime = 0;
    onAirtime.Invoke();
  }
}

void CarController::GrowPower() {
  float rotation = _rigidbody2D->rotation();
  // The hill rate holds strictly between 20 and 80 degrees nose up. In water it gains an extra
  // part: with a hill rate of 30 and a coefficient of 0.9, power grows by 33 per second.
  if (rotation > 20 && rotation < 80) {
    power += accelerationToHill * StepLength();
    if (isInWater) power += accelerationToHill * StepLength() * (1 - carData().waterDeccelerationCoef);
    if (power < 0) power = 0;
  } else {
    power += acceleration * StepLength();
  }
}

// Exactly one mode applies per step: a burning turbo wins over the gas, then coasting, then gas.
// Turbo and coasting both burn fuel at the steady rate, even at a standstill.
void CarController::Drive() {
  if (isTurboEnabled && isEnoughTurbo) {
    // Thrust fades linearly, to half at half of turboSpeed and to none at turboSpeed. The max
    // keeps it from turning into a brake above that.
    float k = std::max(0.f, 1 - Speed() / turboSpeed);
    _rigidbody2D->AddForce(TurboAxis() * turboAcceleration * k);
    UseTurbo();
    UseFuel(steadyFuelBurnRate);
  } else if (direction == 0) {
    // Only a car on the ground loses power and speed here; in the air coasting leaves both alone.
    if (Speed() > 0 && isGrounded) {
      DecayPower();
      float coef = isInWater ? carData().waterDeccelerationCoef : carData().deccelerationCoef;
      _rigidbody2D->velocity(_rigidbody2D->velocity() * coef);
    }
    UseFuel(steadyFuelBurnRate);
  } else if (isEnoughFuel) {
    GasStep();
  }
}

Vec2 CarController::TurboAxis() const {
  if (!wheelRigidbodies.empty() && wheelRigidbodies.front() && wheelRigidbodies.back())
    return (wheelRigidbodies.back()->position() - wheelRigidbodies.front()->position()) / 2.5f;
  // A car without wheels pushes along its own length, as hard as a 2.5 m wheelbase would.
  return transform().right();
}

// The wheel share scales the speed limit as well as the force. With MaxSpeed 10, a water slowdown
// of 4 and a ratio of 1 the limit is 6, and at a share of 0.5 the force stops at 3. Fuel burns at
// the full rate even when no force is applied.
void CarController::GasStep() {
  float limit = isInWater ? MaxSpeed - WaterSlowdownRatio * waterSlowdownForce : MaxSpeed;
  if (isGrounded) {
    if (Speed() < limit * actualWheelRatio) {
      GrowPower();
      Vec2 force = Vec2(carDirection) * (power * actualWheelRatio);
      _rigidbody2D->AddForce(force);
    }
  } else {
    DecayPower();
  }
  UseFuel(fuelBurnRate);
}

// Running dry takes two calls: the first takes the amount to 0 or below, the next one clamps it,
// ends the gas and raises onNoFuel. isEnoughFuel then turns later calls away, so the event comes
// once per emptying.
void CarController::UseFuel(float burnRate) {
  if (!isEnoughFuel) return;
  if (FuelAmount > 0) {
    FuelAmount -= burnRate * StepLength() * engine::time().timeScale;
  } else {
    FuelAmount = 0;
    direction = 0;
    isEnoughFuel = false;
    onNoFuel.Invoke();
  }
  // This also runs in the call that empties the tank, so there onLowFuel follows onNoFuel.
  if (MaxFuelAmount > 0 && FuelAmount / MaxFuelAmount <= 0.25f) onLowFuel.Invoke();
}

// Empties in two calls, as UseFuel does. Effects and flags are switched off before onNoTurbo, so
// its listeners already see the turbo ended.
void CarController::UseTurbo() {
  if (!isEnoughTurbo) return;
  if (TurboAmount > 0) {
    TurboAmount -= carData().turboBurnRate * StepLength() * engine::time().timeScale;
  } else {
    StopThrusters(false);
    StopTurboSound();
    TurboAmount = 0;
    isEnoughTurbo = false;
    isTurboEnabled = false;
    onNoTurbo.Invoke();
  }
  if (MaxTurboAmount > 0 && TurboAmount / MaxTurboAmount <= 0.25f) onLowTurbo.Invoke();
}

// onlyPlaying concerns the main thruster alone; the extra ones are stopped only while they play,
// whichever value is passed.
void CarController::StopThrusters(bool onlyPlaying) {
  if (thrusterParticleSystem && (!onlyPlaying || thrusterParticleSystem->isPlaying())) thrusterParticleSystem->Stop();
  if (!hasMoreThrusterPS) return;
  for (auto& ps : moreThrusterParticleSystems) {
    if (ps && ps->isPlaying()) ps->Stop();
  }
}

void CarController::CheckOutOfEverything() {
  // WaitUntilMoving sets waitingUntilMoving and leaves it set, which keeps the following steps
  // from starting a second wait and a second loss.
  if (isEnoughTurbo || isEnoughFuel || waitingUntilMoving) return;
  // The routine belongs to this car, so the car outlives every call of it.
  StartRoutine(WaitUntilMoving([this] { onLost.Invoke(); }));
}

float CarController::GetSlowSpeedLimitInWaterOrGround() const {
  float limit = slowSpeedLimit;
  if (isInWater) limit *= 1.9f;
  if (!isEnoughTurbo && !isEnoughFuel) limit *= 2;
  return limit;
}

float CarController::GetWaterSlowdownIfInWater() const { return isInWater ? WaterSlowdownRatio : 1.f; }

void CarController::TooSlowWatch() {
  // A scripted scene slows the car on purpose: no warning while it drives.
  if (InCutscene()) return;
  float limit = GetSlowSpeedLimitInWaterOrGround();
  float speed = Speed();
  if (speed < limit && !isSlowCheckCoroutineRunning) {
    // firstTimeSlowText is a grace flag: a car still getting up to speed is not warned until it
    // has once been faster than the limit.
    if (firstTimeSlowText || GameDataManager::ShowTutorial) return;
    onTooSlow.Invoke();
    StartRoutine(SlowChecker());
  } else if (firstTimeSlowText) {
    if (speed > limit) firstTimeSlowText = false;
  } else if (speed > limit) {
    // Raised at every step above the limit, not just at the change, so listeners must bear
    // repeats.
    onFastAgain.Invoke();
  }
}

void CarController::FeedCamera() {
  if (isGrounded || isBodyTouchingGround) {
    onAltitudeReset.Invoke();
  } else {
    onAltitudeChange.Invoke(_rigidbody2D->velocity().y * 0.01f);
  }
  if (isTurboEnabled && isEnoughTurbo) {
    // Runs from 4 at a standstill to 7 at MaxSpeed.
    if (MaxSpeed > 0) onSnowSpeed.Invoke(Speed() / MaxSpeed * 3 + 4);
  } else {
    // SHAKER never levels the camera itself; this does, once the turbo stops.
    onCameraRoll.Invoke(0);
    onSnowSpeed.Invoke(1);
  }
}

// The axles' share of the power, as under gas: the whole of it on a car that
// drives on one axle would push it far harder than its driver ever did.
void CarController::FIXEDUPDATE_GoForwardHalfSpeed() {
  // At or above the finish speed the power stops growing too, so none is stored up for later.
  if (!_rigidbody2D || Speed() >= maxSpeedInFinish) return;
  GrowPower();
  _rigidbody2D->AddForce(Vec2(carDirection) * (power * actualWheelRatio));
}

// A long run builds up power a one-axle car cannot put down at the roll-out's
// walking pace without standing on its nose.
void CarController::CapPowerForScriptedDrive() {
  // A share of 0 would divide by zero, so the power then stays as it is.
  if (!_rigidbody2D || actualWheelRatio <= 0) return;
  float mass = _rigidbody2D->mass();
  for (auto& wheel : wheelRigidbodies) {
    if (wheel) mass += wheel->mass();
  }
  // Dividing by the share cancels the share applied at the push: a total mass of 50 at share 0.5
  // caps power at 1200, which pushes with 600, or 12 m/s².
  power = std::min(power, mass * kScriptedMostAcceleration / actualWheelRatio);
}

bool CarController::InCutscene() const { return rescueSceneRunning && rescueSceneRunning(); }

engine::Routine CarController::SlowChecker() {
  isSlowCheckCoroutineRunning = true;
  bool stop = false;
  float timer = 0;
  while (true) {
    // Holding gas or tilt ends the countdown, as does regaining speed. The next one starts from
    // zero, so a press after 2 s wins a full 2.5 s again.
    if (!(Speed() < GetSlowSpeedLimitInWaterOrGround()) || stop || direction != 0 || torqueDirection != 0 ||
        GameDataManager::ShowTutorial || InCutscene()) {
      break;
    }
    // With nothing left the countdown ends at the next frame and the loss is left to
    // WaitUntilMoving, which lets the car roll out.
    if (!isEnoughTurbo && !isEnoughFuel) stop = true;
    timer += engine::time().deltaTime;
    if (timer > 2.5f) {
      stop = true;
      onLost.Invoke();
    }
    co_await engine::NextFrame{};
  }
  isSlowCheckCoroutineRunning = false;
}

// Waits until the car has slowed to 0.4 or less, then calls back once.
engine::Routine CarController::WaitUntilMoving(std::function<void()> callback) {
  waitingUntilMoving = true;
  while (Speed() > 0.4f) co_await engine::NextFrame{};
  if (callback) callback();
}

// Idles while the turbo is off and ends for good when none is left. Each burn plays a damped shake
// of 2 s, which starts over if the turbo is still held.
engine::Routine CarController::SHAKER() {
  while (isEnoughTurbo) {
    if (!isTurboEnabled) {
      co_await engine::NextFrame{};
      continue;
    }
    float elapsed = 0;
    while (isTurboEnabled && elapsed < 2) {
      elapsed += engine::time().deltaTime;
      if (CameraShake* shaker = CameraShake::Instance.get()) {
        float d = shaker->turboDamper.Evaluate(elapsed / 2);
        float n = engine::Mathf::PerlinNoise(0.5f, engine::time().time * 17 * 0.5f);
        // Subtracting half the amplitude centres the shake: for noise from 0 to 1 the roll runs
        // from −2d to 2d degrees.
        onCameraRoll.Invoke(d * 4 * n - d * 4 * 0.5f);
      }
      co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
  }
}
