#include "scenes/ui_build.h"

#include <memory>
#include <vector>

#include "art/sprites.h"
#include "engine/core/game_object.h"
#include "engine/ui/text_sprites.h"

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

void RegisterCurrencySprites() {
  std::vector<engine::render::SpritePtr> sprites;
  for (const char* name : {"coin", "gem", "fuel"}) {
    auto icon = art::Sprites::Get(std::string("icon_") + name);
    auto named = std::make_shared<engine::render::Sprite>(*icon);
    named->name = name;
    sprites.push_back(named);
  }
  engine::ui::SetTextSprites(std::move(sprites));
}

}  // namespace scenes::ui_build
