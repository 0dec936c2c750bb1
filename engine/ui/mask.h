#pragma once

#include "engine/core/object.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

/// Clips everything below it to its rectangle (the screen box around it when
/// rotated); the pointer reaches what is below only inside it.
class RectMask : public UIBehaviour {
 protected:
  void Attach(RectTransform& rt) override;
  void Detach(RectTransform& rt) override;
};

/// A cut-out: its rectangle is a hole in everything drawn under `target` (its
/// parent unless set before it is enabled). Nothing draws in the hole and
/// nothing there catches the pointer, so what lies behind shows through and
/// can be pressed (a tutorial dimmer around the button it points at). The
/// cut-out's own children draw and take the pointer as usual.
class InverseMask : public UIBehaviour {
 public:
  Ref<RectTransform> target;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void Attach(RectTransform& rt) override;
  void Detach(RectTransform& rt) override;

 private:
  Ref<RectTransform> registeredWith_;
};

}  // namespace engine::ui
