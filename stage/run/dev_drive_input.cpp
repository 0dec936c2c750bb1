/*
 * Turns keyboard and gamepad input into the same down and up calls that on-screen buttons would
 * make on the car. Awake sets up four named actions, and Update reads their edges and current
 * state every frame. Gas and turbo are independent, while the two lean directions share one
 * control on the car and have to be resolved against each other.
 */
#include "stage/run/dev_drive_input.h"

#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "stage/car/car_controller.h"

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::InputBinding;
using engine::Key;

namespace {

engine::InputAction& Action(const char* name, std::initializer_list<InputBinding> bindings) {
  engine::InputAction& a = engine::InputSystem::Get().AddAction(name);
  // Bindings are added only to an action that has none, so a second Awake under the same name does
  // not double them.
  if (a.bindings().empty()) {
    for (const InputBinding& b : bindings) a.AddBinding(b);
  }
  return a;
}

}  // namespace

void DevDriveInput::Awake() {
  gas_ = &Action("dev_gas",
                 {InputBinding::OfKey(Key::RightArrow), InputBinding::OfKey(Key::D),
                  InputBinding::OfAxis(GamepadAxis::RightTrigger), InputBinding::OfGamepad(GamepadButton::South)});
  turbo_ =
      &Action("dev_turbo", {InputBinding::OfKey(Key::Space), InputBinding::OfKey(Key::LeftShift),
                            InputBinding::OfKey(Key::RightShift), InputBinding::OfGamepad(GamepadButton::RightShoulder),
                            InputBinding::OfGamepad(GamepadButton::West)});
  leanBack_ =
      &Action("dev_lean_back",
              {InputBinding::OfKey(Key::LeftArrow), InputBinding::OfKey(Key::A), InputBinding::OfKey(Key::UpArrow),
               InputBinding::OfKey(Key::W), InputBinding::OfAxis(GamepadAxis::LeftTrigger),
               InputBinding::OfAxis(GamepadAxis::LeftX, -0.5f), InputBinding::OfGamepad(GamepadButton::DpadLeft)});
  leanForward_ = &Action("dev_lean_forward", {InputBinding::OfKey(Key::DownArrow), InputBinding::OfKey(Key::S),
                                              InputBinding::OfAxis(GamepadAxis::LeftX, 0.5f),
                                              InputBinding::OfGamepad(GamepadButton::DpadRight)});
}

void DevDriveInput::Update() {
  CarController* c = car ? car.get() : CarController::I.get();
  // Without a car the frame's presses and releases are dropped, not stored for later.
  if (!c) return;
  // Presses and releases, as the on-screen buttons would send them.
  if (gas_->WasPressedThisFrame() && gas_->IsPressed()) c->GasDown();
  // If both edges fall in one frame, the current state decides, so only one of GasDown and GasUp
  // is sent.
  if (gas_->WasReleasedThisFrame() && !gas_->IsPressed()) c->GasUp();
  if (turbo_->WasPressedThisFrame() && turbo_->IsPressed()) c->TurboDown();
  if (turbo_->WasReleasedThisFrame() && !turbo_->IsPressed()) c->TurboUp();
  bool back = leanBack_->IsPressed(), forward = leanForward_->IsPressed();
  // Releasing one direction while the other is held hands control back to the held one. Hold left,
  // tap right: the car leans back, then forward, then back again.
  if ((leanBack_->WasPressedThisFrame() && back) || (leanForward_->WasReleasedThisFrame() && back)) c->RotateLeftDown();
  if ((leanForward_->WasPressedThisFrame() && forward) || (leanBack_->WasReleasedThisFrame() && forward))
    c->RotateRightDown();
  // The lean ends only once neither direction is held.
  if (!back && !forward && (leanBack_->WasReleasedThisFrame() || leanForward_->WasReleasedThisFrame())) c->RotateUp();
}
