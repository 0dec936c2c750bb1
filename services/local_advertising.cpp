/*
 * Plays the advertising SDK locally: start, load and show each take a scripted Behaviour and
 * answer through an Answers outbox on a later frame. A rewarded ad goes from loading to ready to
 * showing, and a show uses it up. ShowAd leads to Opened, then Finished, which on success lets
 * Watched fire the reward and close events in the scripted order. The ad reports back to its
 * owner, which pauses the game and raises the service-wide events; loads succeed only after the
 * owner has started.
 */
#include "services/local_advertising.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/platform/file_io.h"
#include "engine/platform/json_read.h"
#include "services/detail/asset_file.h"
#include "services/overlays/ad_overlay.h"
#include "services/overlays/overlay_kit.h"

namespace services {
namespace {

// The mediation SDK's codes: no fill, and nothing loaded to show.
constexpr int kNoFill = 509;
constexpr int kNotReady = 1023;
constexpr int kNotInitialised = 508;
// The overlay's length when the script gives the show no delay.
constexpr float kOverlaySeconds = 5;
constexpr double kLateRewardSeconds = 3;

// In a window the player decides how a show that would succeed or be closed ends.
bool AsksThePlayer(const Behaviour& b) {
  // Fail and NeverAnswer stay scripted even with overlays on.
  return (b.outcome == Outcome::Succeed || b.outcome == Outcome::Cancel) && overlays::Enabled();
}

}  // namespace

// Starts from the defaults, takes each string the asset file has, then lets script options
// override both. A key that is missing or not a string leaves its field alone, and an unreadable
// file is logged without stopping the overrides.
AdvertisingSettings AdvertisingSettings::Load() {
  AdvertisingSettings s;
  auto path = detail::AssetFile("store/ads.json");
  auto text = engine::platform::ReadFile(path);
  auto j = text ? engine::platform::ParseJson(*text) : std::nullopt;
  if (j && j->is_object()) {
    if (j->value("appKey", nlohmann::json()).is_string()) s.appKey = (*j)["appKey"].get<std::string>();
    if (j->value("rewardedAdUnitId", nlohmann::json()).is_string()) {
      s.rewardedAdUnitId = (*j)["rewardedAdUnitId"].get<std::string>();
    }
  } else {
    engine::LogError(fmt::format("[Advertising] {} is missing or unreadable; no app key", path.string()));
  }
  s.appKey = ServiceScript::OptionText("advertising.appKey", s.appKey);
  s.rewardedAdUnitId = ServiceScript::OptionText("advertising.rewardedAdUnitId", s.rewardedAdUnitId);
  return s;
}

engine::Future<Status> LocalAdvertising::Start(const std::string& appKey) {
  // A start that is pending or has succeeded is shared with later callers, whose key is then
  // ignored. Only a finished failure lets a new attempt begin.
  if (starting_ && (!starting_->IsDone() || starting_->Get().ok)) return *starting_;
  Behaviour b = ServiceScript::Get("advertising.start");
  engine::Promise<Status> p;
  starting_ = p.GetFuture();
  answers_.Send(b, [this, b, p, appKey]() mutable {
    Status s = detail::StatusOf(b, "Network error");
    // The key matters only to a scripted success; a scripted failure keeps its own reason.
    if (s.ok && appKey.empty()) s = Status::Failure("Missing app key");
    started_ = s.ok;
    engine::LogInfo(fmt::format("[Advertising] Start with app key '{}': {}", appKey, s.name));
    p.Resolve(s);
  });
  return *starting_;
}

// The first call fixes the ad unit for this service's life; later calls get the same object
// whatever id they pass.
RewardedAd& LocalAdvertising::GetRewardedAd(const std::string& adUnitId) {
  if (!rewardedAd_) {
    rewardedAd_ = std::make_unique<LocalRewardedAd>(adUnitId, *this);
  } else if (adUnitId != rewardedAd_->adUnitId()) {
    engine::LogWarning(fmt::format("[Advertising] One rewarded ad per process; '{}' is ignored", adUnitId));
  }
  return *rewardedAd_;
}

// Saves the time scale when an ad opens and puts it back when it ends: 1 becomes 0, then 1 again.
// If the game set 0.5 during the ad, 0.5 stays. Listeners are told whether or not pausing is on.
void LocalAdvertising::AdShowing(bool showing) {
  if (pauseGame_ && engine::Engine::HasCurrent()) {
    float& scale = engine::Engine::Current().time().timeScale;
    if (showing) {
      timeScaleBeforeAd_ = scale;
      scale = 0;
    } else if (timeScaleBeforeAd_) {
      // Leave a scale the game changed meanwhile alone.
      if (scale == 0) scale = *timeScaleBeforeAd_;
      timeScaleBeforeAd_.reset();
    }
  }
  onAdShowing.Invoke(showing);
}

LocalRewardedAd::LocalRewardedAd(std::string adUnitId, LocalAdvertising& owner)
    : adUnitId_(std::move(adUnitId)), owner_(owner) {}

AdInfo LocalRewardedAd::Info(const std::string& placement) const { return {adUnitId_, placement, "local", 0.01}; }

void LocalRewardedAd::LoadAd() {
  if (loading_) return;  // one request at a time, as the SDK does
  // Stays set when the script never answers, so later calls then do nothing.
  loading_ = true;
  Behaviour b = ServiceScript::Get("advertising.load");
  answers_.Send(b, [this, b] {
    // Cleared before the events fire, so a listener may call LoadAd again from its handler.
    loading_ = false;
    Status s = detail::StatusOf(b, "No Fill");
    int code = kNoFill;
    // Checked when the answer comes, not at the request, so a start that finishes in between still
    // counts.
    if (s.ok && !owner_.started()) {
      s = Status::Failure("SDK not initialised");
      code = kNotInitialised;
    }
    if (!s.ok) {
      onAdLoadFailed.Invoke(AdError{code, s.name});
      return;
    }
    // Set before the event, so a listener can show the ad at once.
    ready_ = true;
    onAdLoaded.Invoke(Info(""));
  });
}

void LocalRewardedAd::ShowAd(const std::string& placement) {
  if (!IsAdReady()) {
    // Posted, so the caller hears of the failure on a later frame and not from inside ShowAd.
    engine::MainThread::Post(answers_.Guard([this, placement] {
      onAdDisplayFailed.Invoke(Info(placement), AdError{kNotReady, "No ads to show"});
    }));
    return;
  }
  // The ad is spent on request, even if the show then fails or is cancelled.
  ready_ = false;
  showing_ = true;
  Behaviour b = ServiceScript::Get("advertising.show");
  if (AsksThePlayer(b)) {
    float seconds = b.delaySeconds > 0 ? static_cast<float>(b.delaySeconds) : kOverlaySeconds;
    // `order` keeps the scripted variant, because the player's choice replaces the scripted
    // outcome.
    engine::MainThread::Post(answers_.Guard([this, placement, seconds, order = b.reason] {
      Opened(placement);
      overlays::AdOverlay::Show(seconds, answers_.Guarded<bool>([this, order, placement](bool watched) {
        // Watched to the end, the scripted order of the events still holds.
        Behaviour ending = watched ? Behaviour::Succeed(order) : Behaviour::Cancel();
        answers_.Send(ending, [this, ending, placement] { Finished(ending, placement); });
      }));
    }));
    return;
  }
  // Posted ahead of the ending, so a show without delay still opens first. With NeverAnswer no
  // ending follows: `showing_` stays true and a paused game stays paused.
  engine::MainThread::Post(answers_.Guard([this, placement] { Opened(placement); }));
  answers_.Send(b, [this, b, placement] { Finished(b, placement); });
}

void LocalRewardedAd::Opened(const std::string& placement) {
  engine::LogInfo(fmt::format("[Advertising] Showing a rewarded ad at '{}'", placement));
  owner_.AdShowing(true);
  owner_.onImpression.Invoke(Info(placement));
}

// The ad stops showing and the time scale is restored before the closing events, so listeners find
// the game running again. An ad loaded during the show becomes ready at this point.
void LocalRewardedAd::Finished(const Behaviour& b, const std::string& placement) {
  showing_ = false;
  owner_.AdShowing(false);
  AdInfo info = Info(placement);
  switch (b.outcome) {
    case Outcome::Fail:
      onAdDisplayFailed.Invoke(info, AdError{kNotReady, b.ReasonOr("Show failed")});
      break;
    case Outcome::Cancel:
      onAdClosed.Invoke(info);
      break;
    // Only success gets here, since Send drops NeverAnswer; its reason names the event order.
    default:
      Watched(b.reason, info);
  }
}

void LocalRewardedAd::Watched(const std::string& variant, const AdInfo& info) {
  const AdReward reward{"coins", 1};
  // Goes through the guard because the ad may be destroyed during the wait. Zero seconds still
  // means a later frame, after the close.
  auto rewardedLater = [this, info, reward](double seconds) {
    detail::PostAfter(seconds, answers_.Guard([this, info, reward] { onAdRewarded.Invoke(info, reward); }));
  };
  if (variant == "closedFirst") {
    onAdClosed.Invoke(info);
    rewardedLater(0);
  } else if (variant == "lateRewarded") {
    onAdClosed.Invoke(info);
    rewardedLater(ServiceScript::OptionNumber("advertising.lateRewardSeconds", kLateRewardSeconds));
  } else if (variant == "doubleRewarded") {
    onAdRewarded.Invoke(info, reward);
    onAdRewarded.Invoke(info, reward);
    onAdClosed.Invoke(info);
  } else if (variant == "doubleClosed") {
    onAdRewarded.Invoke(info, reward);
    onAdClosed.Invoke(info);
    onAdClosed.Invoke(info);
  } else {
    if (!variant.empty()) {
      // An unknown variant is only warned about and falls back to the usual order.
      engine::LogWarning(fmt::format("[Advertising] Unknown show order '{}'; rewarded, then closed", variant));
    }
    onAdRewarded.Invoke(info, reward);
    onAdClosed.Invoke(info);
  }
}

}  // namespace services
