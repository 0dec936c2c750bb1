#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/advertising.h"
#include "services/detail/answers.h"

namespace services {

class LocalAdvertising;

/// The rewarded ad on this machine. Loading and showing answer as scripted
/// ("advertising.load", "advertising.show"); a show that succeeds is watched to
/// the end, a cancelled one is closed early (closed only). Where overlays are on
/// (a window), such a show is an AdOverlay and the player decides; its length is
/// the scripted delay, or a few seconds.
///
/// Mediation networks differ in how they end a watched video, and a game must
/// pay once whatever the order; a success's variant picks one:
///   "succeed"                 rewarded, then closed
///   "succeed:closedFirst"     closed, then rewarded on the next frame
///   "succeed:lateRewarded"    closed, then rewarded "advertising.lateRewardSeconds" (3) later
///   "succeed:doubleRewarded"  rewarded twice, then closed
///   "succeed:doubleClosed"    rewarded, then closed twice
class LocalRewardedAd : public RewardedAd {
 public:
  LocalRewardedAd(std::string adUnitId, LocalAdvertising& owner);

  const std::string& adUnitId() const override { return adUnitId_; }
  void LoadAd() override;
  bool IsAdReady() const override { return ready_ && !showing_; }
  void ShowAd(const std::string& placement) override;
  bool showing() const { return showing_; }

 private:
  AdInfo Info(const std::string& placement) const;
  void Opened(const std::string& placement);
  void Finished(const Behaviour& b, const std::string& placement);
  void Watched(const std::string& variant, const AdInfo& info);

  std::string adUnitId_;
  LocalAdvertising& owner_;
  detail::Answers answers_;
  bool loading_ = false;
  bool ready_ = false;
  bool showing_ = false;
};

/// The advertising SDK on this machine: a start that answers as scripted
/// ("advertising.start") and needs an app key, and one rewarded-ad object.
class LocalAdvertising : public Advertising {
 public:
  engine::Future<Status> Start(const std::string& appKey) override;
  bool started() const override { return started_; }
  void SetPauseGame(bool pause) override { pauseGame_ = pause; }
  RewardedAd& GetRewardedAd(const std::string& adUnitId) override;

 private:
  friend class LocalRewardedAd;
  /// An ad starts or stops covering the game.
  void AdShowing(bool showing);

  detail::Answers answers_;
  bool started_ = false;
  std::optional<engine::Future<Status>> starting_;
  bool pauseGame_ = false;
  std::optional<float> timeScaleBeforeAd_;
  std::unique_ptr<LocalRewardedAd> rewardedAd_;
};

}  // namespace services
