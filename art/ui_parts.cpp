#include "art/ui_parts.h"

#include "art/sprites.h"
#include "engine/core/game_object.h"

namespace art::ui_parts {

engine::ui::Image& Picture(engine::ui::RectTransform& rt, const std::string& sprite, engine::Color color, bool sliced) {
  auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
  if (!sprite.empty()) img.sprite = Sprites::Get(sprite);
  img.color = color;
  img.raycastTarget = false;
  if (sliced) {
    img.type = engine::ui::ImageType::Sliced;
    img.pixelsPerUnitMultiplier = 1.4f;
  }
  return img;
}

}  // namespace art::ui_parts
