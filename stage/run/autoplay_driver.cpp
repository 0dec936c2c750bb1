#include "stage/run/autoplay_driver.h"

#include <cmath>

#include "core/ui/layers.h"
#include "engine/core/transform.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "stage/car/car_controller.h"
#include "stage/run/level_controller.h"

namespace {

float Signed(float degrees) { return engine::Mathf::DeltaAngle(0, degrees); }

}  // namespace

void AutoplayDriver::SetGas(CarController& c, bool on) {
  if (on == gas_) return;
  gas_ = on;
  on ? c.GasDown() : c.GasUp();
}

void AutoplayDriver::SetTurbo(CarController& c, bool on) {
  if (on == turbo_) return;
  turbo_ = on;
  on ? c.TurboDown() : c.TurboUp();
}

void AutoplayDriver::SetTilt(CarController& c, int direction) {
  if (direction == tilt_) return;
  tilt_ = direction;
  if (direction > 0) {
    c.RotateLeftDown();
  } else if (direction < 0) {
    c.RotateRightDown();
  } else {
    c.RotateUp();
  }
}

// The slope of the road below the car, so it lands on both ends at once.
float AutoplayDriver::TargetAngle(const CarController& c) const {
  engine::Vec2 at = c.transform().position();
  auto hit = engine::Physics2D::Raycast(at, {0, -1}, 30, Layers::Mask({Layers::ROAD}));
  if (!hit) return 0;
  return std::atan2(-hit.normal.x, hit.normal.y) * engine::Mathf::Rad2Deg;
}

void AutoplayDriver::Update() {
  CarController* c = car ? car.get() : CarController::I.get();
  if (!c || !c->_rigidbody2D || LevelController::gameLost) return;
  bool fuel = c->isEnoughFuel;
  SetGas(*c, fuel);
  float angle = Signed(c->_rigidbody2D->rotation());
  bool climbing = c->isGrounded && angle > turboClimbAngle && c->Speed() < c->MaxSpeed;
  SetTurbo(*c, useTurbo && c->isEnoughTurbo && (climbing || !fuel));
  int tilt = 0;
  if (c->isGrounded || c->isBodyTouchingGround) {
    float ground = TargetAngle(*c);
    // Off the back wheels before a wheelie turns into a flip, and back over before a nose-dive does.
    if (angle - ground > 25) tilt = -1;
    if (angle - ground < -25) tilt = 1;
  } else {
    float error = angle - TargetAngle(*c);
    if (error > tiltDeadZone) tilt = -1;
    if (error < -tiltDeadZone) tilt = 1;
  }
  SetTilt(*c, tilt);
}
