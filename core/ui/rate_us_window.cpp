/*
 * Slides the review prompt in and out, decides after which checkpoints it is due and runs the
 * platform's review flow. A press of the rate button stores the ClickedRateUs preference, which
 * makes ShouldShowAfterCheckpoint answer false from then on, then closes the window and starts
 * ReviewFlow as a routine.
 */
#include "core/ui/rate_us_window.h"

#include "core/audio/menu_music_controller.h"
#include "core/save/player_prefs_bridge.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "services/services.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(RateUsWindow::I);

void RateUsWindow::Awake() {
  if (!I) I = this;
}

void RateUsWindow::OnEnable() {
  // It listens from its first enabling to its destruction, once however often it is enabled.
  if (listening_) return;
  listening_ = true;
  MenuTextController::OnLanguageChange.Subscribe(*this, [this] { SetText(); });
}

bool RateUsWindow::IsOpen() const {
  return window && window->gameObject().activeSelf() && !UIAnimation::IsMoving(*window);
}

bool RateUsWindow::ShouldShowAfterCheckpoint(int c) {
  if (PlayerPrefsBridge::GetInt("ClickedRateUs", 0) != 0 || c == 5) return false;
  // From 2 on this is every third checkpoint: 2, 5, 8, 11, 14, with 5 already refused above. For c
  // = 8, 9 % 3 is 0 and the prompt opens; for c = 12, 13 % 3 is 1 and it does not.
  return c == 2 || (c > 2 && (c + 1) % 3 == 0);
}

void RateUsWindow::ShowRateUs(float delay) {
  if (MenuMusicController::I) MenuMusicController::I->PlayPopUpSound();
  if (window) UIAnimation::MoveInRectTransform(*window, {0, 0}, delay);
  if (faderImage) UIAnimation::FadeInImage(*faderImage, faderImage->color, delay);
}

void RateUsWindow::HideRateUs(float delay) {
  if (MenuMusicController::I) MenuMusicController::I->PlayPopUpSound();
  if (window) {
    // The closed place lies half the canvas plus 0.6 of the window above the anchor. With centred
    // anchors and pivot, a 1080 canvas and a 500 window give 540 + 300 = 840, so the lower edge
    // rests at 590, just past the top edge at 540. Without a canvas, 1080 is used.
    float canvasHeight = windowCanvasRT ? windowCanvasRT->size().y : 1080;
    UIAnimation::MoveOutRectTransform({0, canvasHeight * 0.5f + window->size().y * 0.6f}, *window, delay);
  }
  if (faderImage) UIAnimation::FadeOutImage(*faderImage, faderImage->color, delay);
}

void RateUsWindow::OnRateUsButtonClick() {
  // Recorded before the flow starts: a failed flow still counts as rated.
  PlayerPrefsBridge::SetInt("ClickedRateUs", 1);
  services::Services::analytics().CustomEvent("rate_us_dialog_rated");
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
  HideRateUs();
  StartRoutine(ReviewFlow());
}

void RateUsWindow::SetText() {
  if (rateUsHeaderText) rateUsHeaderText->text(TextManager::rateUsText);
  if (rateUsLikeItText) rateUsLikeItText->text(TextManager::likeItText);
  if (rateUsGiveUs5Text) rateUsGiveUs5Text->text(TextManager::giveUs5Text);
  if (rateUsButtonText) rateUsButtonText->text(TextManager::rateUsText);
}

engine::Routine RateUsWindow::ReviewFlow() {
  auto& review = services::Services::review();
  Log::State("Requesting native review flow.");
  auto request = review.RequestReviewFlow();
  services::ReviewRequestResult answer = co_await request;
  Log::State("Review flow requested.");
  // The launch needs the info that a successful request returns, so a failed request is logged and
  // ends the routine here.
  if (!answer.status.ok) {
    Log::Error("Error requesting review flow: " + answer.status.name);
    co_return;
  }
  auto launch = review.LaunchReviewFlow(answer.info);
  services::Status launched = co_await launch;
  Log::State("Review flow launched.");
  if (!launched.ok) Log::Error("Error launching review flow: " + launched.name);
}
