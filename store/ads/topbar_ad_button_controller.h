#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "store/ads/rewarded_ad_requester.h"
#include "store/shop/shop_clock.h"

/// The top bar's video button as configured: what one video pays, how many
/// videos before it rests, and for how long.
struct TopbarAdButtonConfigJSON {
  int rewardType = 2;
  int rewardAmount = 5;
  int totalWatchesBeforeCooldown = 3;
  int cooldownInMinutes = 240;

  /// The four whole numbers, checked: a kind of 0 to 2, an amount above 0, at
  /// least one watch and a rest of no negative length. nullopt (with why) otherwise.
  static std::optional<TopbarAdButtonConfigJSON> Parse(std::string_view text, std::string* error = nullptr);
};

/// The rewarded-video button on the menu's top bar: each video watched to the end
/// pays a fixed amount of coins, gems or fuel; after the configured number of
/// videos the button hides until its rest is over (seen at the next SetUI). It is
/// also hidden without the purchase service and during the first-run tutorial.
class TopbarAdButtonController : public RewardedAdRequester {
 public:
  enum class RewardType : int { COINS = 0, GEMS = 1, FUEL = 2 };
  using TimePoint = ShopClock::TimePoint;

  static inline engine::Ref<TopbarAdButtonController> I;
  static inline const std::string kDefaultFile = "store/topbar_ad.json";

  /// The button; the upgrade window switches whether it can be pressed.
  engine::Ref<engine::ui::Button> adButton;
  /// The amount on the button.
  engine::Ref<engine::ui::Text> rewardText;
  TopbarAdButtonConfigJSON config;
  /// The built-in configuration; the asset's text when the scene leaves it empty.
  std::string defaultJSON;
  /// A reward is flying to the top bar; taps wait.
  bool animating = false;

  AdRequester requesterKind() const override { return AdRequester::Topbar; }
  void Awake() override;
  void OnDestroy() override;

  /// Videos left before the rest; -1 before the first menu start.
  static int WatchesLeft();
  static void WatchesLeft(int left);
  /// When the rest ends; a missing or unreadable date is the earliest one.
  static TimePoint CooldownEndTime();
  static void CooldownEndTime(std::optional<TimePoint> end);
  bool IsOnCooldown() const;

  void SetUI();
  void ToggleButton(bool tgl);
  void OnAdButtonClick();
  void OnAdReward() override;
  void SendAdAnalytics();
  /// Pays the video and counts it (the rest starts with the last one), all saved at once.
  void AdFinished();

 private:
  void ReadConfig();
  void DoAnimation(int added);
  RewardType kind() const { return static_cast<RewardType>(config.rewardType); }
};
