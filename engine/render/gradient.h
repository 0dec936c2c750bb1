#pragma once

#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine::render {

/// Colour keys over 0..1, blended linearly; before the first key and after the last the end keys hold.
struct Gradient {
  std::vector<std::pair<float, Color>> keys;

  Gradient() = default;
  Gradient(Color c) : keys{{0.f, c}} {}  // NOLINT: a single colour reads as a gradient
  Gradient(Color from, Color to) : keys{{0.f, from}, {1.f, to}} {}
  Gradient(std::vector<std::pair<float, Color>> k) : keys(std::move(k)) {}  // NOLINT

  Color Evaluate(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t <= keys[i].first) {
        float span = keys[i].first - keys[i - 1].first;
        return Color::Lerp(keys[i - 1].second, keys[i].second, span > 0 ? (t - keys[i - 1].first) / span : 1.f);
      }
    }
    return keys.back().second;
  }
};

}  // namespace engine::render
