#pragma once

#include <functional>

#include "engine/core/component.h"

/// Counts game time and calls its callback every 10 s of it; nothing counts
/// while the time scale is 0. Lives on a persistent object of its own.
class PlayerPrefsBridgeTicker : public engine::Component {
 public:
  static constexpr float kInterval = 10;

  std::function<void()> _onTick;
  /// Game seconds since the last tick.
  float _t = 0;

  void Update() override;

  /// A new object "[PlayerPrefsBridgeTicker]" that survives scene changes, with a ticker calling onTick.
  static PlayerPrefsBridgeTicker& Create(std::function<void()> onTick);
};
