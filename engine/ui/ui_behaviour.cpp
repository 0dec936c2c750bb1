/*
 * Finds or adds the RectTransform beside the component on first use, caches it, and hands it to
 * Attach on enabling and Detach on disabling.
 */
#include "engine/ui/ui_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform& UIBehaviour::rectTransform() const {
  if (!rt_) {
    rt_ = gameObject().GetComponent<RectTransform>();
    if (!rt_) rt_ = &gameObject().AddComponent<RectTransform>();
  }
  return *rt_;
}

void UIBehaviour::OnEnable() { Attach(rectTransform()); }

void UIBehaviour::OnDisable() { Detach(rectTransform()); }

}  // namespace engine::ui
