#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"

/// Turns the presses of one on-screen driving button into a held control: the
/// first finger (or the mouse, or a key through the hardware controller) that
/// goes down on it presses, the last one to come up releases. Each pointer is
/// counted once, so two fingers on one button hold it until both let go. A
/// button that is not interactable takes no new press; releases always pass.
class DriveButton : public engine::Component {
 public:
  std::function<void()> onPress;
  std::function<void()> onRelease;

  bool isHeld() const { return !pointers_.empty(); }

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  /// A button switched off lets go of whatever held it.
  void OnDisable() override;

 private:
  std::vector<int> pointers_;
};
