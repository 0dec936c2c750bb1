#pragma once

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

class QuestDialogWindow;
class QuestItem;
class QuestWindow;
class QuestWindowGarageUI;
struct QuestPassUIDataCollection;

namespace scenes::menu {

/// The size of one quest item on the reference canvas.
inline constexpr engine::Vec2 kQuestItemSize{440, 250};

/// The quest views' pictures (the item panels and a silhouette per car), made once.
const QuestPassUIDataCollection& QuestItemPictures();

/// One quest item for `slot` (a prefab): the panel that takes the presses, the
/// content that slides (picture, car, title, progress bar, reward), the claim
/// label, the NEW badge, the replace symbol and the countdown. `position` is its
/// centre from the parent's centre. The result screen's rows are made by it too.
QuestItem& BuildQuestItem(engine::ui::RectTransform& parent, int slot, engine::Vec2 position,
                          const QuestPassUIDataCollection& pictures);

/// The quest dialog's part of the menu under `canvas` (closed): dimmer, panel,
/// title, question, the price button and a close button. It offers the shop's
/// not-enough dialog when gems are short and counts the top bar's gems down.
QuestDialogWindow& BuildQuestDialog(engine::ui::RectTransform& canvas);

/// The quest window under `canvas` (closed, off screen above): the eight items,
/// the pass strip with its bar, numbers, marker and final bonus, the back button,
/// the top bar's place and the reward flights. Its garage part sits on the same object.
QuestWindow& BuildQuestWindow(engine::ui::RectTransform& canvas);

/// The garage's quest button gets the pass's plate beside it (bar, next reward,
/// label) and a badge; `questsButton` is the button's picture.
void BuildQuestButtonUI(QuestWindowGarageUI& garage, engine::ui::Image& questsButton);

}  // namespace scenes::menu
