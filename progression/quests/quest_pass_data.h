#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What one checkpoint of a quest pass asks and pays.
struct QuestPassCheckpointData {
  /// Points from the previous checkpoint to this one.
  int questPoints = 0;
  /// Coins, gems or fuel paid; boxes ignore it.
  int rewardQuantity = 0;
  /// Coins 0, Gems 1, Fuel 2, SmallBox 3, HeavyBox 4, MegaBox 5.
  int rewardType = 0;
  /// Carried in the data, not used.
  int tier = 0;
};

/// One month's pass: its checkpoints in order.
struct QuestPassData {
  int month = 0;
  std::vector<QuestPassCheckpointData> checkpoints;
};

/// Every pass the configuration offers ("questPasses").
struct QuestPassesJSON {
  /// Checkpoints a pass must have; only these many are used.
  static constexpr int kCheckpoints = 32;
  static constexpr int kRewardTypes = 6;

  std::vector<QuestPassData> questPasses;

  /// The passes of a JSON text, or nullopt (with the reason in `error`) when the
  /// text is no JSON, holds no pass, or a pass breaks the limits: fewer than 32
  /// checkpoints, a first checkpoint that asks points, negative points or
  /// amounts, a reward type outside 0 to 5.
  static std::optional<QuestPassesJSON> Parse(std::string_view text, std::string* error = nullptr);
  /// The pass of `month`, else the last one, cut to 32 checkpoints.
  QuestPassData Choose(int month) const;
};

/// The passes that ship with the game (assets/passes/quest_passes.json).
const std::string& BuiltInQuestPasses();
