#include "services/overlays/overlay_style.h"

#include "engine/core/game_object.h"

namespace services::overlays {
namespace {

std::shared_ptr<const Style>& Installed() {
  static std::shared_ptr<const Style> style;
  return style;
}

// Without the game's pictures a panel or a button is a flat box of its own
// colour; an icon or a picture is left out rather than drawn as a blank square.
engine::Color PlainColour(const std::string& sprite) {
  struct Plain {
    const char* name;
    engine::Color color;
  };
  static const Plain kPlain[] = {{"panel", engine::Color::FromRGB(0xeeeeee)},
                                 {"panel_dark", engine::Color::FromRGB(0x334455)},
                                 {"progress_bg", engine::Color::FromRGB(0x334455)},
                                 {"button_green", engine::Color::FromRGB(0x44aa44)},
                                 {"button_orange", engine::Color::FromRGB(0xffaa33)}};
  if (sprite.empty()) return engine::Color::white();
  for (const Plain& p : kPlain) {
    if (sprite == p.name) return p.color;
  }
  return engine::Color::clear();
}

}  // namespace

engine::ui::Image& Style::Picture(engine::ui::RectTransform& rt, const std::string& sprite, engine::Color color,
                                  bool) const {
  auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
  img.color = PlainColour(sprite) * color;
  img.raycastTarget = false;
  return img;
}

const Style::Colours& Style::colours() const {
  static const Colours plain;
  return plain;
}

void InstallStyle(std::shared_ptr<const Style> style) { Installed() = std::move(style); }

const Style& style() {
  static const Style plain;
  const auto& installed = Installed();
  return installed ? *installed : plain;
}

}  // namespace services::overlays
