#pragma once

#include "engine/ui/rect_transform.h"
#include "menu/garage/car_ui_object.h"

namespace garage {

/// Builds the picture of a car from its record and its art pieces under
/// `parent`: the body with every part (hidden until bought) and its wheels,
/// the lowest level-0 wheel resting on the parent's pivot line. A garage
/// picture also gets its UI physics bodies, wheel colliders and joints (off
/// until the car is dropped in).
CarUIObject& BuildCarPicture(engine::ui::RectTransform& parent, int carId, bool onMap);

}  // namespace garage
