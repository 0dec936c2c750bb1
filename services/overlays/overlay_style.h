#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui.h"

namespace services::overlays {

/// The look of the overlays: the game installs its own, with its pictures and
/// its palette, so the stand-ins know nothing of the game's art. Without one
/// they draw in flat colours.
class Style {
 public:
  /// The colours the overlays paint with, by what they paint.
  struct Colours {
    engine::Color sky = engine::Color::FromRGB(0x88ccee);
    engine::Color grass = engine::Color::FromRGB(0x44aa44);
    engine::Color soil = engine::Color::FromRGB(0x996633);
    /// Prizes, prices and the ad's progress.
    engine::Color highlight = engine::Color::FromRGB(0xffdd44);
    /// Dark text and the bars behind the light one.
    engine::Color ink = engine::Color::FromRGB(0x222222);
    /// The headline's shadow and dark text on the sky.
    engine::Color shadow = engine::Color::FromRGB(0x223366);
    engine::Color light = engine::Color::white();
    /// Small print.
    engine::Color muted = engine::Color::FromRGB(0x888888);
  };

  virtual ~Style() = default;
  /// An image of the picture called `sprite` (the overlays ask for "panel",
  /// "panel_dark", "button_green", "button_orange", "progress_bg", "icon_box",
  /// "icon_coin", "icon_gem", "icon_chest", "icon_close", "car_body",
  /// "car_wheel" and "particle_dot"), tinted by `color`; sliced keeps a panel's
  /// corners. The plain style paints the tint alone. Catches no pointer.
  virtual engine::ui::Image& Picture(engine::ui::RectTransform& rt, const std::string& sprite, engine::Color color,
                                     bool sliced) const;
  virtual const Colours& colours() const;
};

/// Puts `style` in charge of every overlay made from now on; null brings the plain one back.
void InstallStyle(std::shared_ptr<const Style> style);
const Style& style();

}  // namespace services::overlays
