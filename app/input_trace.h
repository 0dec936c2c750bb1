#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {
class InputAction;
}

/// Logs what input reaches the game, so a run in a real window can be checked
/// from outside: the stage's actions as they are pressed, every press and
/// click the UI takes (and by which pointer), the pad's cursor as it moves.
class InputTrace : public engine::EngineSystem {
 public:
  static InputTrace& Get();
  InputTrace();
  /// After the UI has handled the frame's pointers.
  int order() const override { return 600; }
  void PollEvents() override;
  void Shutdown() override;

 private:
  std::vector<engine::InputAction*> actions_;
  engine::Vec2 cursorLogged_{-1, -1};
  /// Compared only, never followed: the button may be gone.
  const void* focusLogged_ = nullptr;
};
