/*
 * Flips a stored flag on a click, fades the graphic to match and notifies listeners of changes;
 * silent sets and enabling show the state at once.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine::ui {

void Toggle::isOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  // Starts the fade before listeners run, as they may set the toggle again.
  ShowGraphic(false);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic(true);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  isOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic(true);
}

void Toggle::ShowGraphic(bool instant) {
  if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

}  // namespace engine::ui
