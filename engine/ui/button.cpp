/*
 * Sends pointer clicks and direct calls through one active-and-interactable check before onClick.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace engine::ui
