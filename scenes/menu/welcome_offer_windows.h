#pragma once

#include "engine/ui/rect_transform.h"

class MenuTextController;
class WelcomeOfferController;

namespace scenes::menu {

/// The welcome offer's two windows: the small one hangs under the top bar on
/// `barCanvas` (off screen above until it slides in), the big one with its dimmer
/// sits on `windowCanvas` (off screen until it opens). `topBar` is the menu's top
/// bar (the small window hangs below it); the menu's text controller, when given,
/// writes their titles and "ends in" line.
WelcomeOfferController& BuildWelcomeOffer(engine::ui::RectTransform& barCanvas, engine::ui::RectTransform& windowCanvas,
                                          engine::ui::RectTransform* topBar, MenuTextController* texts = nullptr);

}  // namespace scenes::menu
