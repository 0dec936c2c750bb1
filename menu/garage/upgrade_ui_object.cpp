/*
 * Draws an upgrade card from the car's level, the price and the wallet, and handles the click that
 * opens, switches or closes the upgrade window. Set refreshes a card and copies its kind to the
 * large preview, so the preview shows the card set last. OnClick is the entry point: it reads the
 * panel's activeUpgrade, updates it, and then moves the window, the hanging panels and the cards
 * to match. In the tutorial only the Fuel card can open the window.
 */
#include "menu/garage/upgrade_ui_object.h"

#include "core/audio/menu_music_controller.h"
#include "core/data/balance_manager.h"
#include "core/text/text_manager.h"
#include "core/ui/ui_animation.h"
#include "engine/core/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/number_format.h"
#include "engine/ui/ui_tweens.h"
#include "menu/garage/tutorial_manager.h"
#include "menu/garage/upgrade_panel_controller.h"
#include "menu/garage/upgrade_sprites_manager.h"
#include "menu/garage/upgrade_window.h"
#include "menu/menu_controller.h"

namespace tw = engine::tween;
using Kind = GameDataManager::CarUpgrade;

namespace {

int SelectedCar() { return GameDataManager::I ? GameDataManager::I->CarID() : 0; }

int LevelOf(Kind kind) { return GameDataManager::I ? GameDataManager::I->GetCarUpgradeLevel(SelectedCar(), kind) : 0; }

int MaxOf(Kind kind) { return GameDataManager::I ? GameDataManager::I->GetMaxUpdateLevel(kind) : 0; }

void SetBar(engine::ui::Image* bar, const engine::render::SpritePtr& sprite) {
  if (bar) bar->sprite = sprite;
}

}  // namespace

void UpgradeUIObject::OnDestroy() {
  for (auto& bar : upgradeBarImgs) {
    if (bar) tw::Kill(bar->transform());
  }
  if (rectTransform) tw::Kill(rectTransform->transform());
  if (glowImg) tw::Kill(*glowImg);
}

bool UpgradeUIObject::isPreview() const {
  auto* panel = UpgradePanelController::I.get();
  return panel && panel->previewUIObject.get() == this;
}

std::string UpgradeUIObject::CardPrice(int price) { return engine::ui::FormatN0(price, " ") + TextManager::coinTMP; }

void UpgradeUIObject::Set(bool animateLastUpgrade) {
  upgradedBarIndex = -1;
  auto* panel = UpgradePanelController::I.get();
  UpgradeUIObject* preview = panel ? panel->previewUIObject.get() : nullptr;
  // The preview does not mirror itself. For any other card it shows as many bars as that card has:
  // three bars leave the preview's first three on and the rest off.
  if (preview && preview != this) {
    const size_t bars = upgradeBarImgs.size();
    for (size_t i = 0; i < preview->upgradeBarImgs.size(); ++i) {
      if (preview->upgradeBarImgs[i]) preview->upgradeBarImgs[i]->gameObject().SetActive(i < bars);
    }
    // Refresh reads carUpgrade for the level, icon and price, so the kind has to be handed over
    // first.
    preview->carUpgrade = carUpgrade;
    preview->Refresh(animateLastUpgrade);
  }
  Refresh(animateLastUpgrade);
}

void UpgradeUIObject::Refresh(bool animateLastUpgrade) {
  upgradedBarIndex = -1;
  const int level = LevelOf(carUpgrade), max = MaxOf(carUpgrade);
  SetUpgradeIcon();
  SetUpgradePriceAttribs();
  // Limited by both the maximum level and the bars the card has, so the loops below stay inside
  // the array.
  const int bars = std::min<int>(max, static_cast<int>(upgradeBarImgs.size()));
  // A finished upgrade shows each bar with the third sprite and has no next bar to pulse.
  if (level >= max) {
    for (int i = 0; i < bars; ++i) SetBar(upgradeBarImgs[static_cast<size_t>(i)].get(), barSprites[2]);
    StopActiveLineAnim();
    return;
  }
  for (int i = 0; i < bars; ++i) {
    engine::ui::Image* bar = upgradeBarImgs[static_cast<size_t>(i)].get();
    // At level 2 of 5, bars 0 and 1 get the second sprite and bars 2 to 4 the first. When
    // animated, bar 2, the next to buy, changes to the third sprite and becomes the marked bar.
    SetBar(bar, i < level ? barSprites[1] : barSprites[0]);
    if (animateLastUpgrade && i == level && bar) {
      tw::Scale(bar->transform(), 2.f, 0.1f).SetLoops(2, tw::LoopType::Yoyo);
      SetBar(bar, barSprites[2]);
      upgradedBarIndex = level;
    }
  }
  if (animateLastUpgrade) {
    StartActiveLineAnim();
  } else {
    StopActiveLineAnim();
  }
}

