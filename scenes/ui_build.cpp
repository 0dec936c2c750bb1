#include "scenes/ui_build.h"

#include "art/sprites.h"
#include "engine/core/game_object.h"

namespace scenes::ui_build {

using engine::ui::RectTransform;

RectTransform& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
  auto& go = scene.CreateGameObject(name);
  auto& rt = go.AddComponent<RectTransform>();
  go.AddComponent<engine::ui::Canvas>().sortingOrder = sortingOrder;
  return rt;
}

RectTransform& Box(const std::string& name, RectTransform& parent, engine::Vec2 centre, engine::Vec2 size) {
  RectTransform& rt = engine::ui::CreateUIObject(name, parent, size);
  rt.anchoredPosition(centre);
  return rt;
}

RectTransform& FullScreen(const std::string& name, RectTransform& parent) {
  RectTransform& rt = engine::ui::CreateUIObject(name, parent);
  rt.Stretch();
  return rt;
}

engine::ui::Image& Picture(RectTransform& rt, const std::string& sprite, engine::Color color) {
  auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
  if (!sprite.empty()) img.sprite = art::Sprites::Get(sprite);
  img.color = color;
  img.raycastTarget = false;
  return img;
}

engine::ui::Text& Label(RectTransform& rt, const std::string& text, float fontSize, engine::ui::TextAlignment alignment,
                        engine::Color color) {
  auto& label = rt.gameObject().AddComponent<engine::ui::Text>();
  label.text(text);
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.color = color;
  label.raycastTarget = false;
  return label;
}

}  // namespace scenes::ui_build
