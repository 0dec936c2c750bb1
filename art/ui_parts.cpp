#include "art/ui_parts.h"

#include "art/sprites.h"
#include "engine/core/game_object.h"
#include "engine/ui/text_sprites.h"

namespace art::ui_parts {

using engine::Color;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

RectTransform& Element(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform& rt = engine::ui::CreateUIObject(name, parent, size);
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition(position);
  return rt;
}

RectTransform& Filling(const std::string& name, RectTransform& parent) {
  RectTransform& rt = engine::ui::CreateUIObject(name, parent);
  rt.Stretch();
  return rt;
}

Image& Picture(RectTransform& rt, const std::string& sprite, Color color, bool sliced) {
  Image& img = rt.gameObject().AddComponent<Image>();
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

Text& Label(RectTransform& rt, std::string text, float size, Color color, engine::ui::TextAlignment align, bool bold) {
  Text& t = rt.gameObject().AddComponent<Text>();
  t.text(std::move(text));
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  t.bold = bold;
  t.raycastTarget = false;
  return t;
}

}  // namespace art::ui_parts
