#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine::render {
class SpriteRenderer;
}

/// A bank of mist that drifts, sways, swells and breathes while it is in view.
/// Each appearance starts afresh from the pose it had when first seen, so the
/// motion never piles up or wanders off.
class MistAnimated : public engine::Component {
 public:
  engine::Ref<engine::render::SpriteRenderer> mist;
  void OnBecameVisible() override;

 private:
  bool posed_ = false;
  engine::Vec2 scale_, position_;
};

/// A still bank of mist.
class MistDecor : public engine::Component {};
