#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::render {
class SpriteRenderer;
}

// Scenery lights and fire: windows that flicker, a pumpjack that nods with
// its lamp blinking, a flare pipe that burns slow or fast.

/// A window or lamp whose light flickers for ever.
class HouseLight : public engine::Component {
 public:
  engine::Ref<engine::render::SpriteRenderer> light;
  void Start() override;
  /// Light off, then a flicker up to 0.35 and back, for ever.
  static void Blink(engine::render::SpriteRenderer& light);
};

/// A pumpjack: the beam nods slowly and the lamp blinks.
class OilRigAnimated : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hammer;
  engine::Ref<engine::render::SpriteRenderer> light;
  void Start() override;
};

/// A flare pipe: its flame burns slow or fast (or as placed), sparks when asked,
/// and its smoke starts only when the pipe comes into view.
class OilFlamePipeDecor : public engine::Component {
 public:
  enum class FlameType : int { Slow = 0, Fast = 1, NoFlame = 2 };
  bool enableSparks = false;
  FlameType flameType = FlameType::Slow;
  std::vector<engine::Ref<engine::GameObject>> sparks;
  engine::Ref<engine::GameObject> flameSlow;
  engine::Ref<engine::GameObject> flameFast;
  engine::Ref<engine::GameObject> particles;
  void Start() override;
  void OnBecameVisible() override;
};
