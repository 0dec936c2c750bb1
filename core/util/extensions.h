#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

/// Conveniences on transforms and labels.
class Extensions {
 public:
  /// Sets the world position; a component not given keeps its value. The
  /// world is 2D, so z is accepted for the callers' sake and has no effect.
  static void SetPos(engine::Transform& tr, std::optional<float> x = std::nullopt,
                     std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt) {
    (void)z;
    engine::Vec2 p = tr.position();
    tr.position({x.value_or(p.x), y.value_or(p.y)});
  }

  /// Gives every label the same text; labels that are gone are skipped.
  static void SetText(std::span<const engine::Ref<engine::ui::Text>> labels, const std::string& text) {
    for (const auto& label : labels) {
      if (label) label->text(text);
    }
  }
};
