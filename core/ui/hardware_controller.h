#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/input/input_action.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event.h"

/// Lets the keyboard and a gamepad press the stage's four driving buttons as a
/// finger would: a press sends the button pointer-enter and pointer-down, a
/// release pointer-enter and pointer-up.
class HardwareController : public engine::Component {
 public:
  /// Keyboard and gamepad may press the driving buttons; off while a window with a cursor is open.
  static inline bool InputEnabled = false;

  engine::Ref<engine::ui::Button> btnGas, btnTurbo, btnLeanBack, btnLeanForward;
  /// The actions' names.
  std::string iasGas, iasTurbo, iasLeanBack, iasLeanForward;

  HardwareController();
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Drive {
    engine::Ref<engine::ui::Button>* button = nullptr;
    engine::InputAction* action = nullptr;
    /// The input holds the button down.
    bool holding = false;
  };
  void Handle(Drive& d, bool isTurbo);
  void Press(Drive& d);
  void Release(Drive& d);
  void ReleaseAll();

  engine::InputAction *_iaGas = nullptr, *_iaTurbo = nullptr, *_iaLeanBack = nullptr, *_iaLeanForward = nullptr;
  engine::PointerEvent _eventData;
  std::array<Drive, 4> drives_;
  bool wasEnabled_ = false;
};