void UpgradeUIObject::SetUpgradeIcon() {
  if (!upgradeImg || !UpgradeSpritesManager::I) return;
  upgradeImg->sprite = UpgradeSpritesManager::I->GetSprite(carUpgrade, SelectedCar());
}

void UpgradeUIObject::SetUpgradePriceAttribs() {
  if (!upgradePriceText || !GameDataManager::I) return;
  GameDataManager& gdm = *GameDataManager::I;
  const int car = gdm.CarID();
  // Checked before the price is looked up, as a maxed kind has no next level to price.
  if (!gdm.CanUpgradeCar(car, carUpgrade)) {
    upgradePriceText->text(TextManager::maxedText);
    upgradePriceText->color = maxTextColor;
    return;
  }
  const int price =
      gdm.gameData.GetUpgradePrice(car, static_cast<int>(carUpgrade), gdm.GetCarUpgradeLevel(car, carUpgrade));
  upgradePriceText->text(CardPrice(price));
  // Coins equal to the price are enough: 500 coins for a price of 500 give the basic colour at
  // full alpha.
  engine::Color c = BalanceManager::coins < price ? notEnoughTextColor : basicTextColor;
  if (BalanceManager::coins >= price) c.a = 1;
  upgradePriceText->color = c;
}

void UpgradeUIObject::Disable() {
  if (button) button->enabled(false);
}

void UpgradeUIObject::StartActiveLineAnim() {
  StopActiveLineAnim();
  // The index is -1 unless the last Refresh marked a bar, and then nothing pulses.
  if (upgradedBarIndex < 0 || upgradedBarIndex >= static_cast<int>(upgradeBarImgs.size())) return;
  engine::ui::Image* bar = upgradeBarImgs[static_cast<size_t>(upgradedBarIndex)].get();
  if (bar) tw::Scale(bar->transform(), 1.2f, 0.4f).SetLoops(-1, tw::LoopType::Yoyo);
}

void UpgradeUIObject::StopActiveLineAnim() {
  for (auto& bar : upgradeBarImgs) {
    if (!bar) continue;
    tw::Kill(bar->transform());
    // A killed tween leaves the bar at the scale it had reached, so the size is put back by hand.
    bar->transform().localScale({1, 1});
  }
}

void UpgradeUIObject::MoveTo(float y) {
  if (!rectTransform) return;
  tw::MoveAnchored(*rectTransform, {rectTransform->anchoredPosition().x, y}, 0.2f);
}

void UpgradeUIObject::OpenUpgrade() {
  Set(true);
  if (backgroundImg) backgroundImg->sprite = backgroundSprites[0];
  auto* panel = UpgradePanelController::I.get();
  // In the tutorial OnClick has already shown the cut-out of the clicked card alone, and showing
  // them all would undo that.
  if (!GameDataManager::ShowTutorial && panel) panel->ToggleInverseMasks(true);
  MoveTo(kOpenY);
}

void UpgradeUIObject::CloseUpgrade() {
  auto* panel = UpgradePanelController::I.get();
  if (panel && panel->previewUIObject) panel->previewUIObject->StopActiveLineAnim();
  StopActiveLineAnim();
  Set(false);
  if (backgroundImg) backgroundImg->sprite = backgroundSprites[1];
  if (panel) {
    // In the tutorial only the Fuel cut-out is taken away; otherwise the whole row's are.
    if (GameDataManager::ShowTutorial) {
      UpgradeUIObject* tutorialCard = panel->GetUpgradeUIObject(Kind::Fuel);
      if (tutorialCard && tutorialCard->inverseMask) tutorialCard->inverseMask->SetActive(false);
    } else {
      panel->ToggleInverseMasks(false);
    }
  }
  MoveTo(kClosedY);
}

