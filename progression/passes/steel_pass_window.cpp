/*
 * Fills, wires and moves the window that sells the two passes. ShowWindow stops if the premium
 * pass is owned, then picks the first layout, writes all texts and prices and slides the window
 * in; HideWindow plays the way out. OnEnable subscribes the same text method to language changes,
 * so both paths end in OnLanguageChange. SetBuyButtons stands apart: showing the window does not
 * run it, and it attaches the purchase calls afresh each time it is called.
 */
#include "progression/passes/steel_pass_window.h"

#include <exception>
#include <string>

#include "core/audio/menu_music_controller.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "progression/passes/steel_pass_manager.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(SteelPassWindow::I);

namespace {

void Sounds() {
  if (!MenuMusicController::I) return;
  MenuMusicController::I->PlayClickSound();
  MenuMusicController::I->PlayPopUpSound();
}

void Set(const engine::Ref<engine::ui::Text>& t, const std::string& text) {
  if (t) t->text(text);
}

// With no price hook set, the result is an empty string and the price labels go blank.
std::string Price(const std::string& product) {
  return SteelPassManager::hooks.priceText ? SteelPassManager::hooks.priceText(product) : std::string();
}

}  // namespace

void SteelPassWindow::Awake() { I = this; }

void SteelPassWindow::OnEnable() {
  engine::Ref<SteelPassWindow> self = this;
  // Dropping the earlier subscription first keeps a window that is enabled repeatedly at one
  // handler.
  MenuTextController::OnLanguageChange.UnsubscribeAll(*this);
  MenuTextController::OnLanguageChange.Subscribe(*this, [self] {
    if (self) self->OnLanguageChange();
  });
}

void SteelPassWindow::OnDestroy() {
  if (I.get() == this) I = nullptr;
}

void SteelPassWindow::SetWindow() {
  for (size_t i = 0; i < v1.size(); ++i) {
    if (v1[i]) v1[i]->SetActive(true);
    // v2 may be shorter than v1, hence its own bounds check.
    if (i < v2.size() && v2[i]) v2[i]->SetActive(false);
  }
  if (panelNormal && panelSprite_v1_normal) panelNormal->sprite = panelSprite_v1_normal;
  if (panelPremium && panelSprite_v1_premium) panelPremium->sprite = panelSprite_v1_premium;
}

void SteelPassWindow::OnLanguageChange() {
  Set(normal_descText1, TextManager::FREE_UPGRADES_8);
  Set(normal_descText2, TextManager::ACTIVATE_FOR_5_CARS);
  Set(premium_descText1, TextManager::FREE_UPGRADES_12);
  Set(premium_descText2, TextManager::ACTIVATE_FOREVER);
  std::string normal = Price("steel_pass_temp"), premium = Price("product_steel_pass");
  // Each price is fetched once and written to two labels, so the two cannot differ.
  Set(normal_priceText, normal);
  Set(priceText_normal, normal);
  Set(premium_priceText, premium);
  Set(priceText_premium, premium);
  // Turbo, Tire, Armor and Weapon, as the four lines stand.
  for (size_t k = 0; k < 4; ++k) {
    const std::string& name = TextManager::upgradeNameTexts[k];
    // The size tag covers the number only; the v2 lines below also break the row between number
    // and name.
    Set(v1_normal_upgradeTexts[k], "<size=28>2</size>X " + name);
    Set(v1_premium_upgradeTexts[k], "<size=28>3</size>X " + name);
    Set(v2_normal_upgradeTexts[k], "<size=35>2</size>X<br>" + name);
    Set(v2_premium_upgradeTexts[k], "<size=35>3</size>X<br>" + name);
  }
  // Hundredths of the font size: the first lines sit closer, less so in Russian.
  float spacing = TextManager::languageIdx == 6 ? -25.f : -35.f;
  for (auto* t : {normal_descText1.get(), premium_descText1.get()}) {
    // At a font size of 40, -35 becomes -35 * 0.01 * 40 = -14 units.
    if (t) t->lineSpacing = spacing * 0.01f * t->fontSize;
  }
}

void SteelPassWindow::SetBuyButtons() {
  try {
    // Old listeners go first, since a second call would otherwise leave two on a button and one
    // press would ask for two purchases.
    for (auto* b : {panelButton_NormalSP.get(), panelButton_PremiumSP.get()}) {
      if (b) b->onClick.RemoveAllListeners();
    }
    // Owning the premium pass closes both buttons, which by now have no listeners either.
    if (SteelPassManager::IsPremiumSteelPassPurchased()) {
      for (auto* b : {panelButton_NormalSP.get(), panelButton_PremiumSP.get()}) {
        if (b) b->interactable(false);
      }
      return;
    }
    if (panelButton_PremiumSP) {
      panelButton_PremiumSP->onClick.AddListener(*this, [] {
        // The manager is looked up at the press, not when the button is wired.
        if (SteelPassManager::I) SteelPassManager::I->PurchasePremiumPass();
      });
      panelButton_PremiumSP->interactable(true);
    }
    if (panelButton_NormalSP) {
      panelButton_NormalSP->onClick.AddListener(*this, [] {
        if (SteelPassManager::I) SteelPassManager::I->PurchaseNormalPass();
      });
      panelButton_NormalSP->interactable(true);
    }
  } catch (const std::exception& e) {
    // The exception ends here, so the caller carries on with whatever was wired before it.
    Log::Message(std::string("Steelpass exception:") + e.what());
  }
}

bool SteelPassWindow::Shown() const { return window && window->gameObject().activeSelf(); }
bool SteelPassWindow::Moving() const { return window && UIAnimation::IsMoving(*window); }

void SteelPassWindow::ShowWindow() {
  if (!window || Moving() || SteelPassManager::IsPremiumSteelPassPurchased()) return;
  Sounds();
  SetWindow();
  // Rewriting the texts at every opening also picks up prices that the hook could not give
  // earlier.
  OnLanguageChange();
  if (mapFader)
    UIAnimation::FadeInImage(*mapFader, mapFader->color, 0, UIAnimation::kDimmerAlpha, nullptr, mapFader->color.a);
  UIAnimation::MoveInRectTransform(*window, {0, 0});
}

void SteelPassWindow::HideWindow() {
  if (!window || Moving() || !Shown()) return;
  Sounds();
  if (mapFader) UIAnimation::FadeOutImage(*mapFader, mapFader->color);
  // With a canvas of 1080 and a window 800 high the target is 540 + 480 = 1020. If the window is
  // centred on its position, its lower edge stops at 620, 80 above the canvas's top edge.
  UIAnimation::MoveOutRectTransform({0, canvasHeight * 0.5f + window->sizeDelta.y * 0.6f}, *window);
}
