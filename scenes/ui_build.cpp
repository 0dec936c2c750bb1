#include "scenes/ui_build.h"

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

}  // namespace scenes::ui_build
