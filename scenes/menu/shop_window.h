#pragma once

#include "engine/ui/rect_transform.h"

class MenuTextController;
class StoreController;
class StoreDialogController;

namespace scenes::menu {

struct ShopWindowParts {
  StoreController* shop = nullptr;
  StoreDialogController* confirmation = nullptr;
  StoreDialogController* notEnough = nullptr;
};

/// The shop's part of the menu scene under `canvas`: the window (closed), its four
/// tabs of cards, the no-internet screen, the not-enough-gems popup, the purchase
/// message and both dialogs above it. When the menu's text controller is given,
/// the shop's labels join it.
ShopWindowParts BuildShopWindow(engine::ui::RectTransform& canvas, MenuTextController* texts = nullptr);

}  // namespace scenes::menu
