#include "stage/run/autoplay_driver.h"

#include <cmath>

#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/rect_transform.h"
#include "stage/car/car_controller.h"
#include "stage/run/level_controller.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(AutoplayDriver::openWindow);

namespace {

float Signed(float degrees) { return engine::Mathf::DeltaAngle(0, degrees); }

}  // namespace

bool AutoplayDriver::WaitForWindow(CarController& c) {
  if (!openWindow || !openWindow(false)) {
    windowOpenFor_ = 0;
    return false;
  }
  windowOpenFor_ += engine::time().deltaTime;
  if (windowOpenFor_ >= kWindowReadSeconds) openWindow(true);
  buttons_.Set(c, false, false, 0);
  return true;
}

// The slope of the road below the car, so it lands on both ends at once.
float AutoplayDriver::TargetAngle(const CarController& c) const {
  engine::Vec2 at = c.transform().position();
  auto hit = engine::Physics2D::Raycast(at, {0, -1}, 30, Layers::Mask({Layers::ROAD}));
  if (!hit) return 0;
  return std::atan2(-hit.normal.x, hit.normal.y) * engine::Mathf::Rad2Deg;
}

void AutoplayDriver::Update() {
  buttons_.recording = recording;
  buttons_.BeginFrame();
  if (CloseChestWindow()) buttons_.ChestWindowClosed();
  CarController* c = car ? car.get() : CarController::I.get();
  if (!c || !c->_rigidbody2D || LevelController::gameLost) return;
  // A scripted scene has the wheels: let go, so the gas is pressed anew once it hands them back.
  if (CarController::rescueSceneRunning && CarController::rescueSceneRunning()) {
    buttons_.Set(*c, false, false, 0);
    return;
  }
  if (WaitForWindow(*c)) return;
  bool fuel = c->isEnoughFuel;
  float angle = Signed(c->_rigidbody2D->rotation());
  bool climbing = c->isGrounded && angle > turboClimbAngle && c->Speed() < c->MaxSpeed;
  bool turbo = useTurbo && c->isEnoughTurbo && (climbing || !fuel);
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
  buttons_.Set(*c, fuel, turbo, tilt);
}
