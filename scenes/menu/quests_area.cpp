// The quests' part of the menu: the quest window with the month's pass and the
// garage's quest button, their titles following the language, and the back key
// closing the quest dialog and the window wherever they are opened from.
#include "art/menu/menu_art.h"
#include "core/ui/ui_animation.h"
#include "progression/quests/quest_dialog_window.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/quest_pass_manager.h"
#include "progression/quests/quest_window.h"
#include "progression/quests/quest_window_garage_ui.h"
#include "scenes/menu/menu_build.h"
#include "scenes/menu/quest_views.h"
#include "store/boxes/box_opening_screen.h"
#include "store/boxes/box_reward_generator.h"
#include "store/shop/store_controller.h"

namespace scenes::menu_build {
namespace {

// A box checkpoint is drawn and opened by the box screen, which credits it.
void OpenPassBox(const std::string& boxProductID) {
  if (!BoxRewardGenerator::I || !BoxOpeningScreen::I) return;
  BoxOpeningScreen::I->StartOpening(BoxRewardGenerator::I->GenerateReward(boxProductID));
}

// After a checkpoint claim the mega-box offer starts unless it runs or was bought lately.
void OfferMegaBox() {
  if (!StoreController::I || !StoreController::I->card_MegaBox) return;
  SpecialOfferStoreCard& card = *StoreController::I->card_MegaBox;
  if (!card.specialOffer) return;
  if (!card.specialOffer->OfferActive() && card.specialOffer->PassedDurationSinceLastBuy()) card.ConditionMet();
}

}  // namespace

void BuildQuestWindowArea(MenuBuild& b) {
  QuestWindow& window = menu::BuildQuestWindow(b.windowCanvas);
  if (b.menu.questsBtn) {
    if (auto* image = b.menu.questsBtn->GetComponent<engine::ui::Image>()) {
      menu::BuildQuestButtonUI(*window.garageUI, *image);
      window.garageUI->garageQuestsBtn_Highlighted = art::menu::Sprite("round_yellow");
    }
  }
  engine::Ref<QuestWindow> w = window;
  b.menu.progression.initQuestWindow = [w]() -> engine::Routine {
    if (w) co_await w->Init();
  };
  b.menu.progression.openQuestWindow = [w] {
    if (w) w->ShowWindow();
  };
  b.menu.progression.updateQuestItems = [w] {
    if (w) w->UpdateItems(true);
  };
  b.menu.windows[static_cast<size_t>(MenuWindow::QuestWindow)] = {
      [w] { return w && w->windowOpened; }, [w] { return w && w->window && UIAnimation::IsMoving(*w->window); },
      [w] {
        if (w) w->HideWindow();
      }};
  QuestPassManager::openBox = OpenPassBox;
  QuestPassManager::checkpointClaimed = OfferMegaBox;
}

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
