#pragma once

// Which upgrades the bot needs to finish each stage: the balance path of a car
// (its upgrades bought cheapest first, as a player short of coins would) and a
// search along it for the first step at which the autoplay bot finishes.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data/game_data.h"
#include "core/data/game_data_manager.h"

namespace finishability {

using Levels = std::array<int, GameDataManager::kUpgradeCount>;

/// One purchase on the path: the kind bought, its new level and what it cost.
struct Step {
  int kind = 0;
  int level = 0;
  int price = 0;
};

/// Every purchase of a car from no upgrades to all, cheapest next purchase first
/// (ties go to the lower kind).
std::vector<Step> BalancePath(const GameData& data, int car, const Levels& maxLevels);
/// The car's levels after the first `steps` purchases of `path`.
Levels LevelsAt(const std::vector<Step>& path, int steps);
/// Coins the first `steps` purchases cost.
int CostOf(const std::vector<Step>& path, int steps);

struct Result {
  int level = 0, section = 0;
  /// Purchases along the path at the first finish; -1: not even with all of them.
  int steps = -1;
  int pathLength = 0;
  /// Coins those purchases cost, game seconds of the finishing run, and what it paid.
  int spent = 0;
  float seconds = 0;
  int runCoins = 0;
};

/// Drives a stage with the levels of `steps` purchases; true when the bot finished.
bool Finishes(int level, int section, const Levels& levels, float* seconds, int* runCoins);
/// The first step from `fromStep` on at which the bot finishes the stage.
Result Search(int level, int section, int fromStep);
/// Every section of the levels, each searched from where the section before it finished.
std::vector<Result> SearchLevels(const std::vector<int>& levels);

/// One line per step `from`..`upTo` of the path: what was bought, whether the bot
/// finished, how far it came and the fuel left, to see where a section is hard.
std::string Probe(int level, int section, int from, int upTo);

/// Result lines as the child processes hand them over, and back.
std::string ToLine(const Result& r);
bool FromLine(const std::string& line, Result* r);
/// Runs of the section `before` (the one a player finished last) that pay for the
/// purchases `r` needs beyond those `before` needed; a section of a new level
/// starts its car from nothing. -1 without a section before.
int RunsToAfford(const Result& r, const Result* before);
/// The markdown table.
std::string Table(const std::vector<Result>& results);
/// Puts `table` between the finishability markers of `readme` (appended with them when missing).
bool WriteIntoReadme(const std::filesystem::path& readme, const std::string& table);

}  // namespace finishability
