#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/data/game_data.h"
#include "core/ui/coin_animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"

/// What the chest panels need of the stage map, which the menu scene wires: an
/// unset hook is skipped, so panels work on any parent.
struct MapChestHooks {
  /// A panel became claimable (−1, −1: none is any more); the map counts them for its button.
  std::function<void(int levelID, int sectionID)> chestPanelClaimable;
  /// The level card's own collected/total text of one section.
  std::function<void(int cardIndex, int sectionID, const std::string& text)> setChestText;
  /// How many level cards the map shows; unset: as far as the panels go.
  std::function<int()> mapCardsCount;
  /// The onboarding's pointing hand, faded away by a claim.
  std::function<engine::ui::Image*()> chestOnboardingHand;
  /// Where the top bar slides in over the map; unset: it stays where it is.
  std::function<engine::ui::RectTransform*()> topbarContainer;
  /// The flights of the map's coins, gems and fuel.
  std::function<CoinAnimator*(ChestRewardsData::RewardType)> animator;
  /// The map's garage button, locked while a reward flies.
  std::function<void(bool interactable)> garageButtonInteractable;
  /// Ends the chest onboarding; stays set, so later claims invoke it again.
  std::function<void()> chestOnboardingRewardClaimed;
};

/// One chest panel of a level card: the section's collected/total, its reward
/// and, once all its chests are broken, the claim that pays the reward once.
class MapChestPanel : public engine::Component {
 public:
  enum class State : int { Normal = 0, Claim = 1, Claimed = 2 };

  static inline MapChestHooks hooks;
  /// A claim is flying; another one waits for its end.
  static inline bool animating = false;

  int levelID = 1;
  int sectionID = 1;
  State state = State::Normal;

  engine::Ref<engine::ui::Text> progressText, rewardText, txtPanelHint, claimButtonText;
  engine::Ref<engine::ui::RectTransform> claimObjects;
  engine::Ref<engine::GameObject> tick, hint;
  /// Its click calls Collect (the panel's builder connects it).
  engine::Ref<engine::ui::Button> claimBtn;
  /// The reward label's inline pictures for fuel (sprite 0 a fuel can).
  engine::ui::TextSpriteSet fuelSpriteAsset;
  std::string progressTextCached;

  /// Draws the panel; an absent text leaves its label as it is.
  void UpdateUI(State newState, ChestRewardsData::RewardType rewardType, std::optional<std::string> newRewardText,
                std::optional<std::string> newProgressText);
  /// The claim button's handler.
  void Collect();

  /// The section's reward was claimed ("ChestsRewardClaimed_L_S", or the level's legacy key).
  bool Claimed() const;
  void Claimed(bool on) const;
  static std::string ClaimedKey(int levelID, int sectionID);
  static std::string LegacyClaimedKey(int levelID);

  /// The reward label's colour of a kind.
  static engine::Color RewardColor(ChestRewardsData::RewardType type);

 private:
  void FlyReward(ChestRewardsData::RewardType type, int amount);
  void FlightEnded();

  engine::ui::TextSpriteSet defaultRewardSprites_;
  bool defaultRewardSpritesRead_ = false;
};
