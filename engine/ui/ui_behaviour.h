#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

class RectTransform;

/// Base of the UI components. Each lives beside a RectTransform (added when
/// missing) and, while enabled, registers with it, so the canvas finds the
/// parts of an element without searching. Subclasses that override OnEnable or
/// OnDisable call these first.
class UIBehaviour : public Component {
 public:
  RectTransform& rectTransform() const;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Puts this component in (or takes it out of) its slot on the rect transform.
  virtual void Attach(RectTransform&) {}
  virtual void Detach(RectTransform&) {}

 private:
  mutable RectTransform* rt_ = nullptr;
};

}  // namespace engine::ui
