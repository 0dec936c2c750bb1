/*
 * Gives the service overlays the game's look: picture requests go on to the shared UI parts, and
 * colours come from the palette.
 */
#include "art/overlay_style.h"

#include <memory>

#include "art/palette.h"
#include "art/ui_parts.h"

namespace art {

engine::ui::Image& OverlayStyle::Picture(engine::ui::RectTransform& rt, const std::string& sprite, engine::Color color,
                                         bool sliced) const {
  return ui_parts::Picture(rt, sprite, color, sliced);
}

const OverlayStyle::Colours& OverlayStyle::colours() const {
  // Filled on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const Colours kit = [] {
    Colours c;
    c.sky = palette::sky;
    c.grass = palette::grass;
    c.soil = palette::dirt;
    c.highlight = palette::gold;
    c.ink = palette::ink;
    c.shadow = palette::navyDeep;
    c.light = palette::white;
    c.muted = palette::steelDeep;
    return c;
  }();
  return kit;
}

void InstallOverlayStyle() { services::overlays::InstallStyle(std::make_shared<OverlayStyle>()); }

}  // namespace art
