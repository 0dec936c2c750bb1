#pragma once

#include <memory>

#include "core/data/car_data.h"
#include "engine/core/component.h"

/// Names the record of a car template (its tuning, frame, outline, mounts and quirks).
class CarPrototypeData : public engine::Component {
 public:
  std::shared_ptr<const CarData> carData;
};

/// Marks a part of a car template as belonging to one tyre level; nothing reads it.
class CarWheels : public engine::Component {
 public:
  enum class WheelUpgrade : int { Base = 0, First = 1, Second = 2, Third = 3 };
  WheelUpgrade upgrade = WheelUpgrade::Base;
};
