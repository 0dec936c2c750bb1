/*
 * Draws a car's steel pass panel from the saved tier, the claim flag and the car's upgrade levels,
 * and pays out a claim. SetSteelPass redraws the whole panel, while OnPassPurchase stores a new
 * tier and updates the lamps, amounts and button. A click reaches OnClaimButtonClick through the
 * listener set by EnableClaimButton; it marks the claim, then ClaimItems raises the levels. Tier
 * and claim are read afresh through SteelPassState and SteelPassManager, and the map and garage
 * are reached through hooks that may be empty.
 */
#include "progression/passes/steel_pass_ui_object.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/audio/menu_music_controller.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/ui/menu_shell.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "progression/passes/steel_pass_manager.h"
#include "progression/quests/quest_manager.h"

namespace {

using Kind = GameDataManager::CarUpgrade;

int Level(int car, Kind kind) { return GameDataManager::I ? GameDataManager::I->GetCarUpgradeLevel(car, kind) : 0; }
int Max(Kind kind) { return GameDataManager::I ? GameDataManager::I->GetMaxUpdateLevel(kind) : 0; }
bool Unlocked(int car) { return GameDataManager::I && GameDataManager::I->IsCarUnlocked(car); }

}  // namespace

// ---- an item ----

int SteelPassItemUIObject::LevelsToAdd(int car, Kind kind, Tier tier) {
  // Any tier but NORMAL counts as 3, NOT_PURCHASED included, so callers decide whether the amount
  // is shown or paid.
  int amount = tier == Tier::NORMAL ? 2 : 3;
  // Turbo at 7 of 8 with a normal pass gives min(1, 2) = 1. The outer max keeps a level above the
  // maximum from giving a negative amount.
  return std::max(0, std::min(Max(kind) - Level(car, kind), amount));
}

void SteelPassItemUIObject::SetIcon() {
  if (itemIcon && SteelPassManager::hooks.steelPassSprite) {
    itemIcon->sprite = SteelPassManager::hooks.steelPassSprite(carID, carUpgrade);
  }
}

void SteelPassItemUIObject::Set(int car, Tier tier) {
  carID = car;
  ToggleAmountText(tier != Tier::NOT_PURCHASED, tier);
  SetIcon();
  OnClaim(car);
}

void SteelPassItemUIObject::SetClaimed(int car, Tier tier) {
  carID = car;
  SetIcon();
  ToggleAmountText(true, tier);
  // Comes after the amount text on purpose: the item's own flag may still say unclaimed above, and
  // this call sets it and hides the label again.
  OnClaim(car);
}

void SteelPassItemUIObject::OnClaim(int car) { SetClaimMarkImg(SteelPassManager::IsSteelPassClaimed(car)); }

void SteelPassItemUIObject::SetClaimMarkImg(bool claimed) {
  _isClaimed = claimed;
  if (claimMarkIcon) claimMarkIcon->sprite = claimMarkSprites[claimed ? 1 : 0];
  if (claimed && amountText) amountText->gameObject().SetActive(false);
}

void SteelPassItemUIObject::ToggleAmountText(bool visible, Tier tier) {
  if (!amountText) return;
  int n = LevelsToAdd(carID, carUpgrade, tier);
  bool maxed = Level(carID, carUpgrade) >= Max(carUpgrade);
  amountText->gameObject().SetActive(visible && !maxed && !_isClaimed);
  amountText->text(fmt::format("+{}", n));
}

// ---- a car's panel ----

void SteelPassUIObject::OnEnable() {
  SetClaimButtonText();
  engine::Ref<SteelPassUIObject> self = this;
  // Enabling can happen many times, so the old subscription is dropped first; otherwise the
  // handlers would pile up.
  MenuTextController::OnLanguageChange.UnsubscribeAll(*this);
  MenuTextController::OnLanguageChange.Subscribe(*this, [self] {
    if (self) self->SetClaimButtonText();
  });
}

void SteelPassUIObject::SetSteelPass() {
  const Tier tier = passTier();
  const bool claimed = SteelPassManager::IsSteelPassClaimed(carID);
  itemsUIObjectList.clear();
  for (auto& item : stlPassItems) {
    if (!item) continue;
    itemsUIObjectList.push_back(item);
    if (claimed) {
      item->SetClaimed(carID, tier);
    } else {
      item->Set(carID, tier);
    }
  }
  if (claimed) {
    EnableClaimButton(false);
  } else if (Unlocked(carID) && (SteelPassManager::IsPremiumSteelPassPurchased() || tier != Tier::NOT_PURCHASED)) {
    EnableClaimButton(true);
  }
  TurnOnLamp();
  SetClaimButtonText();
  // Runs last because it may claim the pass and call SetSteelPass again. That second pass finds
  // the claim set and goes no deeper.
  SetClaimedIfAllUpgradesAreAlreadyBought();
}

