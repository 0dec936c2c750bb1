#pragma once

#include <memory>

#include "engine/core/component.h"
#include "stage/car/car_data.h"

/// Names the tuning asset of a car template.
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
