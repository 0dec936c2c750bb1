#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

/// The upgrade cards stand above the dimmer behind the upgrade window; this
/// darkens a card like the dimmer (and keeps presses off it) unless the card's
/// cut-out of the dimmer, its inverse mask, is shown.
class CardShade : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> shade;
  engine::Ref<engine::ui::Image> dimmer;
  engine::Ref<engine::GameObject> inverseMask;

  void LateUpdate() override;
};
