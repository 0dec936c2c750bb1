/*
 * Wraps common UI construction steps for scene builders: a canvas on its own object, a placed box,
 * a hidden dimmer and the currency flights. Elements are created under the parent passed in and
 * returned by reference or through the caller's Ref arguments. Only the text sprites go elsewhere,
 * into a list handed to the text system.
 */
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
    // The copy gets the short name that a tag such as <sprite name="coin"> uses, while the sprite
    // from art::Sprites keeps its own.
    auto named = std::make_shared<engine::render::Sprite>(*icon);
    named->name = name;
    sprites.push_back(named);
  }
  engine::ui::SetTextSprites(std::move(sprites));
}

engine::ui::Image& HiddenDimmer(engine::ui::RectTransform& root) {
  engine::ui::RectTransform& fader = art::ui_parts::Filling("Fader", root);
  // White at alpha 0, so fading in only has to raise the alpha.
  engine::ui::Image& dimmer = art::ui_parts::Picture(fader, "dimmer", engine::Color{1, 1, 1, 0});
  dimmer.raycastTarget = true;
  fader.gameObject().SetActive(false);
  return dimmer;
}

void BuildCurrencyFlights(engine::ui::RectTransform& parent, engine::Ref<CoinAnimator>& coins,
                          engine::Ref<CoinAnimator>& gems, engine::Ref<CoinAnimator>& fuel) {
  using engine::ui::RectTransform;
  const std::pair<engine::Ref<CoinAnimator>*, const char*> flights[] = {
      {&coins, "icon_coin"}, {&gems, "icon_gem"}, {&fuel, "icon_fuel"}};
  for (const auto& [animator, icon] : flights) {
    RectTransform& holder = art::ui_parts::Filling("Flights", parent);
    CoinAnimator& a = holder.gameObject().AddComponent<CoinAnimator>();
    a.coinsHolder = holder;
    // The template is stored and called later, so it holds its own copy of the icon pointer, which
    // points at a string literal and stays valid.
    a.coinTemplate = [icon = icon](RectTransform& h) -> RectTransform& {
      RectTransform& rt = engine::ui::CreateUIObject("Icon", h, {80, 80});
      art::ui_parts::Picture(rt, icon);
      return rt;
    };
    *animator = a;
  }
}

}  // namespace scenes::ui_build
