#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "tools/stagegen/plan.h"

namespace stagegen {

/// A stretch of road kept for one thing (a pool, a tower, a bridge) that others stay out of.
struct Span {
  float x0 = 0, x1 = 0;
  bool Overlaps(float a, float b) const { return a < x1 && b > x0; }
};

/// The road's special places, decided before the road is shaped.
struct Features {
  /// A pool of water: its left end, width and depth below the banks.
  std::optional<Span> pool;
  std::optional<Span> ditch;
  std::optional<float> tower;
  std::vector<float> jumps;
};

/// One stage file before it is written.
struct Draft {
  int level = 0, section = 0;
  uint64_t seed = 0;
  std::string theme;
  std::vector<engine::Vec2> points;
  float start = 0, finish = 0, end = 0;
  std::optional<float> turboTrigger;
  SkinLists skins;
  const ThemePlan* themePlan = nullptr;
  std::vector<int> crateIds;
  std::vector<nlohmann::ordered_json> entities;
};

/// The road from -60 m to past the end mark: rolling hills and climbs that grow
/// with the difficulty, flat at the start and the finish, with the pool, ditch,
/// tower plateau and kickers that `features` asks for.
std::vector<engine::Vec2> ShapeRoad(const TerrainPlan& terrain, float difficulty, float length,
                                    const Features& features, engine::Random& random);

/// Places the section's chests, zombies, obstacles, props, zones and scenery on its road.
void PlaceEntities(Draft& draft, const LevelPlan& level, const Features& features, int chests, float difficulty,
                   engine::Random& random);
/// Scenery only, for the tutorial's hand-made road.
void PlaceDecor(Draft& draft, engine::Random& random);

/// The file's text, the same bytes for the same draft on every machine.
std::string WriteStage(const Draft& draft);

/// Rounds to centimetres, so the text stays short and reads back to what was written.
double Round(float v);

}  // namespace stagegen
