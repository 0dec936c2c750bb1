/*
 * Keeps which cars' steel passes are claimed, and makes the panels, lamp, pass window and activate
 * button follow purchases. Claims live in a static array indexed by car, with a copy in the prefs.
 * A purchase leaves through hooks.startPurchase and comes back as a SteelPassState event once the
 * tiers are written; the handlers then refresh panels, button, window and lamp in that order.
 * Scene parts may be missing and are then skipped. Car ids count from 0 and levels from 1.
 */
#include "progression/passes/steel_pass_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/audio/menu_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tweens.h"
#include "progression/passes/steel_pass_window.h"

namespace tw = engine::tween;

[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(SteelPassManager::I, SteelPassManager::claimedSteelPasses, SteelPassManager::hooks);

namespace {

// Without a GameDataManager these fall back to 16 cars, car 0 and level 1. The last two agree, as
// level 1 belongs to car 1 - 1 = 0.
int CarCount() { return GameDataManager::I ? GameDataManager::I->gameData.carCount : 16; }
int CarID() { return GameDataManager::I ? GameDataManager::I->CarID() : 0; }
int LevelID() { return GameDataManager::I ? GameDataManager::I->LevelID() : 1; }

}  // namespace

// ---- the claims ----

bool SteelPassManager::IsSteelPassClaimed(int carID) {
  // An id outside the array reads as not claimed, so callers need no range check.
  return carID >= 0 && carID < static_cast<int>(claimedSteelPasses.size()) &&
         claimedSteelPasses[static_cast<size_t>(carID)] == 1;
}

// Grows the array for an id past its end and leaves the cars in between unclaimed: with 16 slots,
// claiming car 18 makes 19, and cars 16 and 17 hold 0. The whole array is stored with each claim.
void SteelPassManager::ClaimSteelPass(int carID) {
  if (carID < 0) return;
  if (carID >= static_cast<int>(claimedSteelPasses.size())) claimedSteelPasses.resize(static_cast<size_t>(carID) + 1);
  claimedSteelPasses[static_cast<size_t>(carID)] = 1;
  PlayerPrefsX::SetIntArray("claimedSteelPasses", claimedSteelPasses);
}

void SteelPassManager::LoadClaims() {
  if (!PlayerPrefsBridge::HasKey("claimedSteelPasses")) return;
  std::vector<int> stored = PlayerPrefsX::GetIntArray("claimedSteelPasses");
  if (stored.size() == claimedSteelPasses.size()) {
    claimedSteelPasses = stored;
    return;
  }
  // Copies only the part both arrays have. With 16 slots, 20 stored values lose their last four,
  // and 12 stored values leave slots 12 to 15 as they were.
  for (size_t i = 0; i < std::min(stored.size(), claimedSteelPasses.size()); ++i) claimedSteelPasses[i] = stored[i];
}

// Clears the claims in memory and in the prefs together. Claimed items have a key per car, and the
// loop runs to the larger of the line-up and kDefaultCarSlots, so that keys of cars beyond a
// shorter line-up go too.
void SteelPassManager::ResetSteelPassData() {
  if (PlayerPrefsBridge::HasKey("claimedSteelPasses")) PlayerPrefsBridge::DeleteKey("claimedSteelPasses");
  claimedSteelPasses.assign(static_cast<size_t>(CarCount()), 0);
  for (int car = 0; car < std::max(CarCount(), kDefaultCarSlots); ++car) {
    std::string key = "claimedSteelPassItems" + std::to_string(car);
    if (PlayerPrefsBridge::HasKey(key)) PlayerPrefsBridge::DeleteKey(key);
  }
}

// ---- lifecycle ----

void SteelPassManager::Awake() {
  if (!I) {
    I = this;
    LoadData();
  }
  engine::Ref<SteelPassManager> self = this;
  MenuTextController::OnLanguageChange.Subscribe(*this, [self] {
    if (self) self->SetActivateButtonText();
  });
  SteelPassState::OnNormalPurchased.Subscribe(*this, [self] {
    if (self) self->OnNormalPurchased();
  });
  SteelPassState::OnPremiumPurchased.Subscribe(*this, [self] {
    if (self) self->OnPremiumPurchased();
  });
  // Comes after LoadData so that the panels are set up with the claims and tiers already in place.
  SetSteelPassItems();
}

void SteelPassManager::Start() { SetActivateButton(); }

void SteelPassManager::OnDestroy() {
  if (I.get() == this) I = nullptr;
}

void SteelPassManager::LoadData() {
  // The array is sized by the line-up; a stored one of another length fills what both hold.
  if (static_cast<int>(claimedSteelPasses.size()) < CarCount())
    claimedSteelPasses.resize(static_cast<size_t>(CarCount()));
  LoadClaims();
  // Writes the PREMIUM tier for each car of the line-up once per save. The flag is stored after
  // the loop, so a run cut short is repeated on the next load; without premium it stays unset and
  // the check is made again.
  if (!PlayerPrefsX::GetBool("steelPassSetPassTiers") && IsPremiumSteelPassPurchased()) {
    for (int car = 0; car < CarCount(); ++car) SteelPassState::SetPassTier(car, Tier::PREMIUM);
    PlayerPrefsX::SetBool("steelPassSetPassTiers", true);
  }
}

// Gives null for an id out of range as well as for an empty slot, so callers test only the result.
SteelPassUIObject* SteelPassManager::Panel(int carID) const {
  if (carID < 0 || carID >= static_cast<int>(steelPassUIObjects.size())) return nullptr;
  return steelPassUIObjects[static_cast<size_t>(carID)].get();
}

void SteelPassManager::SetSteelPassItems() {
  for (auto& panel : steelPassUIObjects) {
    if (panel) panel->SetSteelPass();
  }
}

void SteelPassManager::SetSteelPassItem(int carID) {
  if (auto* panel = Panel(carID)) panel->SetItems();
}

// ---- purchases ----

void SteelPassManager::PurchaseNormalPass() {
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
  // Nothing is granted at this point; the panels change when OnNormalPurchased arrives. Without a
  // hook the press does no more than click.
  if (hooks.startPurchase) hooks.startPurchase("steel_pass_temp");
}

void SteelPassManager::PurchasePremiumPass() {
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
  if (hooks.startPurchase) hooks.startPurchase("product_steel_pass");
}

// The grant has written the tiers already; the panels and the button follow them.
void SteelPassManager::OnNormalPurchased() {
  int level = LevelID();
  // Covers the current level's car and the kNormalPassExtraCars after it, cut off at the last
  // panel. At level 5, c runs from 4 up to but not including 5 + kNormalPassExtraCars.
  for (int c = level - 1;
       c < std::min(level + SteelPassState::kNormalPassExtraCars, static_cast<int>(steelPassUIObjects.size())); ++c) {
    if (auto* panel = Panel(c)) panel->OnPassPurchase(Tier::NORMAL);
  }
  SetActivateButton();
  if (steelPassWindow) {
    steelPassWindow->SetBuyButtons();
    steelPassWindow->HideWindow();
  }
  SetLamp(SteelPassState::GetPassTier(CarID()) != Tier::NOT_PURCHASED);
}

void SteelPassManager::OnPremiumPurchased() {
  for (auto& panel : steelPassUIObjects) {
    if (panel) panel->OnPassPurchase(Tier::PREMIUM);
  }
  SetActivateButton();
  if (steelPassWindow) {
    steelPassWindow->SetBuyButtons();
    steelPassWindow->HideWindow();
  }
  SetLamp(IsPremiumSteelPassPurchased());
}

void SteelPassManager::SetLamp(bool on) {
  // Sprite 0 is off and sprite 1 is on; with fewer than two the lamp keeps its present picture.
  if (garageSteelPassLamp && garageSteelPassLampSprites.size() > 1) {
    garageSteelPassLamp->sprite = garageSteelPassLampSprites[on ? 1 : 0];
  }
}

// ---- the activate button ----

void SteelPassManager::SetActivateButton() {
  const bool premium = IsPremiumSteelPassPurchased();
  // The window's buttons follow the premium flag even while the map shows no button.
  if (steelPassWindow) steelPassWindow->SetBuyButtons();
  if (!activateSteelPassGameObject) return;
  try {
    // This method runs repeatedly, and without the removal each run would add one more listener,
    // so that a single press called ShowWindow several times. With premium owned, none is added
    // back.
    if (activateSteelPassButton) activateSteelPassButton->onClick.RemoveAllListeners();
    if (!premium && activateSteelPassButton) {
      engine::Ref<SteelPassManager> self = this;
      activateSteelPassButton->onClick.AddListener(*this, [self] {
        if (self && self->steelPassWindow) self->steelPassWindow->ShowWindow();
      });
    }
  } catch (const std::exception& e) {
    Log::Message(std::string("Steelpass exception:") + e.what());
  }
  // With premium owned there is nothing to activate, whether or not it has reached every car yet.
  activateSteelPassGameObject->SetActive(!premium && SteelPassState::GetPassTier(CarID()) == Tier::NOT_PURCHASED);
  // Has to follow SetActive, because the text is written only while the button is active.
  SetActivateButtonText();
}

void SteelPassManager::SetActivateButtonText() {
  if (activateSteelPassGameObject && activateSteelPassGameObject->activeSelf() && actiovatePassButtonText) {
    actiovatePassButtonText->text(TextManager::activate);
  }
}

// The button's x is the card's x plus 23 plus half the button's width: a card at 100 and a width
// of 60 give 100 + 23 + 30 = 153. There is no value when the hook, the button or the card's
// position is missing, and callers then leave the button where it is.
std::optional<float> SteelPassManager::ButtonXAt(int carID) const {
  if (!hooks.mapCardX || !activateSteelPassGameObject) return std::nullopt;
  std::optional<float> card = hooks.mapCardX(carID);
  auto* rt = activateSteelPassGameObject->GetComponent<engine::ui::RectTransform>();
  if (!card || !rt) return std::nullopt;
  return *card + 23 + rt->sizeDelta.x / 2;
}

void SteelPassManager::SetActivateButtonPosition() {
  auto x = ButtonXAt(CarID());
  auto* rt =
      activateSteelPassGameObject ? activateSteelPassGameObject->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (x && rt) rt->anchoredPosition({*x, rt->anchoredPosition().y});
}

void SteelPassManager::SetActivateButtonPositionToPrevious() {
  // For car 0 this asks the hook about car -1; if it has no position for that, the button does not
  // move.
  auto x = ButtonXAt(CarID() - 1);
  auto* rt =
      activateSteelPassGameObject ? activateSteelPassGameObject->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (x && rt) rt->anchoredPosition({*x, rt->anchoredPosition().y});
}

void SteelPassManager::Anim_MoveActivateButton() {
  SetActivateButton();
  auto x = ButtonXAt(CarID());
  auto* rt =
      activateSteelPassGameObject ? activateSteelPassGameObject->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!x || !rt) return;
  // The move and both spark calls below have this transform as their target, so a new move also
  // ends the previous one's sparks calls that are still waiting.
  tw::Kill(*rt);
  engine::Ref<engine::ui::RectTransform> ref = *rt;
  float from = rt->anchoredPosition().x;
  float to = *x;
  // Maps t to x: from 100 to 300, t = 0.25 gives 150. The y is read anew at each step, so a change
  // of height during the move is kept.
  auto& move = tw::Float(0, 1, 4, [ref, from, to](float t) {
    if (ref) ref->anchoredPosition({from + (to - from) * t, ref->anchoredPosition().y});
  });
  move.SetDelay(0.2f).SetTarget(*rt);
  // A curve without keys is not applied, and the tween keeps the easing it has.
  if (activateBtnMoveCurve.length() > 0) move.SetEase(activateBtnMoveCurve);
  engine::Ref<SteelPassManager> self = this;
  // The move starts after 0.2 s and runs for 4 s, so sparks from 0.5 s to 3.5 s lie wholly within
  // it.
  tw::DelayedCall(0.5f, [self] {
    if (self) self->ToggleSparks(true);
  }).SetTarget(*rt);
  tw::DelayedCall(3.5f, [self] {
    if (self) self->ToggleSparks(false);
  }).SetTarget(*rt);
}

// The sparks trail behind the button: on its left while it travels to a higher
// level, on its right (turned round) towards a lower one.
void SteelPassManager::ToggleSparks(bool on) {
  int level = LevelID();
  for (auto& spark : activateBtnSparks) {
    if (!spark) continue;
    if (on) {
      engine::Vec2 p = spark->anchoredPosition();
      if (lastSelectedLevelID < level) {
        // Taking the absolute value first makes the side independent of the last move: 40 and -40
        // both become -40. When the two levels are equal, side and rotation stay as they were.
        spark->anchoredPosition({-std::abs(p.x), p.y});
        spark->transform().localRotation(0);
      } else if (level < lastSelectedLevelID) {
        spark->anchoredPosition({std::abs(p.x), p.y});
        spark->transform().localRotation(180);
      }
    }
    spark->gameObject().SetActive(on);
  }
}

void SteelPassManager::SetSteelPassWindow() {
  if (steelPassWindow) steelPassWindow->SetWindow();
}
