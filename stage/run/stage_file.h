#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "stage/run/level_data.h"
#include "stage/run/road_curve.h"

struct StageLoad;

/// One placed thing of a stage: its kind ("zombie_small", "obstacles", "chest",
/// "barrel", "mine", "prop", "zone", "beam", "tower", "decor"), where it stands
/// and the whole entry, whose further fields the kind's prefab function reads.
struct StageEntity {
  std::string kind;
  /// World units; y is on the road unless the kind says otherwise.
  engine::Vec2 position;
  nlohmann::json fields;
  /// Its place in the file's list, for log lines.
  int index = 0;
};

/// A stage as its file under assets/stages/ describes it: the road (control
/// points of a smooth curve, left to right), start, finish and end marks, the
/// theme, the stage's LevelData and every placed entity. Files are read
/// strictly: the first missing or wrong field refuses the whole file.
struct StageFile {
  static constexpr int kVersion = 1;

  int version = kVersion;
  uint64_t seed = 0;
  /// 0 and 0 for the tutorial.
  int level = 0;
  int section = 0;
  std::string theme;
  std::vector<engine::Vec2> controlPoints;
  /// Tyre grip of the road.
  float friction = 0.9f;
  /// x of the start and finish lines and of the end mark the car is rolled to after the finish.
  float startX = 0;
  float finishX = 0;
  float endX = 0;
  /// The tutorial's turbo hint, before its climb.
  std::optional<float> turboTriggerX;
  LevelData levelData;
  /// The crate designs the stage's obstacle groups draw from.
  std::vector<int> crateIds;
  std::vector<StageEntity> entities;

  RoadCurve Curve() const { return RoadCurve(controlPoints); }
  float HeightAt(float x) const { return Curve().HeightAt(x); }
  float roadStartX() const { return controlPoints.empty() ? 0.f : controlPoints.front().x; }
  float roadEndX() const { return controlPoints.empty() ? 0.f : controlPoints.back().x; }

  /// The stage file of a scene ("lvl_3_2" → "stages/lvl_3_2.json"), relative to the assets folder.
  static std::string AssetPath(std::string_view sceneName);
  static StageLoad Parse(std::string_view json, std::string_view fileName);
  /// Reads the file of a scene from the assets folder.
  static StageLoad Load(std::string_view sceneName);
};

/// A stage file read, or why it was refused.
struct StageLoad {
  std::optional<StageFile> file;
  /// One line naming the file and the field, when refused.
  std::string error;
};
