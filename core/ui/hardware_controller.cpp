#include "core/ui/hardware_controller.h"

#include "core/ui/game_input.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/ui/event_system.h"

using engine::ui::EventSystem;
using engine::ui::PointerEventType;

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(HardwareController::InputEnabled);

namespace {
// The pointer id the keyboard and gamepad press with (no mouse or finger uses it).
constexpr int kHardwarePointerId = -2;
}  // namespace

HardwareController::HardwareController()
    : iasGas(GameInput::kGas),
      iasTurbo(GameInput::kTurbo),
      iasLeanBack(GameInput::kLeanBack),
      iasLeanForward(GameInput::kLeanForward) {}

void HardwareController::Awake() {
  InputEnabled = true;
  _iaGas = &GameInput::Get(iasGas);
  _iaTurbo = &GameInput::Get(iasTurbo);
  _iaLeanBack = &GameInput::Get(iasLeanBack);
  _iaLeanForward = &GameInput::Get(iasLeanForward);
  drives_ = {Drive{&btnGas, _iaGas}, Drive{&btnTurbo, _iaTurbo}, Drive{&btnLeanBack, _iaLeanBack},
             Drive{&btnLeanForward, _iaLeanForward}};
  _eventData.pointerId = kHardwarePointerId;
}

void HardwareController::Update() {
  if (!InputEnabled) {
    // Switching the input off lets go of what it held: a button pressed by a
    // key must not stay down while the key's release is ignored.
    if (wasEnabled_) ReleaseAll();
    wasEnabled_ = false;
    return;
  }
  wasEnabled_ = true;
  for (size_t i = 0; i < drives_.size(); ++i) Handle(drives_[i], i == 1);
}

void HardwareController::OnDisable() { ReleaseAll(); }

void HardwareController::Handle(Drive& d, bool isTurbo) {
  engine::InputAction& a = *d.action;
  engine::ui::Button* button = d.button->get();
  if (!button) return;
  bool canPress = button->IsInteractable() && (!isTurbo || button->gameObject().activeInHierarchy());
  if (a.WasPressedThisFrame()) {
    // A tap shorter than a frame is pressed and released in one frame: the
    // button sees the press and then the release, as it would from a finger.
    if (canPress) Press(d);
    if (!a.IsPressed()) Release(d);
  } else if (a.WasReleasedThisFrame()) {
    Release(d);
  }
}

void HardwareController::Press(Drive& d) {
  engine::GameObject& target = (*d.button)->gameObject();
  EventSystem::Execute(target, PointerEventType::Enter, _eventData);
  EventSystem::Execute(target, PointerEventType::Down, _eventData);
  d.holding = true;
}

void HardwareController::Release(Drive& d) {
  if (!*d.button) return;
  engine::GameObject& target = (*d.button)->gameObject();
  EventSystem::Execute(target, PointerEventType::Enter, _eventData);
  EventSystem::Execute(target, PointerEventType::Up, _eventData);
  d.holding = false;
}

void HardwareController::ReleaseAll() {
  for (Drive& d : drives_) {
    if (d.holding) Release(d);
  }
}
