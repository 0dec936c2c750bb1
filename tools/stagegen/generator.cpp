/*
 * Turns the level plan and the game data, both JSON text, into the text of the stage files, held
 * in memory by file name. Each section draws its features, road and entities, in that order, from
 * one random stream seeded by its own numbers. An extra draw therefore shifts what follows in that
 * section but leaves the others alone. The tutorial takes its road and entities from the plan and
 * draws just its scenery. If the plan cannot be read, the output holds the error and no files.
 */
#include "tools/stagegen/generator.h"

#include <fmt/format.h>

#include <algorithm>

#include "stage/run/road_curve.h"
#include "tools/stagegen/draft.h"
#include "tools/stagegen/plan.h"

namespace stagegen {
namespace {

/// The end mark is this far behind the finish line.
constexpr float kEndBehindFinish = 12;

uint64_t SectionSeed(int level, int section) {
  return 1000u * static_cast<uint64_t>(level) + static_cast<uint64_t>(section);
}

// Where the pool, the bridge's ditch, the tower and the kickers go, kept apart.
Features PlanFeatures(const LevelPlan& l, int section, float length, engine::Random& random) {
  Features f;
  const size_t s = static_cast<size_t>(section - 1);
  std::vector<Span> taken;
  auto place = [&](float width, float lo, float hi) -> std::optional<float> {
    // Features keep 30 m between them. With a pool from 400 to 424, a ditch starting at 450 is
    // refused and one at 454 fits. After 40 failed tries the feature is left out.
    for (int tries = 0; tries < 40; ++tries) {
      float x = random.Range(lo * length, hi * length);
      bool clear =
          std::none_of(taken.begin(), taken.end(), [&](const Span& t) { return t.Overlaps(x - 30, x + width + 30); });
      if (clear) {
        taken.push_back({x, x + width});
        return x;
      }
    }
    return std::nullopt;
  };
  // The order is also the priority: the tower picks from an empty road, the kickers get what is
  // left.
  if (l.tower[s]) {
    if (auto x = place(1, 0.55f, 0.75f)) f.tower = *x;
  }
  if (l.water[s]) {
    float width = random.Range(20.f, 28.f);
    if (auto x = place(width, 0.3f, 0.5f)) f.pool = Span{*x, *x + width};
  }
  if (l.bridges[s]) {
    if (auto x = place(10, 0.2f, 0.85f)) f.ditch = Span{*x, *x + 10};
  }
  // Rounds to the nearest count: 2.5 per km over 900 m is 2.25, so 2 kickers.
  int jumps = static_cast<int>(l.terrain.jumpsPerKm * length / 1000 + 0.5f);
  for (int i = 0; i < jumps; ++i) {
    if (auto x = place(14, 0.15f, 0.9f)) f.jumps.push_back(*x);
  }
  std::sort(f.jumps.begin(), f.jumps.end());
  return f;
}

Draft Section(const Plan& plan, const Balance& balance, const LevelPlan& l, int section) {
  Draft d;
  d.level = l.level;
  d.section = section;
  d.seed = SectionSeed(l.level, section);
  d.theme = l.theme;
  // This points into the plan, so the plan must outlive the draft.
  d.themePlan = &plan.themes.find(l.theme)->second;
  d.skins = l.skins;
  d.crateIds = l.crateIds;
  // Distances lie in one flat list, three per level: 1-1 is entry 0 and 2-3 is entry 5.
  const size_t index = static_cast<size_t>(3 * l.level + section - 4);
  const float length = balance.sectionDistances[index];
  const float difficulty = l.sectionStep * static_cast<float>(section - 1);
  engine::Random random(d.seed);
  Features features = PlanFeatures(l, section, length, random);
  d.points = ShapeRoad(l.terrain, difficulty, length, features, random);
  d.start = 0;
  d.finish = length;
  d.end = length + kEndBehindFinish;
  int chests = balance.chestsCounts[static_cast<size_t>(l.level - 1)][static_cast<size_t>(section - 1)];
  PlaceEntities(d, l, features, chests, difficulty, random);
  return d;
}

Draft Tutorial(const Plan& plan) {
  const TutorialPlan& t = plan.tutorial;
  Draft d;
  d.seed = t.seed;
  d.theme = t.theme;
  d.themePlan = &plan.themes.find(t.theme)->second;
  d.skins = t.skins;
  d.crateIds = {0};
  // Points are rounded before the curve is built, so entity heights are measured on the same road
  // the draft holds.
  for (engine::Vec2 p : t.points) d.points.push_back({static_cast<float>(Round(p.x)), static_cast<float>(Round(p.y))});
  d.start = t.start;
  d.finish = t.finish;
  d.end = t.end;
  d.turboTrigger = t.turboTrigger;
  RoadCurve curve(d.points);
  for (const PlannedEntity& e : t.entities) {
    nlohmann::ordered_json j;
    j["kind"] = e.kind;
    j["x"] = Round(e.x);
    j["y"] = Round(curve.HeightAt(e.x) + e.above);
    d.entities.push_back(std::move(j));
  }
  engine::Random random(d.seed);
  PlaceDecor(d, random);
  return d;
}

}  // namespace

Output Generate(std::string_view levelsJson, std::string_view gameDataJson) {
  Output out;
  PlanResult read = ReadPlan(levelsJson, gameDataJson);
  if (!read.error.empty()) {
    out.error = read.error;
    return out;
  }
  for (const LevelPlan& level : read.plan.levels) {
    for (int section = 1; section <= 3; ++section) {
      out.files[fmt::format("lvl_{}_{}.json", level.level, section)] =
          WriteStage(Section(read.plan, read.balance, level, section));
    }
  }
  out.files["lvl_tutorial.json"] = WriteStage(Tutorial(read.plan));
  return out;
}

}  // namespace stagegen
