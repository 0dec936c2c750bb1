/*
 * Turns a tap on the shop's claimable card into a payout. A free bonus is paid straight through
 * ShopAdCards::AdFinished; otherwise a video is requested from AdManager, and OnAdReward later
 * leads to the same AdFinished. Achievement progress and analytics belong to the video path only.
 */
#include "store/ads/menu_ad_controller.h"

#include "core/audio/menu_music_controller.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/util/log.h"
#include "engine/core/static_resets.h"
#include "progression/achievements/achievements_manager.h"
#include "services/services.h"
#include "store/ads/ad_manager.h"
#include "store/ads/shop_ad_cards.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(MenuAdController::I);

void MenuAdController::Awake() {
  RewardedAdRequester::Awake();
  if (!I) I = this;
}

void MenuAdController::OnDestroy() {
  RewardedAdRequester::OnDestroy();
  if (I.get() == this) I = nullptr;
}

void MenuAdController::OnAdButtonClick() {
  ShopAdCards* cards = ShopAdCards::I.get();
  // A grant still flying, or a card whose time hasn't come: the tap does nothing.
  if (!cards || cards->adAnimPlaying || !cards->ClaimSlotReady()) return;
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
  if (cards->ClaimSlotIsFreeBonus()) {
    cards->AdFinished();
    return;
  }
  AdManager::currentActiveMenuAdController = AdRequester::Shop;
  AdManager::ShowRewardedAd(false);
}

void MenuAdController::OnAdReward() {
  AchievementsManager::UpdateAchievementProgress(AchievementsManager::TenAdsWatched, 1);
  // Must come before AdFinished, which pays the card: the event reports the coins as they were
  // before the reward.
  SendShopAdAnalytics();
  if (ShopAdCards::I) {
    ShopAdCards::I->AdFinished();
  } else {
    Log::Error("Shop: a video was watched with no video cards to pay it");
  }
}

void MenuAdController::SendShopAdAnalytics() {
  int level = GameDataManager::I ? GameDataManager::I->LevelID() : 1;
  int section = GameDataManager::I ? GameDataManager::I->SectionID() : 1;
  services::Services::analytics().CustomEvent(
      "garage_ad", {{"coinsBeforeAd", BalanceManager::coins}, {"levelnumber", level}, {"sectionnumber", section}});
  AdManager::SentAdEvents();
}
