#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

/// Sets the centre of mass of the body on its own object when it is created.
class CenterOfMass : public engine::Component {
 public:
  engine::Vec2 center;
  void Awake() override;
};
