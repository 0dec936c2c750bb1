#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace art {

/// The art kit's pictures by name, drawn by code and packed into one atlas the
/// first time any is asked for:
///   icons   "icon_coin", "icon_gem", "icon_fuel", "icon_turbo", "icon_lock", "icon_star",
///           "icon_chest", "icon_box", "icon_settings", "icon_pause", "icon_close",
///           "icon_arrow_left", "icon_arrow_right" (128 px)
///   UI      "panel", "panel_dark" (nine-slice), "button_green", "button_orange", "button_blue"
///           (nine-slice), "progress_bg", "progress_fill" (nine-slice), "dimmer" (black), "white"
///   world   "car_body", "car_wheel", "road_edge", "particle_dot"
/// Every sprite has 100 pixels per unit and its pivot at the centre.
class Sprites {
 public:
  /// Null (and a warning) for an unknown name.
  static engine::render::SpritePtr Get(std::string_view name);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
  static std::shared_ptr<engine::render::Texture> atlas();
  /// Steps that make the atlas ahead of its first use, a share a frame (none once it is made).
  static std::vector<std::function<void()>> PreparationSteps();
};

}  // namespace art
