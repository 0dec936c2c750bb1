#pragma once

#include <optional>

#include "engine/core/transform.h"

/// Conveniences on transforms.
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
};
