#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

/// A selectable that runs its listeners when clicked.
class Button : public Selectable {
 public:
  UIEvent<> onClick;
  /// Clicks it as the pointer would (when active and interactable).
  void Press();
  void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine::ui
