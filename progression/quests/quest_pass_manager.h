#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "progression/quests/quest_pass_data.h"

/// The monthly quest pass: the pass record chosen at start-up, the points and
/// every checkpoint's state over the save, and the rules of adding points and
/// claiming a checkpoint. One instance lives for the whole run (made in the
/// splash); the quest window draws what it holds.
class QuestPassManager : public engine::Component {
 public:
  enum class RewardType : int { Coins = 0, Gems = 1, Fuel = 2, SmallBox = 3, HeavyBox = 4, MegaBox = 5 };
  /// A checkpoint's state ("QuestPassCheckpoint_{i}").
  enum class CheckpointState : int { Normal = 0, Claim = 1, Claimed = 2 };
  static constexpr int n = QuestPassesJSON::kCheckpoints;

  /// The last instance that woke.
  static inline engine::Ref<QuestPassManager> I;

  /// A box checkpoint's reward: the box product id ("box_small", "box_big",
  /// "mega_box") is drawn and opened by the shop's box screen, which credits it.
  static inline std::function<void(const std::string& boxProductID)> openBox;
  /// After every checkpoint claim (the shop's mega-box offer may start).
  static inline std::function<void()> checkpointClaimed;

  /// The JSON used when the remote configuration has no "questPasses" (the built-in passes when empty).
  std::string defaultPassData;
  /// The current pass, 32 checkpoints.
  QuestPassData Data;

  void Awake() override;
  void OnDestroy() override;

  /// Chooses the pass of the month of today's local date (else the last pass).
  /// Remote passes that break the limits are rejected whole (logged) for the built-in ones.
  void LoadData();
  void LoadData(int month);
  /// The pass of `month` out of a "questPasses" text, or out of the built-in ones when it is unusable.
  void UsePasses(const std::string& text, int month);

  /// "QuestPassPoints", read and written within 0 .. Total(31).
  int Points() const;
  void Points(int points);
  /// Total(i): the points needed to reach checkpoint i; 0 for a negative i.
  int GetTotalPointsNeededForCheckpoint(int checkpointIndex) const;
  const QuestPassCheckpointData& Checkpoint(int index) const;

  static CheckpointState GetState(int index);
  static void SetState(int index, CheckpointState state);
  /// "QuestPass_Month": the pass the stored points and states belong to (-1 before any).
  static int LastPassMonth();
  static void LastPassMonth(int month);

  /// A new pass (its month differs from the stored one): every state Normal,
  /// checkpoint 0 Claim, no points. True when it reset.
  bool StartNewPassIfChanged();
  /// Adds a claimed quest's points, capped at Total(31), and marks every crossed
  /// checkpoint claimable at once. False (nothing added) while the last
  /// checkpoint waits for its claim.
  bool AddPoints(int pointsToAdd);
  /// Marks the checkpoints whose totals lie in (from, to] claimable.
  void MarkCrossed(int from, int to);
  /// Claims a claimable checkpoint: Claimed, then paid; the second-to-last
  /// reports the pass complete; the last winds the points back to Total(30) and
  /// is re-armed once `afterCount` has seen it claimed. False (nothing done)
  /// unless the checkpoint is claimable.
  bool Claim(int index, const std::function<void()>& afterCount = nullptr);
  /// Checkpoints in state Claimed.
  static int ClaimedCount();

 private:
  void Pay(const QuestPassCheckpointData& data) const;
};
