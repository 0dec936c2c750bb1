#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

/// What one box holds once drawn.
struct BoxReward {
  int coins = 0, fuel = 0, gems = 0;
  std::string productID;
};

/// The limits of the three boxes' contents.
struct BoxRewardSettings {
  int SmallBox_CoinsMin = 500, SmallBox_CoinsStep = 100, SmallBox_FuelMin = 15, SmallBox_FuelMax = 25;
  int HeavyBox_CoinsMin = 1500, HeavyBox_CoinsStep = 300, HeavyBox_FuelMin = 50, HeavyBox_FuelMax = 100;
  int MegaBox_CoinsMin = 5000, MegaBox_CoinsStep = 1000, MegaBox_CoinsMax = 0, MegaBox_FuelMin = 150,
      MegaBox_FuelMax = 300, MegaBox_GemsMin = 100, MegaBox_GemsMax = 200;

  static const BoxRewardSettings Default;
  /// The defaults as JSON text, the fields in order.
  static std::string DefaultString();
  /// Every field present, a whole number of at least 0, every minimum at most its
  /// maximum; nullopt (with the reason) otherwise, since a box that could hold
  /// nothing would take the player's gems for it.
  static std::optional<BoxRewardSettings> FromJson(std::string_view text, std::string* error = nullptr);
};

/// Draws what a box holds. One generator serves the run from the splash on; a
/// later copy changes nothing. The draw itself needs no generator, so a grant
/// can make it wherever it runs.
///
/// The splash makes the generator before any remote value can have arrived (a
/// read before the fetch gives the default), so the settings are taken from
/// "boxRewards" at the first draw or bounds query and then stay for the run.
class BoxRewardGenerator : public engine::Component {
 public:
  static inline engine::Ref<BoxRewardGenerator> I;

  void Awake() override;

  /// The settings of this run, read on first use.
  const BoxRewardSettings& boxRewardSettings() const;

  /// A fresh draw with this generator's settings.
  BoxReward GenerateReward(const std::string& productID) const;
  BoxReward GetRewardOdds_Min(const std::string& productID) const;
  BoxReward GetRewardOdds_Max(const std::string& productID) const;

  /// The draw with given settings and unlocked-level count (1 or more).
  static BoxReward Draw(const BoxRewardSettings& s, const std::string& productID, int unlockedLevels);
  /// The settings in force: the generator's, else the remote value read now.
  static BoxRewardSettings CurrentSettings();
  /// The remote "boxRewards", checked; the defaults (logged) when bad.
  static BoxRewardSettings ReadRemoteSettings();

 private:
  mutable std::optional<BoxRewardSettings> settings_;
};
