/*
 * Leads the player through the first upgrade by making one control after another jump.
 * StartTutorial either opens with the closing picture and the Fuel card or, when Fuel has already
 * been bought, goes straight to Play. The jumps share the manager as tween target, so only one
 * runs at a time, while the continue button's timer belongs to the closing picture.
 * TutorialLevelImgOut ends that picture and clears the intro flag.
 */
#include "menu/garage/tutorial_manager.h"

#include "core/data/game_data_manager.h"
#include "core/ui/ui_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "menu/garage/upgrade_panel_controller.h"
#include "menu/garage/upgrade_window.h"
#include "menu/menu_controller.h"

namespace tw = engine::tween;
using Kind = GameDataManager::CarUpgrade;

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(TutorialManager::I);

namespace {

UpgradeUIObject* FuelCard() {
  return UpgradePanelController::I ? UpgradePanelController::I->GetUpgradeUIObject(Kind::Fuel) : nullptr;
}

}  // namespace

void TutorialManager::Awake() { I = this; }

void TutorialManager::OnDestroy() {
  tw::Kill(*this);
  // Cleared only while it still points here, since a newer manager's Awake may already have taken
  // it over.
  if (I.get() == this) I = nullptr;
}

void TutorialManager::Jump(engine::ui::RectTransform& target) {
  tw::Kill(*this);
  // Loops without end until the next Jump or OnDestroy kills the manager's tweens.
  tw::PunchAnchored(target, {0, 10}, 1, 0, 0).SetLoops(-1, tw::LoopType::Restart).SetTarget(*this);
}

void TutorialManager::Step_StartJumpingUpgradeCard() {
  if (UpgradeUIObject* card = FuelCard(); card && card->rectTransform) Jump(*card->rectTransform);
}

void TutorialManager::Step_StartJumpingUpgradeBuyButton() {
  if (UpgradeWindow::I && UpgradeWindow::I->buyButton) {
    Jump(*UpgradeWindow::I->buyButton->gameObject().GetComponent<engine::ui::RectTransform>());
  }
}

void TutorialManager::Step_StartJumpingPlayButton() {
  MenuController* menu = MenuController::I.get();
  if (!menu || !menu->playBtn) return;
  auto& rt = *menu->playBtn->gameObject().GetComponent<engine::ui::RectTransform>();
  // The jump starts from the lowered place. The shift is added to the current position, so each
  // call moves the button a further 5 down.
  rt.anchoredPosition(rt.anchoredPosition() - engine::Vec2{0, 5});
  Jump(rt);
}

void TutorialManager::StartTutorial() {
  MenuController* menu = MenuController::I.get();
  if (!menu || !GameDataManager::I) return;
  // Done before the level check, so the map is locked on the resumed path as well.
  if (menu->mapBtn) menu->mapBtn->interactable(false);
  // The steps are not stored: a game left after the Fuel purchase would
  // otherwise ask for the dearer next level with the coins that are left.
  if (GameDataManager::I->GetCarUpgradeLevel(GameDataManager::I->CarID(), Kind::Fuel) >= 1) {
    ResumeAtPlay();
    return;
  }
  if (menu->tutorialLevelFinishedImg) menu->tutorialLevelFinishedImg->SetActive(true);
  if (menu->playBtn) menu->playBtn->interactable(false);
  menu->WindowFader2In();
  if (UpgradePanelController::I) UpgradePanelController::I->ToggleInverseMasks(false);
  // All cut-outs were hidden just above, which leaves Fuel's as the only card showing through the
  // dimmer.
  if (UpgradeUIObject* card = FuelCard(); card && card->inverseMask) card->inverseMask->SetActive(true);
  Step_StartJumpingUpgradeCard();
  if (engine::ui::Button* next = menu->tutorialGarageBtn.get()) {
    engine::Ref<TutorialManager> self = this;
    next->onClick.AddListener(*this, [self] {
      if (self) self->TutorialLevelImgOut(0.2f);
    });
    next->gameObject().SetActive(false);
    engine::Ref<engine::GameObject> button = &next->gameObject();
    // Its own target: the steps' jumps must not cancel it.
    tw::DelayedCall(kContinueDelay, [button] {
      if (button) button->SetActive(true);
    }).SetTarget(*menu->tutorialLevelFinishedImg);
  }
}

// Relies on StartTutorial having checked the menu; the pointer is not tested again here.
void TutorialManager::ResumeAtPlay() {
  MenuController* menu = MenuController::I.get();
  if (UpgradeUIObject* card = FuelCard()) card->Disable();
  if (menu->playBtn) menu->playBtn->interactable(true);
  menu->WindowFader2In();
  // The dimmer stays visible but no longer catches presses, so they reach the Play button.
  if (menu->windowFader2) menu->windowFader2->raycastTarget = false;
  if (UpgradePanelController::I) UpgradePanelController::I->ToggleInverseMasks(false);
  if (menu->playBtnInverseMask) menu->playBtnInverseMask->SetActive(true);
  Step_StartJumpingPlayButton();
}

void TutorialManager::TutorialLevelImgOut(float delay) {
  MenuController* menu = MenuController::I.get();
  // Once the picture is hidden, a further call does nothing.
  if (!menu || !menu->tutorialLevelFinishedImg || !menu->tutorialLevelFinishedImg->activeSelf()) return;
  if (engine::ui::Button* next = menu->tutorialGarageBtn.get()) {
    next->interactable(false);
    next->onClick.RemoveAllListeners();
    tw::Kill(next->transform());
    // Stops the pending timer that shows the continue button, which could otherwise switch it on
    // again after the picture has gone.
    tw::Kill(*menu->tutorialLevelFinishedImg);
  }
  if (GameDataManager::I) GameDataManager::I->SetIntro(false);
  engine::ui::Image* fader = menu->topFader.get();
  engine::Ref<MenuController> m = menu;
  // May run after the menu is destroyed, so it holds a Ref and tests it first. The picture is
  // switched off before the fader clears, so the garage is what comes into view.
  auto hide = [m] {
    if (!m) return;
    if (m->tutorialLevelFinishedImg) m->tutorialLevelFinishedImg->SetActive(false);
    if (m->tutorialGarageBtn) m->tutorialGarageBtn->gameObject().SetActive(false);
    if (m->topFader) UIAnimation::FadeOutImage(*m->topFader, m->topFader->color, 0.4f);
  };
  // With no fader there is nothing to wait for, and the picture goes at once.
  if (!fader) return hide();
  UIAnimation::FadeInImage(*fader, fader->color, delay, 1, hide, 0);
}
