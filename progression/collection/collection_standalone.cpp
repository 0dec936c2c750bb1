/*
 * Runs the collection window: fills its two counters, slides it in and out and keeps the badges of
 * new cards in step with what the player has seen. Opening sets the badges before the slide
 * starts; closing clears them when the slide out has ended and then stores the seen amounts. The
 * counters are filled by Start and not by ShowWindow. The menu's top bar is borrowed from
 * MenuShell while the window is open and returned after the close. Callbacks that run later hold a
 * Ref to the window and test it, since it may be destroyed in between.
 */
#include "progression/collection/collection_standalone.h"

#include <fmt/format.h>

#include "core/audio/menu_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/ui/menu_shell.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "progression/achievements/achievements_manager.h"
#include "progression/collection/collection_garage.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(CollectionStandalone::I);

namespace {

using Type = CollectionCardData::CollectionCardType;

void Sounds() {
  if (!MenuMusicController::I) return;
  MenuMusicController::I->PlayClickSound();
  MenuMusicController::I->PlayPopUpSound();
}

}  // namespace

int CollectionStandalone::LastAmountOfUnlockedCollectibles() {
  // Reads 0 on a save where HideWindow has not stored a count yet.
  return PlayerPrefsBridge::GetInt("LastAmountOfUnlockedCollectibles", 0);
}

void CollectionStandalone::LastAmountOfUnlockedCollectibles(int value) {
  PlayerPrefsBridge::SetInt("LastAmountOfUnlockedCollectibles", value);
}

void CollectionStandalone::Awake() { I = this; }

void CollectionStandalone::OnEnable() {
  engine::Ref<CollectionStandalone> self = this;
  languageChange_ = MenuTextController::OnLanguageChange.Subscribe(*this, [self] {
    if (self) self->UpdateLocalization();
  });
}

void CollectionStandalone::OnDisable() { MenuTextController::OnLanguageChange.Unsubscribe(languageChange_); }

void CollectionStandalone::Start() { UpdateWindowUI(); }

void CollectionStandalone::OnDestroy() {
  if (I.get() == this) I = nullptr;
}

void CollectionStandalone::Init() { UpdateLocalization(); }

void CollectionStandalone::UpdateLocalization() {
  if (txtSurvivorsSavedText) txtSurvivorsSavedText->text("  " + TextManager::SURVIVORS_SAVED);
  if (txtZombiesKilledText) txtZombiesKilledText->text("  " + TextManager::ZOMBIES_KILLED);
}

// Counts cards and not hits: a card with an amount of 3 adds one to the first number. Empty slots
// in cards enter neither number.
std::pair<int, int> CollectionStandalone::GetUniqueCollectiblesCountAndMax(Type type) const {
  int unlocked = 0, total = 0;
  for (const auto& card : cards) {
    if (!card || card->type != type) continue;
    ++total;
    if (card->Amount() > 0) ++unlocked;
  }
  return {unlocked, total};
}

// Goes by the manager's catalogue and not by this window's cards, so it works without a window;
// with no manager it gives 0.
int CollectionStandalone::GetAmountOfUnlockedCollectibles() {
  return CollectionManager::I ? CollectionManager::I->UnlockedCount() : 0;
}

void CollectionStandalone::UpdateWindowUI() {
  auto [survivors, survivorsTotal] = GetUniqueCollectiblesCountAndMax(Type::Survivor);
  auto [zombies, zombiesTotal] = GetUniqueCollectiblesCountAndMax(Type::Zombie);
  if (displayAmountTextSurvivors) displayAmountTextSurvivors->text(fmt::format("{}/{}", survivors, survivorsTotal));
  if (displayAmountTextZombies) displayAmountTextZombies->text(fmt::format("{}/{}", zombies, zombiesTotal));
  Log::Message(fmt::format("[ACHIEVEMENTS] Setting survivors and zombies count. Survivors: {}, zombies: {}.", survivors,
                           zombies));
  // What is passed is the current number of different cards, not the change since the last call,
  // so calling this again reports the same value.
  AchievementsManager::SetAchievementProgress(AchievementsManager::AllSurvivorsInCollection, survivors);
  AchievementsManager::SetAchievementProgress(AchievementsManager::AllZombiesInCollection, zombies);
}

