#pragma once

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

/// An on/off switch: a click flips it; its graphic (the check mark) fades in while on.
class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  /// Sets it and tells the listeners when it changed.
  void isOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(const PointerEvent& e) override;
  void OnEnable() override;

 private:
  void ShowGraphic(bool instant);
  bool isOn_ = false;
};

}  // namespace engine::ui
