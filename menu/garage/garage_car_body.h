#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/physics/ui_collider2d.h"
#include "engine/ui/physics/ui_wheel_joint2d.h"
#include "engine/ui/rect_transform.h"

/// The body of a car picture with the parts the upgrades add. The wheel
/// images are in the car's wheel order, the last one the front wheel; a garage
/// body has one wheel joint per wheel, in the same order.
class GarageCarBody : public engine::Component {
 public:
  float wheelsOffsetY = -10;
  /// One plate per armour level, in level order.
  std::vector<engine::Ref<engine::ui::RectTransform>> armors;
  std::vector<engine::Ref<engine::ui::Image>> wheelImgs, wheelShadowImgs;
  engine::Ref<engine::ui::RectTransform> turbo, gun, gun2;
  engine::Ref<engine::ui::Image> hook;
  std::vector<engine::Ref<engine::ui::UiWheelJoint2D>> wheelJoints;
  /// What the wheels' positions and scales are measured against (the body itself for most cars).
  engine::Ref<engine::ui::RectTransform> wheelReference;

  engine::ui::RectTransform& rectTransform() const;
};

/// The garage floor: anything that lands on it is reported once per touch.
class GarageCarGround : public engine::Component {
 public:
  engine::Event<> fallen;
  void Start() override;
};

/// A zone just above the garage floor: reports whatever enters it.
class GarageCarGroundPreFall : public engine::Component {
 public:
  engine::Event<> entered;
  void Start() override;
};
