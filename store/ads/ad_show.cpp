/*
 * Runs one rewarded video from the request to its end. Begin silences the game, and Run waits a
 * few frames, subscribes to the shared ad object, shows the video and watches the time limit. The
 * SDK's events then set flags, TryPay pays once both rewarded and closed are in, and End closes
 * the show. Payment, return of the game and ending are each guarded by a flag, because several
 * paths lead to them.
 */
#include "store/ads/ad_show.h"

#include <exception>

#include "core/util/log.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "store/ads/ad_manager.h"

namespace {

double RealNow() { return engine::time().realtimeSinceStartup; }

void PauseSound(bool on) { engine::AudioSystem::Get().paused(on); }

// Keeps an exception from a requester's callback from cutting off the steps that follow, such as
// giving the sound back and ending the show.
template <class Fn>
void Safely(const char* what, Fn fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    // What was paid stays paid; only the requester's own follow-up failed.
    Log::Error(std::string("[AD] ") + what + " failed: " + e.what());
  }
}

}  // namespace

std::string AdShow::Tag() const { return std::string("[AD] ") + AdRequesterName(owner) + ": "; }

// Looked up afresh each time, since the requester may be destroyed while the video runs.
RewardedAdRequester* AdShow::Owner() const { return AdManager::Requester(owner); }

void AdShow::Begin() {
  // Read before the SDK can set the scale to 0, so that a silent video can be undone.
  timeScaleBefore_ = engine::time().timeScale;
  PauseSound(true);
  AdManager::OnGamePausedForAd.Invoke();
  StartRoutine(Run());
}

engine::Routine AdShow::Run() {
  for (int i = 0; i < AdManager::kFramesBeforeShow; ++i) co_await engine::EndOfFrame{};
  // The show can be ended during these frames, for instance by a reset, and must then put no video
  // up.
  if (ended_) co_return;
  Listen();
  AdManager::RewardedAd().ShowAd(AdManager::kPlacement);
  // Counted from the moment the video is asked for, in real time, because game time stands still
  // at scale 0.
  const double giveUpAt = RealNow() + AdManager::showTimeLimitSeconds;
  while (!answered_ && !ended_ && RealNow() < giveUpAt) co_await engine::NextFrame{};
  if (answered_ || ended_) co_return;
  Log::Error(Tag() + "the video has not answered; the game gets its sound back (it still pays if it ends well)");
  // The SDK holds the game at time scale 0 while its video shows; a silent one would freeze it.
  float& scale = engine::time().timeScale;
  // A scale other than 0 is left alone, as the game is not frozen then.
  if (timeScaleBefore_ && scale == 0) scale = *timeScaleBefore_;
  // The show is not ended here, so events that come later can still pay.
  GiveGameBack();
}

void AdShow::Listen() {
  auto& ad = AdManager::RewardedAd();
  ad.onAdRewarded.Subscribe(*this, [this](const services::AdInfo&, const services::AdReward&) { OnRewarded(); });
  ad.onAdClosed.Subscribe(*this, [this](const services::AdInfo&) { OnClosed(); });
  ad.onAdDisplayFailed.Subscribe(*this,
                                 [this](const services::AdInfo&, const services::AdError& e) { OnFailed(e.message); });
}

void AdShow::OnRewarded() {
  if (ended_) return;
  if (rewarded_) {
    Log::Message(Tag() + "a second rewarded event is ignored");
    return;
  }
  // With a close at 10.0, a reward at 10.8 or exactly 11.0 counts and one at 11.2 does not. The
  // check covers an event that arrives before WaitForLateReward has ended the show.
  if (closed_ && RealNow() - closedAt_ > AdManager::kLateRewardSeconds) {
    Log::Warning(Tag() + "a rewarded event long after the close pays nothing");
    End("rewarded too late");
    return;
  }
  Log::Message("RewardedVideoAdRewarded");
  rewarded_ = answered_ = true;
  if (auto* r = Owner()) r->success = true;
  TryPay();
  AdManager::RewardedAd().LoadAd();
  // Paid at this point only if the close came first; otherwise the show goes on until OnClosed.
  if (paid_) End("paid");
}

void AdShow::OnClosed() {
  if (ended_) return;
  if (closed_) {
    Log::Message(Tag() + "a second closed event is ignored");
    return;
  }
  Log::Message("RewardedVideoAdClosed");
  closed_ = answered_ = true;
  closedAt_ = RealNow();
  if (auto* r = Owner()) r->closed = true;
  // Pays before the game resumes, so handlers of the resume event find the reward already given,
  // unless the time limit resumed the game earlier.
  TryPay();
  GiveGameBack();
  AdManager::RewardedAd().LoadAd();
  if (paid_) {
    End("paid");
  } else {
    // The reward may still follow. The game is already back, so a new request may start meanwhile
    // and end this show.
    StartRoutine(WaitForLateReward());
  }
}

engine::Routine AdShow::WaitForLateReward() {
  co_await engine::RealSeconds{static_cast<float>(AdManager::kLateRewardSeconds)};
  if (!ended_) End("closed without a reward");
}

void AdShow::OnFailed(const std::string& message) {
  if (ended_ || closed_) return;
  Log::Message("RewardedVideoAdShowFailed " + message);
  answered_ = true;
  GiveGameBack();
  AdManager::RewardedAd().LoadAd();
  End("failed to show");
}

void AdShow::TryPay() {
  if (paid_ || !rewarded_ || !closed_) return;
  // Set before the callback, so neither a repeated event nor an exception can lead to a second
  // payment. It is set for a missing requester too, which lets the caller end the show.
  paid_ = true;
  RewardedAdRequester* r = Owner();
  if (!r) {
    Log::Warning(Tag() + "watched to the end, but the requester is gone; nothing is paid");
    return;
  }
  Log::Message(Tag() + "watched to the end; paying");
  Safely("paying the video", [r] { r->OnAdReward(); });
}

void AdShow::GiveGameBack() {
  // The time limit, the close, a failure and End all come through here, but sound and timer must
  // resume only once.
  if (gameBack_) return;
  gameBack_ = true;
  PauseSound(false);
  AdManager::OnGameResumedAfterAd.Invoke();
}

void AdShow::End(const char* why) {
  if (ended_) return;
  // Set before any handler runs, so a call back into End returns at once.
  ended_ = true;
  Log::Message(Tag() + "the show is over (" + why + ")");
  GiveGameBack();
  // If the top bar's request ended the shop's old show, the field already says Topbar and has to
  // stay.
  if (AdManager::currentActiveMenuAdController == owner) AdManager::currentActiveMenuAdController = AdRequester::None;
  // Called for paid and unpaid shows alike, and after OnAdReward when there was one.
  if (RewardedAdRequester* r = Owner()) Safely("ending the video", [r] { r->OnAdClose(); });
  engine::Destroy(gameObject());
}
