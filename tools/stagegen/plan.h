#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace stagegen {

/// Weighted choices: a name and how often it comes, relative to the others.
using Mix = std::vector<std::pair<std::string, float>>;

/// The shape of a level's road.
struct TerrainPlan {
  /// Height of the rolling hills, metres.
  float amplitude = 1;
  /// Distance between hilltops, metres.
  float wavelength = 60;
  /// Share of small bumps riding on the hills, 0 to 1.
  float roughness = 0.2f;
  /// The steepest rise or fall, metres per metre.
  float maxGrade = 0.2f;
  /// Long climbs per kilometre and how high each goes, metres.
  float climbsPerKm = 0;
  float climbHeight = 0;
  /// Kickers with a drop behind them, per kilometre.
  float jumpsPerKm = 0;
};

struct SkinLists {
  std::vector<int> small, big, large, boss;
};

struct ThemePlan {
  /// Scenery behind the road, chosen evenly.
  std::vector<std::string> decor;
  /// Colours of the wheel dust, "#rrggbb".
  std::vector<std::string> dust;
  bool snow = false;
};

struct LevelPlan {
  int level = 0;
  std::string theme;
  TerrainPlan terrain;
  /// Every section's share of difficulty on top of the level's: section S adds (S − 1) × this.
  float sectionStep = 0.1f;
  float zombiesPer100m = 1;
  Mix zombies;
  float obstaclesPer100m = 1;
  Mix obstacles;
  std::vector<std::string> props;
  /// Zones each section gets one of: "wheat" fields, "mud" patches, "escalator" lifts.
  std::vector<std::string> zones;
  std::vector<int> crateIds;
  SkinLists skins;
  /// Per section 1 to 3.
  std::array<bool, 3> water{}, tower{}, legacyZombies{}, bridges{};
};

/// A placed thing of the hand-written tutorial.
struct PlannedEntity {
  std::string kind;
  float x = 0;
  /// Height above the road.
  float above = 0;
};

struct TutorialPlan {
  std::string theme;
  uint64_t seed = 0;
  std::vector<engine::Vec2> points;
  float start = 0, finish = 0, end = 0, turboTrigger = 0;
  std::vector<PlannedEntity> entities;
  SkinLists skins;
};

struct Plan {
  std::map<std::string, ThemePlan, std::less<>> themes;
  std::vector<LevelPlan> levels;
  TutorialPlan tutorial;
};

/// The balance asset's numbers the stages are built to: metres per section
/// (three per level) and chests per section.
struct Balance {
  std::vector<float> sectionDistances;
  std::vector<std::array<int, 3>> chestsCounts;
  int carCount = 0;
};

struct PlanResult {
  Plan plan;
  Balance balance;
  /// Empty when both files read; else one line naming the file and field.
  std::string error;
};

/// Reads the level plan and the balance asset strictly: the first problem refuses both.
PlanResult ReadPlan(std::string_view levelsJson, std::string_view gameDataJson);

}  // namespace stagegen
