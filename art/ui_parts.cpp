#include "art/ui_parts.h"

#include "art/sprites.h"
#include "engine/core/game_object.h"
#include "engine/ui/text_sprites.h"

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

void RegisterInlineIcons() {
  std::vector<engine::render::SpritePtr> sprites;
  for (const char* name : {"coin", "gem", "fuel", "star", "chest", "turbo", "lock"}) {
    auto icon = Sprites::Get(std::string("icon_") + name);
    if (!icon) continue;
    auto named = std::make_shared<engine::render::Sprite>(*icon);
    named->name = name;
    sprites.push_back(named);
  }
  engine::ui::SetTextSprites(std::move(sprites));
}

}  // namespace art::ui_parts
