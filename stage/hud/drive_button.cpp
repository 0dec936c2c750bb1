/*
 * Keeps the ids of the pointers that are down and reports when that list stops being empty and
 * when it becomes empty again.
 */
#include "stage/hud/drive_button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/selectable.h"

void DriveButton::OnPointerDown(const engine::PointerEvent& e) {
  // A repeated down would store the id twice, and one up would then not release the button.
  if (std::find(pointers_.begin(), pointers_.end(), e.pointerId) != pointers_.end()) return;
  auto* selectable = GetComponent<engine::ui::Selectable>();
  if (selectable && !selectable->IsInteractable()) return;
  pointers_.push_back(e.pointerId);
  if (pointers_.size() == 1 && onPress) onPress();
}

void DriveButton::OnPointerUp(const engine::PointerEvent& e) {
  auto it = std::find(pointers_.begin(), pointers_.end(), e.pointerId);
  if (it == pointers_.end()) return;
  pointers_.erase(it);
  if (pointers_.empty() && onRelease) onRelease();
}

void DriveButton::OnDisable() {
  if (pointers_.empty()) return;
  // Cleared before the callback, so isHeld() is already false there and a late up finds nothing to
  // release.
  pointers_.clear();
  if (onRelease) onRelease();
}
