// The two yes-or-no windows: quitting the game, and resetting the progress
// once the game is finished.
#include "art/menu/menu_art.h"
#include "art/palette.h"
#include "art/ui_parts.h"
#include "core/text/text_manager.h"
#include "engine/core/game_object.h"
#include "scenes/menu/menu_build.h"

namespace scenes::menu_build {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;
namespace pal = art::palette;

// The header, icon, question and two buttons share this height, so the icon and question offsets
// are taken as fractions of it in YesOrNo.
constexpr Vec2 kSize{960, 600};
// As tall as the settings window it opens over, so its header covers the settings' one.
constexpr Vec2 kResetSize{980, 800};

// Points at the four labels of one window. They are created empty, and the caller binds each to
// its own text, which lets both windows share one builder.
struct Question {
  engine::ui::Text* title;
  engine::ui::Text* question;
  engine::ui::Text* yes;
  engine::ui::Text* no;
};

// Fills a window with icon, question and two buttons. Icon and question hang from the top by a
// share of the height: 186 and 324 units down in the 600-high window, 248 and 432 in the 800-high
// one. The buttons keep a fixed distance from the bottom edge instead.
Question YesOrNo(RectTransform& window, const std::string& icon, std::function<void()> yes, std::function<void()> no) {
  Question q{};
  const Vec2 size = window.sizeDelta;
  MenuPicture(At("Icon", window, {0.5f, 1}, {0, -0.31f * size.y}, {130, 130}), icon);
  q.question =
      &FittedLabel(At("Question", window, {0.5f, 1}, {0, -0.54f * size.y}, {size.x - 120, 130}), "", 46, pal::navyDeep);
  auto& yesRt = At("Yes", window, {0.5f, 0}, {-210, 110}, {340, 116});
  MenuPicture(yesRt, "button_red", true);
  q.yes = &FittedLabel(Centred("Label", yesRt, {0, 5}, {290, 76}), "", 50);
  MakeButton(yesRt, std::move(yes));
  auto& noRt = At("No", window, {0.5f, 0}, {210, 110}, {340, 116});
  MenuPicture(noRt, "button_play", true);
  q.no = &FittedLabel(Centred("Label", noRt, {0, 5}, {290, 76}), "", 50);
  MakeButton(noRt, std::move(no));
  return q;
}

}  // namespace

// The title pointer and the Question are reused for the second window, so the quit window's texts
// must be stored before the reset window is built.
void BuildQuitAndResetWindows(MenuBuild& b) {
  engine::ui::Text* title = nullptr;
  auto& quit = WindowPanel(b, "QuitWindow", kSize, TextManager::quitText, &title);
  b.menu.quitWindow = quit;
  Question q = YesOrNo(quit, "icon_door", OnMenu(b.menu, &MenuController::QuitGame),
                       OnMenu(b.menu, &MenuController::HideQuitWindow));
  b.texts.quitHeaderText = *title;
  b.texts.quitQuestionText = *q.question;
  b.texts.quitYesButtonText = *q.yes;
  b.texts.quitNoButtonText = *q.no;

  auto& reset = WindowPanel(b, "ResetWindow", kResetSize, TextManager::resetProgressText, &title);
  b.menu.resetWindow = reset;
  engine::Ref<MenuController> menu = b.menu;
  q = YesOrNo(
      reset, "icon_warning",
      [menu] {
        // Two calls hang on this one button, so it has a lambda of its own: the progress is reset
        // first, then the window is hidden.
        if (!menu) return;
        menu->ResetProgress();
        menu->HideResetWindow();
      },
      OnMenu(b.menu, &MenuController::HideResetWindow));
  b.labels.Add(*title, TextManager::resetProgressText);
  b.labels.Add(*q.question, TextManager::resetConfirmText);
  b.labels.Add(*q.yes, TextManager::yesText);
  b.labels.Add(*q.no, TextManager::noText);
}

}  // namespace scenes::menu_build