// A card is new while it has been counted but its last seen amount is still 0. Amount 3 with 0
// seen gets a badge; amount 4 with 3 seen gets none, so more of a known card stays unmarked.
void CollectionStandalone::ShowNotifIconOnNewCollectibles() {
  for (const auto& card : cards) {
    if (card && card->notifIcon && card->Amount() > 0 && card->LastSeenAmount() == 0) card->notifIcon->Toggle(true);
  }
}

// The non-zero amount stored here keeps ShowNotifIconOnNewCollectibles from badging the card
// again. It has to be stored before the badge is switched off, because the active badge is what
// selects the card.
void CollectionStandalone::HideNotifIconsOnAllCards() {
  for (const auto& card : cards) {
    if (!card || !card->notifIcon) continue;
    // Only a badged card stores what the player has now seen on it.
    if (card->notifIcon->gameObject().activeSelf()) card->LastSeenAmount(card->Amount());
    card->notifIcon->Toggle(false);
  }
}

void CollectionStandalone::ShowWindow() {
  if (GameDataManager::ShowTutorial || windowOpened || !window) return;
  ShowNotifIconOnNewCollectibles();
  // The window starts one screen height away from its resting place at {0, 0}, to which the slide
  // below brings it.
  window->anchoredPosition({0, static_cast<float>(engine::render::Screen::height())});
  MenuShell* shell = MenuShell::I.get();
  if (shell && shell->topbar && topbarContainer) {
    shell->topbar->MoveUnder(*topbarContainer);
    shell->topbar->transform().localPosition({0, 0});
  }
  // Set before the slide and not in its callback, so that a second press during the slide is
  // turned away by the check at the top.
  windowOpened = true;
  if (backBtnCG) backBtnCG->alpha = 0;
  Sounds();
  window->gameObject().SetActive(true);
  engine::Ref<CollectionStandalone> self = this;
  UIAnimation::MoveInRectTransform(*window, {0, 0}, 0, [self] {
    if (!self) return;
    MenuShell* shell = MenuShell::I.get();
    if (shell && shell->topbar && self->topbarContainer) {
      // The bar is placed once more when the slide has ended, so it finishes under this window
      // even if something moved it meanwhile.
      shell->topbar->MoveUnder(*self->topbarContainer);
      shell->topbar->transform().localPosition({0, 0});
    }
    if (self->backBtnCG) engine::tween::FadeAlpha(*self->backBtnCG, 1, 0.5f);
  });
  if (shell && shell->windowFader2) {
    // Ends a fade still running on the dimmer, such as that of a close just before, which would
    // otherwise work against the new one.
    engine::tween::Kill(*shell->windowFader2);
    UIAnimation::FadeInImage(*shell->windowFader2, shell->windowFader2->color, 0, UIAnimation::kDimmerAlpha, nullptr,
                             0);
  }
}

void CollectionStandalone::HideWindow() {
  // The count is stored before the garage is refreshed, so the refresh can already see it. Both
  // steps happen even when the window is still sliding and the close itself is turned down below;
  // windowOpened then stays as it was.
  LastAmountOfUnlockedCollectibles(GetAmountOfUnlockedCollectibles());
  if (CollectionGarage::I) CollectionGarage::I->UpdateGarageUI();
  if (!window || UIAnimation::IsMoving(*window)) return;
  windowOpened = false;
  Sounds();
  engine::Ref<CollectionStandalone> self = this;
  UIAnimation::MoveOutRectTransform({0, 1350}, *window, 0, [self] {
    if (!self) return;
    MenuShell* shell = MenuShell::I.get();
    if (shell && shell->topbar && shell->topbarContainer) {
      shell->topbar->MoveUnder(*shell->topbarContainer);
      shell->topbar->transform().localPosition({0, 0});
    }
    self->HideNotifIconsOnAllCards();
  });
  if (MenuShell* shell = MenuShell::I.get(); shell && shell->windowFader2) {
    UIAnimation::FadeOutImage(*shell->windowFader2, shell->windowFader2->color);
  }
}