void UpgradeUIObject::BuyAnimation() {
  if (rectTransform) {
    // A second purchase during the animation starts it afresh instead of running two scalings
    // against each other.
    tw::Kill(rectTransform->transform());
    tw::Sequence& s = tw::NewSequence();
    s.Append(tw::Scale(rectTransform->transform(), 1.2f, 0.1f));
    s.Append(tw::Scale(rectTransform->transform(), 1.f, 0.1f));
    s.SetTarget(rectTransform->transform());
  }
  if (glowImg) {
    tw::Kill(*glowImg);
    tw::Sequence& s = tw::NewSequence();
    s.Append(tw::FadeAlpha(*glowImg, 0.5f, 0.1f));
    s.Append(tw::FadeAlpha(*glowImg, 0.f, 0.1f));
    s.SetTarget(*glowImg);
  }
  // Reads the level as it stands now, so the purchase must be stored before this call for the last
  // level to set off the wave.
  if (LevelOf(carUpgrade) < MaxOf(carUpgrade)) return;
  // A wave across the bars, played twice.
  const int n = static_cast<int>(upgradeBarImgs.size());
  for (int i = 0; i < n; ++i) {
    engine::ui::Image* bar = upgradeBarImgs[static_cast<size_t>(i)].get();
    if (!bar || !bar->gameObject().activeSelf()) continue;
    bar->transform().localScale({1, 1});
    // With five bars, bar 0 starts at 0.15 and 0.35 seconds and bar 4 at 0.35 and 0.55. Each swell
    // lasts 0.2 seconds, so here a bar's second one begins as its first ends.
    for (float extra : {0.f, 0.04f * static_cast<float>(n)}) {
      tw::Scale(bar->transform(), 1.4f, 0.1f).SetLoops(2, tw::LoopType::Yoyo).SetDelay(0.15f + 0.05f * i + extra);
    }
  }
}

void UpgradeUIObject::OnClick() {
  auto* panel = UpgradePanelController::I.get();
  auto* window = UpgradeWindow::I.get();
  if (!panel || !window) return;
  MenuController* menu = MenuController::I.get();
  // Clicks are dropped while the window or the Play button's background is moving, so an opening
  // or closing is not reversed halfway.
  if (window->window && UIAnimation::IsMoving(*window->window)) return;
  if (menu && menu->playBtnBg && UIAnimation::IsMoving(*menu->playBtnBg)) return;
  const Kind open = panel->activeUpgrade;
  if (GameDataManager::ShowTutorial) {
    // With Fuel open, a click on a card does nothing, so the tutorial's window cannot be closed or
    // switched from the row.
    if (open == Kind::Fuel) return;
    if (open == Kind::None && carUpgrade != Kind::Fuel) return;
  }
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
  if (GameDataManager::ShowTutorial) {
    panel->ToggleInverseMasks(false);
    if (inverseMask) inverseMask->SetActive(true);
    // Moves the jump from the Fuel card to the buy button, as starting a jump stops the one
    // before.
    if (TutorialManager::I) TutorialManager::I->Step_StartJumpingUpgradeBuyButton();
  }
  if (open == Kind::None) {
    panel->activeUpgrade = carUpgrade;
    window->SetUpgradeWindow(carUpgrade);
    // The hanging panels leave at once and the window follows after 0.45 seconds; closing uses the
    // same delay the other way round.
    if (menu) menu->HangingPanelsOut(0);
    window->ShowUpgradeWindow(0.45f);
    OpenUpgrade();
    return;
  }
  if (open == carUpgrade) {
    panel->activeUpgrade = Kind::None;
    window->HideUpgradeWindow(0);
    if (menu) menu->HangingPanelsIn(0.45f);
    CloseUpgrade();
    return;
  }
  // The old card closes first because CloseUpgrade hides the cut-outs and sets the preview to the
  // old kind. OpenUpgrade then shows them again and gives the preview the new kind. The window
  // itself stays open and only changes its content.
  if (UpgradeUIObject* other = panel->GetUpgradeUIObject(open)) other->CloseUpgrade();
  panel->activeUpgrade = carUpgrade;
  window->SetUpgradeWindow(carUpgrade);
  OpenUpgrade();
}
