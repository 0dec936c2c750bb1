#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

/// A label with rich-text links: a click on a link opens its target outside
/// the game (the settings window's privacy policy, terms and support mail).
class LinkLabel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;

  void OnPointerClick(const engine::PointerEvent& e) override;
};
