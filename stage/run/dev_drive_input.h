#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class InputAction;
}
class CarController;

/// Drives the stage car straight from the keyboard and a gamepad in the
/// development stage, which has no HUD buttons: right arrow or D (or the right
/// trigger / south button) for gas; left arrow or A, up arrow or W (or the left
/// trigger, stick or pad left) lean back; down arrow or S (stick or pad right)
/// lean forward; space or shift (a shoulder or the west button) for turbo.
class DevDriveInput : public engine::Component {
 public:
  /// The car driven; the stage car when empty.
  engine::Ref<CarController> car;

  void Awake() override;
  void Update() override;

 private:
  engine::InputAction* gas_ = nullptr;
  engine::InputAction* turbo_ = nullptr;
  engine::InputAction* leanBack_ = nullptr;
  engine::InputAction* leanForward_ = nullptr;
};
