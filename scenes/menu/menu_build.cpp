/*
 * Supplies the building blocks the menu's areas share: placed elements, pictures, labels, buttons
 * and hidden windows. The helpers stack: Centred is At with a middle anchor, RoundButton lays an
 * icon over a face and ends in MakeButton, and WindowPanel combines a panel, a header and a
 * FittedLabel. They hold no state of their own; what they create lives under the parent passed in,
 * and the returned references point there.
 */
#include "scenes/menu/menu_build.h"

#include <algorithm>

#include "art/menu/menu_art.h"
#include "art/palette.h"
#include "art/sprites.h"
#include "art/ui_parts.h"
#include "core/ui/button_tween.h"
#include "engine/core/game_object.h"

namespace scenes::menu_build {

using engine::Vec2;
using engine::ui::RectTransform;
namespace pal = art::palette;

RectTransform& At(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  return art::ui_parts::Element(name, parent, anchor, position, size);
}

RectTransform& Centred(const std::string& name, RectTransform& parent, Vec2 position, Vec2 size) {
  return At(name, parent, {0.5f, 0.5f}, position, size);
}

engine::ui::Image& MenuPicture(RectTransform& rt, const std::string& sprite, bool sliced) {
  auto& img = art::ui_parts::Picture(rt, "");
  img.sprite = art::menu::Sprite(sprite);
  if (sliced) img.type = engine::ui::ImageType::Sliced;
  return img;
}

engine::ui::Text& FittedLabel(RectTransform& rt, const std::string& text, float size, engine::Color color,
                              engine::ui::TextAlignment align) {
  auto& label = art::ui_parts::Label(rt, text, size, color, align, true);
  label.enableAutoSizing = true;
  label.fontSizeMax = size;
  // A size of 54 may shrink to 32.4 before the text no longer fits.
  label.fontSizeMin = size * 0.6f;
  return label;
}

engine::ui::Button& MakeButton(RectTransform& rt, std::function<void()> onClick) {
  auto& go = rt.gameObject();
  // The picture must be on the element before this call; one added later wouldn't be made to catch
  // presses here.
  if (auto* img = go.GetComponent<engine::ui::Image>()) img->raycastTarget = true;
  auto& button = go.AddComponent<engine::ui::Button>();
  button.onClick.AddListener(go, std::move(onClick));
  go.AddComponent<ButtonTween>().btn = button;
  return button;
}

engine::ui::Button& RoundButton(RectTransform& rt, const std::string& face, const std::string& icon,
                                std::function<void()> onClick, float iconShare) {
  MenuPicture(rt, face);
  // The icon's size comes from sizeDelta, so rt needs a fixed size rather than stretched anchors:
  // 72 at a share of 0.6 gives 43.2.
  Vec2 s = rt.sizeDelta * iconShare;
  auto& iconRt = Centred("Icon", rt, {0, 0}, s);
  // The menu's own icons, else the kit's.
  auto& img = art::ui_parts::Picture(iconRt, "");
  img.sprite = art::menu::Has(icon) ? art::menu::Sprite(icon) : art::Sprites::Get(icon);
  return MakeButton(rt, std::move(onClick));
}

RectTransform& WindowPanel(MenuBuild& b, const std::string& name, Vec2 size, const std::string& title,
                           engine::ui::Text** titleLabel) {
  auto& panel = Centred(name, b.windowCanvas, {0, 900}, size);
  art::ui_parts::Picture(panel, "panel", engine::Color::white(), true).raycastTarget = true;
  // A panel 700 wide gets a header of 540, one 900 wide is held at 640; below 160 the width would
  // turn negative.
  auto& header = At("Header", panel, {0.5f, 1}, {0, 0}, {std::min(size.x - 160, 640.f), 116});
  MenuPicture(header, "window_header", true);
  auto& text = FittedLabel(Centred("Title", header, {0, 6}, {header.sizeDelta.x - 70, 80}), title, 54);
  if (titleLabel) *titleLabel = &text;
  panel.gameObject().SetActive(false);
  return panel;
}

std::function<void()> OnMenu(MenuController& menu, void (MenuController::*call)()) {
  engine::Ref<MenuController> ref = menu;
  return [ref, call] {
    if (ref) (ref.get()->*call)();
  };
}

}  // namespace scenes::menu_build
