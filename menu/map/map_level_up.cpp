// The stage map's level-up animation, its chest onboarding and its first-time
// scrolling tutorial.
#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "core/audio/menu_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/ui/rate_us_window.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "menu/map/map_controller.h"
#include "menu/menu_controller.h"
#include "progression/passes/steel_pass_manager.h"
#include "stage/run/game_controller.h"

namespace {

namespace tw = engine::tween;
using engine::Vec2;
using engine::ui::RectTransform;

// Returns null for an empty reference, so callers can test one pointer for both a missing object
// and a missing rectangle.
RectTransform* RectOf(const engine::Ref<engine::GameObject>& go) {
  return go ? go->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void MapController::Later(float seconds, std::function<void()> fn) {
  engine::Ref<MapController> self = this;
  tw::DelayedCall(seconds, [self, fn = std::move(fn)] {
    if (self) fn();
  }).SetTarget(*this);
}

void MapController::SetGarageButton(bool shown, bool interactable) {
  if (!mapGarageBtn) return;
  mapGarageBtn->gameObject().SetActive(shown);
  mapGarageBtn->interactable(interactable);
}

// mapTutorialStarted stays set after the tutorial has ended, so mapTutorialInProgress is what ends
// the busy state there.
bool MapController::Busy() const {
  return isUnlockAnimationPlaying || chestOnboardingRunning() || (mapTutorialStarted && mapTutorialInProgress);
}

// ---- the level-up ----

void MapController::SetMapBeforeAnimation() {
  if (!GameDataManager::I) return;
  auto& gdm = *GameDataManager::I;
  const int level = gdm.LevelID(), section = gdm.SectionID();
  const int idx = CheckpointIdx(level, section);
  if (!gdm.GameFinished() && idx >= 1 && idx < static_cast<int>(checkpointUIObjects.size())) {
    // The game data already names the newly opened stage, so the map is set one checkpoint back.
    // For level 2, section 1 the index is 3 * 2 + 1 - 4 = 3: the marker and the road fill go to
    // checkpoint 2, and checkpoint 3 looks locked until AnimateMap opens it. Index 0 has no
    // predecessor and is left alone.
    SetActualCheckpointMarkerPosition(idx - 1);
    if (auto& cp = checkpointUIObjects[static_cast<size_t>(idx)]) cp->SetLockImg();
    SetFillWidth(FillWidthTo(idx - 1));
  }
  // Section 1 means that a new level, and with it a new car, has just opened. The car id is the
  // level minus one, so level 2 locks car 1 again. The pass object and the garage button stay
  // hidden until the end step in UnlockCar brings them back.
  if (section == 1) {
    if (CarUIObject* car = GetMapCarUIObject(level - 1)) car->LockCar();
    if (!SteelPassManager::IsPremiumSteelPassPurchased() && SteelPassManager::I &&
        SteelPassManager::I->activateSteelPassGameObject) {
      SteelPassManager::I->activateSteelPassGameObject->SetActive(false);
    }
    if (mapGarageBtn) mapGarageBtn->gameObject().SetActive(false);
  }
}

// Plays the unlock as a chain of callbacks: the checkpoint opens, the road fills, the marker
// moves, and for a new level the car unlocks. isUnlockAnimationPlaying is set here and cleared
// only where the chain ends, so each step has to call the next one even when its own object is
// absent.
void MapController::AnimateMap(float delay) {
  if (mapGarageBtn) mapGarageBtn->interactable(false);
  if (!GameDataManager::I) return;
  auto& gdm = *GameDataManager::I;
  const int level = gdm.LevelID(), section = gdm.SectionID();
  const int idx = CheckpointIdx(level, section);
  if (!GameController::isLevelUp) {
    if (mapGarageBtn) mapGarageBtn->interactable(true);
    return;
  }
  // Consumed before anything plays, so a second call takes the branch above and does not replay
  // the unlock.
  GameController::isLevelUp = false;
  isUnlockAnimationPlaying = true;
  // With no checkpoint to animate no callback would ever clear the flag, so it is cleared here.
  // The button is also shown again, because SetMapBeforeAnimation may have hidden it.
  if (gdm.GameFinished() || idx < 0 || idx >= static_cast<int>(checkpointUIObjects.size()) ||
      !checkpointUIObjects[static_cast<size_t>(idx)]) {
    SetGarageButton(true, true);
    isUnlockAnimationPlaying = false;
    return;
  }
  engine::Ref<MapController> self = this;
  checkpointUIObjects[static_cast<size_t>(idx)]->UnlockAnimation(delay, [self, idx, section] {
    if (!self) return;
    self->AnimatePositionMarker(idx, 0.3f, [self, idx, section] {
      if (self) self->AfterMarker(idx, section);
    });
  });
}

void MapController::AnimatePositionMarker(int idx, float delay, std::function<void()> onComplete) {
  // Without a fill the marker's move is skipped too, but the chain goes on, otherwise the level-up
  // would never end.
  if (!roadFill) {
    if (onComplete) onComplete();
    return;
  }
  engine::Ref<MapController> self = this;
  // The fill starts from its present width, which SetMapBeforeAnimation has set to the previous
  // checkpoint, and grows to this one in one second.
  const float from = roadFill->sizeDelta.x, to = FillWidthTo(idx);
  tw::Float(*this, from, to, 1,
            [self](float w) {
              if (self) self->SetFillWidth(w);
            })
      .SetEase(tw::Ease::Linear)
      .SetDelay(delay)
      .OnComplete([self, idx, onComplete] {
        if (!self) return;
        auto& cp = self->checkpointUIObjects[static_cast<size_t>(idx)];
        // The target is read only when the fill has finished, so it is the checkpoint's position
        // at that moment. A missing checkpoint gives the origin.
        Vec2 to = cp && cp->rectTransform ? cp->rectTransform->anchoredPosition() : Vec2{};
        self->MoveCircle(to, 0.1f, onComplete);
      });
}

void MapController::MoveCircle(Vec2 to, float delay, std::function<void()> onComplete) {
  engine::Ref<MapController> self = this;
  // Shared by both paths below, so the sound and the next step also run when there is no marker to
  // move.
  auto finish = [self, onComplete] {
    if (!self) return;
    if (MenuMusicController::I) MenuMusicController::I->PlayMapCheckpointSound();
    if (onComplete) onComplete();
  };
  if (!actualCheckpointMarker) {
    finish();
    return;
  }
  tw::MoveAnchored(*actualCheckpointMarker, to, 0.5f).SetEase(tw::Ease::Linear).SetDelay(delay).OnComplete(finish);
}

// Any section but the first ends the level-up here. The first one leaves the flag set and hands
// over to UnlockCar, which clears it when the car's animation is done.
void MapController::AfterMarker(int idx, int section) {
  if (section == 1) {
    engine::Ref<MapController> self = this;
    // Read now and captured, so the delayed call unlocks the car of this level even if the current
    // stage changes within the 0.6 seconds.
    const int level = GameDataManager::I ? GameDataManager::I->LevelID() : 1;
    Invoke(
        "UnlockCar",
        [self, level] {
          if (self) self->UnlockCar(level);
        },
        0.6f);
  } else {
    if (mapGarageBtn) mapGarageBtn->interactable(true);
    isUnlockAnimationPlaying = false;
  }
  if (RateUsWindow::I && RateUsWindow::ShouldShowAfterCheckpoint(idx)) RateUsWindow::I->ShowRateUs(0);
}

void MapController::UnlockCar(int level) {
  if (mapGarageBtn) mapGarageBtn->interactable(false);
  if (GameDataManager::I) {
    const int car = GameDataManager::I->CarID();
    // Car 0 is never marked for a drop. Another car, say 2, is marked once: the first time
    // DroppedCar2 is unset, so dropCar becomes 2 and the key is saved; after that dropCar becomes
    // -1.
    if (car > 0) {
      const std::string key = fmt::format("DroppedCar{}", car);
      if (PlayerPrefsX::GetBool(key, false)) {
        MenuController::dropCar = -1;
      } else {
        MenuController::dropCar = car;
        PlayerPrefsX::SetBool(key, true);
      }
    }
  }
  engine::Ref<MapController> self = this;
  // The last step of a level-up with a new car. The pass button is put at its previous position
  // before its move starts, and the flag is cleared at the very end.
  auto done = [self] {
    if (!self) return;
    if (self->mapGarageBtn) self->mapGarageBtn->interactable(true);
    if (!SteelPassManager::IsPremiumSteelPassPurchased() && SteelPassManager::I) {
      SteelPassManager::I->SetActivateButton();
      SteelPassManager::I->SetActivateButtonPositionToPrevious();
      SteelPassManager::I->Anim_MoveActivateButton();
    }
    if (self->mapGarageBtn) self->mapGarageBtn->gameObject().SetActive(true);
    isUnlockAnimationPlaying = false;
  };
  // A level without a car object runs the end step directly, since nothing else would call it.
  if (CarUIObject* car = GetMapCarUIObject(level - 1)) {
    car->UnlockAnimation(done);
  } else {
    done();
  }
}

// ---- the chest onboarding ----

void MapController::StartChestOnboardingOrInvokeAction(std::function<void()> onboardingEndedAction) {
  // An id of -1 means that no panel waits. The action then runs at once, as it does when an
  // onboarding is already running; otherwise it is held back until the reward has been collected.
  if (claimablePanelLevelID == -1 || claimablePanelSectionID == -1 || chestOnboardingRunning()) {
    if (onboardingEndedAction) onboardingEndedAction();
    return;
  }
  engine::Ref<MapController> self = this;
  StartChestOnboarding([self, onboardingEndedAction] {
    if (self) self->EndChestOnboarding();
    if (onboardingEndedAction) onboardingEndedAction();
  });
}

// Scrolling is switched off and the garage button hidden for as long as the onboarding lasts;
// EndChestOnboarding undoes both.
void MapController::StartChestOnboarding(std::function<void()> onComplete) {
  if (mapCardsScrollRect) mapCardsScrollRect->enabled(false);
  if (mapGarageBtn) mapGarageBtn->gameObject().SetActive(false);
  StartRoutine(ChestOnboarding(std::move(onComplete)));
}

// Gives the card's distance from the first card as a share of the last card's distance. With five
// cards 400 apart, car 2 gives 800 / 1600 = 0.5. A single card has a distance of 0 and returns 0,
// which avoids the division by zero.
float MapController::CardScrollTarget(int carID) const {
  MapCardUIObject* card = GetMapCardUIObject(carID);
  MapCardUIObject* last = mapCardUIObjects.empty() ? nullptr : mapCardUIObjects.back().get();
  if (!card || !last) return 0;
  const float lastX = last->rect().anchoredPosition().x - mapCardUIObjects.front()->rect().anchoredPosition().x;
  if (lastX <= 0) return 0;
  return (card->rect().anchoredPosition().x - mapCardUIObjects.front()->rect().anchoredPosition().x) / lastX;
}

engine::Routine MapController::ChestOnboarding(std::function<void()> onComplete) {
  // Only stored here: this routine ends with the hand pulsing, and the step runs when
  // ClaimChestOnboardingReward is called.
  ChestOnboardingRewardClaimed = std::move(onComplete);
  onboardedLevel_ = claimablePanelLevelID;
  onboardedSection_ = claimablePanelSectionID;
  MapCardUIObject* card = GetMapCardUIObject(onboardedLevel_ - 1);
  // Sections count from 1 and the panels from 0. Clamping first keeps the index within 0 to 2, so
  // section 3 gives 2 and -1 gives 0.
  const size_t section = static_cast<size_t>(std::clamp(onboardedSection_, 1, 3) - 1);
  const MapChestPanelParts parts = card ? card->mapChestPanels[section] : MapChestPanelParts{};
  onboardedPanel_ = parts.panel;
  RectTransform* panel = RectOf(parts.panel);
  // Must be read before the panel is moved below, because EndChestOnboarding uses it to put the
  // panel back on its card.
  ogPanelParent = panel ? panel->parentRect() : nullptr;
  if (mapCardsScrollRect) mapCardsScrollRect->horizontalNormalizedPosition(CardScrollTarget(onboardedLevel_ - 1));
  StartRoutine(UpdateMapScrollToCurrentLevel());
  if (checkpointsParent) {
    // The fader is moved before the panel. Keep this order, as it decides which of the two lies
    // over the other.
    if (chestOnboardingFader) chestOnboardingFader->transform().SetParent(&checkpointsParent->transform(), true);
    if (panel) panel->transform().SetParent(&checkpointsParent->transform(), true);
  }
  PlaceMarkerLast();
  FadeChestOnboardingFader(0.6f);
  RectTransform* claim = parts.claimObjects.get();
  if (claim) {
    // The resting height is remembered, the claim objects jump to 72, and after one second they
    // slide back. The hand appears only when they have arrived, so it points at the button's final
    // place.
    const float y = claim->anchoredPosition().y;
    claim->anchoredPosition({claim->anchoredPosition().x, 72});
    auto back = std::make_shared<bool>(false);
    tw::MoveAnchoredY(*claim, y, 1).SetDelay(1).SetEase(tw::Ease::OutQuint).OnComplete([back] { *back = true; });
    // The wait also ends if the claim objects are destroyed, since their tween might then never
    // report back.
    const engine::Ref<RectTransform> claimRef = claim;
    while (!*back && claimRef) co_await engine::NextFrame{};
  }
  if (chestOnboardingHand) {
    auto& hand = *chestOnboardingHand;
    hand.gameObject().SetActive(true);
    if (parts.claimButton) {
      const Vec2 at = parts.claimButton->transform().position();
      // Just right of the claim button and below it, the finger up at it.
      hand.transform().position({at.x + 60, at.y - 70});
    }
    // This pulse between 0.3 and 1 repeats without end and is stopped by the Kill in
    // EndChestOnboarding.
    hand.SetAlpha(0.3f);
    tw::FadeAlpha(hand, 1.f, 0.5f).SetLoops(-1, tw::LoopType::Yoyo).SetTarget(hand);
  }
  co_await engine::NextFrame{};
}

engine::Routine MapController::UpdateMapScrollToCurrentLevel() {
  const float target = CardScrollTarget(claimablePanelLevelID - 1);
  // The target is computed once and written in five successive frames, then again after 0.2
  // seconds, so a scroll position changed by something else in the meantime is overridden.
  for (int i = 0; i < 5; ++i) {
    if (mapCardsScrollRect) mapCardsScrollRect->horizontalNormalizedPosition(target);
    co_await engine::NextFrame{};
  }
  co_await engine::Seconds{0.2f};
  if (mapCardsScrollRect) mapCardsScrollRect->horizontalNormalizedPosition(target);
}

void MapController::ClaimChestOnboardingReward() {
  // Cleared before it runs: a later collection must not end the onboarding again.
  std::function<void()> step = std::move(ChestOnboardingRewardClaimed);
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  ChestOnboardingRewardClaimed = nullptr;
  if (step) step();
}

void MapController::EndChestOnboarding() {
  // The panel shown is the one kept at the start; the ids may have moved on
  // meanwhile (the collection clears them, another panel may have become claimable).
  RectTransform* panel = RectOf(onboardedPanel_);
  // If no onboarding was started the kept level is still -1, and the first card's first panel is
  // used.
  if (!panel && onboardedLevel_ < 1) {
    MapCardUIObject* first = GetMapCardUIObject(0);
    panel = first ? RectOf(first->mapChestPanels[0].panel) : nullptr;
  }
  if (panel && ogPanelParent) panel->transform().SetParent(&ogPanelParent->transform(), true);
  // The ids are cleared only while they still name this panel; a different one reported meanwhile
  // stays pending.
  if (claimablePanelLevelID == onboardedLevel_ && claimablePanelSectionID == onboardedSection_) {
    claimablePanelLevelID = claimablePanelSectionID = -1;
  }
  // Cleared before the calls below, because UpdateMapTutorial refuses to start while this
  // reference is set.
  onboardedPanel_ = nullptr;
  onboardedLevel_ = onboardedSection_ = -1;
  // The panels say again which one waits to be claimed.
  if (hooks.updateChestsUI) hooks.updateChestsUI();
  if (MenuController::I) MenuController::I->UpdateMapBtn();
  // Comes before the button is shown: if the tutorial starts here, it keeps the garage button
  // hidden until the player has scrolled.
  if (!PlayerPrefsX::GetBool("completedMapTutorial", false)) UpdateMapTutorial();
  if (mapGarageBtn && !mapTutorialInProgress) mapGarageBtn->gameObject().SetActive(true);
  if (mapCardsScrollRect) mapCardsScrollRect->enabled(true);
  if (chestOnboardingHand) {
    tw::Kill(*chestOnboardingHand);
    chestOnboardingHand->gameObject().SetActive(false);
  }
  FadeChestOnboardingFader(0);
  if (GameDataManager::I) GameDataManager::I->ChestsMenuOnboardingFinished(true);
}

void MapController::FadeChestOnboardingFader(float alpha) {
  if (!chestOnboardingFader) return;
  auto& fader = *chestOnboardingFader;
  // Only zero or non-zero matters: 0.6 fades in using the fader's own colour, 0 fades out.
  if (alpha != 0) {
    UIAnimation::FadeInImage(fader, fader.color);
  } else {
    UIAnimation::FadeOutImage(fader, fader.color);
  }
}

// ---- the map tutorial ----

void MapController::UpdateMapTutorial() {
  if (IsAnyChestPanelClaimable() || chestOnboardingRunning() || mapTutorialInProgress) return;
  if (PlayerPrefsX::GetBool("completedMapTutorial", false)) return;
  // Set before the routine starts, so a further call returns early instead of starting a second
  // tutorial.
  mapTutorialInProgress = mapTutorialStarted = true;
  Log::Message("Starting map onboarding");
  StartRoutine(MapTutorial());
}

engine::Routine MapController::MapTutorial() {
  if (mapTutorial) {
    mapTutorial->alpha = 1;
    mapTutorial->gameObject().SetActive(true);
  }
  SetGarageButton(false, false);
  co_await engine::Seconds{1.2f};
  if (mapTutorialAnimation) mapTutorialAnimation->Play("MapTutorial");
  const float start = mapCardsScrollRect ? mapCardsScrollRect->horizontalNormalizedPosition() : 0;
  co_await engine::Seconds{1};
  // Until the player has moved the map.
  while (!mapCardsScrollRect || std::fabs(mapCardsScrollRect->horizontalNormalizedPosition() - start) <= 1e-4f) {
    co_await engine::NextFrame{};
  }
  if (mapGarageBtn) mapGarageBtn->gameObject().SetActive(true);
  // Saved as soon as the player has scrolled and before the fade, so leaving during the fade does
  // not bring the tutorial back.
  PlayerPrefsX::SetBool("completedMapTutorial", true);
  engine::Ref<MapController> self = this;
  auto end = [self] {
    if (!self) return;
    if (self->mapTutorial) self->mapTutorial->gameObject().SetActive(false);
    // While a level-up plays the button stays off, and the level-up's own last step turns it on.
    if (self->mapGarageBtn) self->mapGarageBtn->interactable(!isUnlockAnimationPlaying);
    self->mapTutorialInProgress = false;
  };
  if (mapTutorial) {
    tw::FadeAlpha(*mapTutorial, 0.f, 1).SetTarget(*this).OnComplete(end);
  } else {
    end();
  }
}
