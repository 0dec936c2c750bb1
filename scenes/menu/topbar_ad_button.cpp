/*
 * Builds the video button in two layers: an outer holder that carries the controller, and an inner
 * root with the pill, the icon, the reward text and the Button. Only the inner root is switched
 * off at the end, so the controller's object is still active. The pill and the icon both take
 * raycasts, and a click on the button goes to the controller's OnAdButtonClick.
 */
#include "scenes/menu/topbar_ad_button.h"

#include "art/ads/ad_art.h"
#include "art/palette.h"
#include "art/ui_parts.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "store/ads/topbar_ad_button_controller.h"

namespace scenes::menu {

using engine::Color;
using engine::Vec2;
using namespace engine::ui;
using art::ui_parts::Element;
using art::ui_parts::Filling;

TopbarAdButtonController& BuildTopbarAdButton(RectTransform& bar, Vec2 anchor, Vec2 anchoredPosition) {
  // The controller stays on while the button hides, so a paid video can still show it again.
  RectTransform& holder = Element("TopbarAdButton", bar, anchor, anchoredPosition, {230, 96});
  auto& controller = holder.gameObject().AddComponent<TopbarAdButtonController>();
  RectTransform& root = Filling("Button", holder);
  RectTransform& pill = Element("Pill", root, {0.5f, 0.5f}, {20, -2}, {190, 78});
  art::ui_parts::Picture(pill, "button_green", Color::white(), true).raycastTarget = true;
  RectTransform& icon = Element("Icon", root, {0, 0.5f}, {46, 0}, {96, 96});
  Image& mark = icon.gameObject().AddComponent<Image>();
  mark.sprite = art::ads::Get("topbar_video");
  mark.raycastTarget = true;
  Text& amount = art::ui_parts::Label(Element("Reward", root, {0.5f, 0.5f}, {44, 0}, {120, 60}), "", 40,
                                      art::palette::white, TextAlignment::Center, true);
  amount.enableAutoSizing = true;
  amount.fontSizeMin = 20;
  amount.fontSizeMax = 40;
  Button& button = root.gameObject().AddComponent<Button>();
  // The controller is captured by plain reference, so it must live as long as the button does; the
  // button sits under the controller's own object.
  button.onClick.AddListener(controller, [&controller] { controller.OnAdButtonClick(); });
  controller.adButton = button;
  controller.rewardText = amount;
  root.gameObject().SetActive(false);
  return controller;
}

}  // namespace scenes::menu