void SteelPassUIObject::SetItems() {
  if (SteelPassManager::IsSteelPassClaimed(carID)) return;
  for (auto& item : stlPassItems) {
    if (item) item->Set(carID, passTier());
  }
}

void SteelPassUIObject::OnPassPurchase(Tier tier) {
  // A normal pass never lowers a premium car.
  if (!(tier == Tier::NORMAL && passTier() == Tier::PREMIUM)) passTier(tier);
  // The lamps read the stored tier, so this has to follow the write above.
  TurnOnLamp();
  if (Unlocked(carID) && !SteelPassManager::IsSteelPassClaimed(carID)) EnableClaimButton(true);
}

void SteelPassUIObject::OnClaimButtonClick() {
  bool animating =
      SteelPassManager::hooks.isUnlockAnimationPlaying && SteelPassManager::hooks.isUnlockAnimationPlaying();
  if (SteelPassManager::IsSteelPassClaimed(carID) || !Unlocked(carID) || animating) {
    Log::Error("Steel pass already purchased or claimed!");
    return;
  }
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
  // The claim is saved before any level changes, so it never pays twice.
  SteelPassManager::ClaimSteelPass(carID);
  PurchaseMap added = ClaimItems();
  if (SteelPassManager::hooks.animatePurchasedUpgrades) SteelPassManager::hooks.animatePurchasedUpgrades(carID, added);
  if (SteelPassManager::hooks.setGarageCar) SteelPassManager::hooks.setGarageCar();
  EnableClaimButton(false);
  // The quest looks at upgrade levels, so it is checked once ClaimItems has raised them.
  if (QuestManager::I) QuestManager::I->CheckForAllUpgradesQuest();
}

PurchaseMap SteelPassUIObject::ClaimItems() {
  PurchaseMap added;
  const Tier tier = passTier();
  for (auto& item : stlPassItems) {
    if (!item) continue;
    Kind kind = item->carUpgrade;
    // Tests that the key exists, not its value, so a later claim never sets the flag again once
    // something has been stored.
    if (kind == Kind::Turbo && !PlayerPrefsBridge::HasKey("showTurboTutorial")) {
      PlayerPrefsX::SetBool("showTurboTutorial", true);
    }
    // SetSteelPass also offers the claim when premium is owned but this car has no tier yet; such
    // a claim pays the premium amount.
    int n = SteelPassItemUIObject::LevelsToAdd(carID, kind, tier == Tier::NOT_PURCHASED ? Tier::PREMIUM : tier);
    if (n > 0 && GameDataManager::I) {
      GameDataManager::I->IncreaseCarUpdateLevel(carID, kind, n);
      added.emplace_back(kind, n);
    }
    if (SteelPassManager::hooks.refreshUpgradeCard) SteelPassManager::hooks.refreshUpgradeCard(kind);
    // The claim flag was set before this loop, so the item now shows its claimed mark and hides
    // its amount.
    item->OnClaim(carID);
  }
  if (MenuShell::I) MenuShell::I->UpdateTopBarValues();
  return added;
}

void SteelPassUIObject::EnableClaimButton(bool on) {
  if (!claimButton) return;
  // Clearing first means that enabling the button twice still leaves one listener, so a click
  // claims once.
  claimButton->onClick.RemoveAllListeners();
  if (on) {
    engine::Ref<SteelPassUIObject> self = this;
    claimButton->onClick.AddListener(*this, [self] {
      if (self) self->OnClaimButtonClick();
    });
  }
  claimButton->gameObject().SetActive(on);
}

void SteelPassUIObject::TurnOnLamp() {
  const Tier tier = passTier();
  if (lamps[0]) lamps[0]->SetActive(tier == Tier::NOT_PURCHASED);
  if (lamps[1]) lamps[1]->SetActive(tier != Tier::NOT_PURCHASED);
  for (auto& item : stlPassItems) {
    if (item) item->ToggleAmountText(tier != Tier::NOT_PURCHASED, tier);
  }
}

void SteelPassUIObject::SetClaimedIfAllUpgradesAreAlreadyBought() {
  if (SteelPassManager::IsSteelPassClaimed(carID) || passTier() == Tier::NOT_PURCHASED) return;
  for (auto& item : stlPassItems) {
    // One kind below its maximum is enough to leave the pass for the player to claim.
    if (item && Level(carID, item->carUpgrade) < Max(item->carUpgrade)) return;
  }
  SteelPassManager::ClaimSteelPass(carID);
  SetSteelPass();
}

void SteelPassUIObject::SetClaimButtonText() {
  if (claimButtonText) claimButtonText->text(TextManager::claim);
}

void SteelPassUIObject::ResetClaimedItems() const {
  std::string key = "claimedSteelPassItems" + std::to_string(carID);
  if (PlayerPrefsBridge::HasKey(key)) PlayerPrefsBridge::DeleteKey(key);
}
