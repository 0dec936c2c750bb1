#pragma once

#include "services/overlays/overlay_style.h"

namespace art {

/// The service overlays drawn with the art kit's pictures and palette.
class OverlayStyle : public services::overlays::Style {
 public:
  engine::ui::Image& Picture(engine::ui::RectTransform& rt, const std::string& sprite, engine::Color color,
                             bool sliced) const override;
  const Colours& colours() const override;
};

/// Makes it the look of every overlay from now on.
void InstallOverlayStyle();

}  // namespace art
