#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::anim {
class SkeletonAnimation;
}

/// One of the zombies crowding a tower's foot: it shakes the tower from its
/// side or climbs it, and falls like any zombie once hit.
class SurvivorsZombie : public engine::Component {
 public:
  engine::Ref<engine::anim::SkeletonAnimation> skeletonAnimation;
  /// It stands left of the tower (it shakes it facing right).
  bool isOnLeft = false;

  /// The pose for the two coin tosses a and b (each 0 or 1).
  static std::string PoseFor(bool isOnLeft, int a, int b);

  void Start() override;
};
