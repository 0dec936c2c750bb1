/*
 * Builds on a RectTransform either a picture that ignores the pointer or a label that sizes its
 * own text, returning the new element for further changes.
 */
#include "art/ui_parts.h"

#include "art/sprites.h"
#include "engine/core/game_object.h"

namespace art::ui_parts {

engine::ui::Image& Picture(engine::ui::RectTransform& rt, const std::string& sprite, engine::Color color, bool sliced) {
  auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
  // With an empty name the image's sprite is left untouched.
  if (!sprite.empty()) img.sprite = Sprites::Get(sprite);
  img.color = color;
  img.raycastTarget = false;
  if (sliced) {
    img.type = engine::ui::ImageType::Sliced;
    img.pixelsPerUnitMultiplier = 1.4f;
  }
  return img;
}

engine::ui::Text& FittedLabel(engine::ui::RectTransform& rt, const std::string& text, float size, engine::Color color,
                              engine::ui::TextAlignment align) {
  engine::ui::Text& t = Label(rt, text, size, color, align, true);
  t.enableAutoSizing = true;
  // A size of 40 may shrink to 20, never lower.
  t.fontSizeMin = size * 0.5f;
  t.fontSizeMax = size;
  return t;
}

}  // namespace art::ui_parts
