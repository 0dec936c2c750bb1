// The quests' part of the menu: their titles follow the language, and the
// back key closes the quest dialog wherever it is opened from.
#include "progression/quests/quest_dialog_window.h"
#include "progression/quests/quest_manager.h"
#include "scenes/menu/menu_build.h"

namespace scenes::menu_build {

void WireQuests(MenuBuild& b) {
  b.menu.progression.loadQuestTitles = [] {
    if (QuestManager::I) QuestManager::I->LoadQuestTitles();
  };
  b.menu.windows[static_cast<size_t>(MenuWindow::QuestDialog)] = {
      [] { return QuestDialogWindow::I && QuestDialogWindow::I->opened; }, nullptr,
      [] {
        if (QuestDialogWindow::I) QuestDialogWindow::I->HideWindow();
      }};
}

}  // namespace scenes::menu_build
