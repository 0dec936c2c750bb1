/*
 * Turns the text of the level plan and the balance asset into checked Plan and Balance values, or
 * into an error naming the refused field. Themes are read first because levels and the tutorial
 * are checked against them, and the balance is read only once the level plan has passed. Each file
 * has one StrictJson reader, handed by reference through the helpers, so the void ones report
 * through it and later steps ask ok() before going on. Values read before a failure stay in the
 * result, so a caller has to look at the error first.
 */
#include "tools/stagegen/plan.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/util/strict_json.h"
#include "engine/platform/json_read.h"

namespace stagegen {
namespace {

using nlohmann::json;

// Relative to the assets folder, and used here for messages alone: the text of both files is
// passed in.
constexpr const char* kLevelsFile = "stages/levels.json";
constexpr const char* kBalanceFile = "data/game_data.json";

// An empty mix is refused because Pick falls back to the last entry and needs one to exist. A
// weight of 0 is accepted, so a kind can stay listed without a share.
bool ReadMix(StrictJson& r, const json& object, const std::string& prefix, const char* name, Mix& out) {
  const json* v = r.Member(object, prefix, name);
  if (!v) return false;
  if (!v->is_object() || v->empty()) {
    r.Fail(prefix + name, "is not an object of kinds and weights");
    return false;
  }
  out.clear();
  for (auto it = v->begin(); it != v->end(); ++it) {
    if (!it.value().is_number() || it.value().get<double>() < 0) {
      r.Fail(fmt::format("{}{}.{}", prefix, name, it.key()), "is not a weight of 0 or more");
      return false;
    }
    // A json object iterates in key order, not file order, and Pick walks the mix in that same
    // order. With zombie_small at 3 and zombie_big at 1, big comes first: draws below 1 of the
    // total 4 give big, the rest small. Renaming a kind can therefore change what a seed places.
    out.emplace_back(it.key(), it.value().get<float>());
  }
  return true;
}

// An empty list passes, since a level may have no props or zones and a theme no decor. Callers
// that need at least one name check for it themselves, as ReadThemes does for dust.
bool ReadNames(StrictJson& r, const json& object, const std::string& prefix, const char* name,
               std::vector<std::string>& out) {
  const json* v = r.Member(object, prefix, name);
  if (!v) return false;
  if (!v->is_array()) {
    r.Fail(prefix + name, "is not a list of names");
    return false;
  }
  out.clear();
  for (size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_string() || (*v)[i].get<std::string>().empty()) {
      r.Fail(fmt::format("{}{}[{}]", prefix, name, i), "is not a name");
      return false;
    }
    out.push_back((*v)[i].get<std::string>());
  }
  return true;
}

// Slot 0 is section 1, so users index with the section number minus one. A missing or extra flag
// is refused rather than filled in or dropped.
bool ReadFlags(StrictJson& r, const json& object, const std::string& prefix, const char* name,
               std::array<bool, 3>& out) {
  const json* v = r.Member(object, prefix, name);
  if (!v) return false;
  if (!v->is_array() || v->size() != 3) {
    r.Fail(prefix + name, "is not three flags, one per section");
    return false;
  }
  for (size_t i = 0; i < 3; ++i) {
    if (!(*v)[i].is_boolean()) {
      r.Fail(fmt::format("{}{}[{}]", prefix, name, i), "is not true or false");
      return false;
    }
    out[i] = (*v)[i].get<bool>();
  }
  return true;
}

// Each size of zombie has its own upper bound for skin numbers, so a number fit for "small" may be
// refused for "boss". The && chain stops at the first list that fails.
bool ReadSkins(StrictJson& r, const json& object, const std::string& prefix, SkinLists& out) {
  const json* v = r.Member(object, prefix, "skins");
  if (!v) return false;
  std::string p = prefix + "skins.";
  return r.Ints(*v, p, "small", out.small, 0, 18) && r.Ints(*v, p, "big", out.big, 0, 6) &&
         r.Ints(*v, p, "large", out.large, 0, 3) && r.Ints(*v, p, "boss", out.boss, 0, 3);
}

// The result of the && chain is dropped on purpose: a failure is already recorded in the reader.
// The range checks wait for ok(), so they judge values from the file and not the struct's
// defaults.
void ReadTerrain(StrictJson& r, const json& level, const std::string& prefix, TerrainPlan& t) {
  const json* v = r.Member(level, prefix, "terrain");
  if (!v) return;
  std::string p = prefix + "terrain.";
  r.Number(*v, p, "amplitude", t.amplitude) && r.Number(*v, p, "wavelength", t.wavelength) &&
      r.Number(*v, p, "roughness", t.roughness) && r.Number(*v, p, "maxGrade", t.maxGrade) &&
      r.Number(*v, p, "climbsPerKm", t.climbsPerKm) && r.Number(*v, p, "climbHeight", t.climbHeight) &&
      r.Number(*v, p, "jumpsPerKm", t.jumpsPerKm);
  if (r.ok() && t.wavelength < 10) r.Fail(p + "wavelength", "is shorter than 10 m");
  // Metres per metre: 1.5 climbs 3 m over 2 m, about 56 degrees. Placement wants less than 20
  // degrees, a grade of about 0.36, so steeper stretches stay empty of most things.
  if (r.ok() && (t.maxGrade <= 0 || t.maxGrade > 1.5f)) r.Fail(p + "maxGrade", "is not above 0 and at most 1.5");
}

// Needs plan.themes filled beforehand, or every theme name would be refused. The index serves both
// the field names in messages and the check on the level number.
void ReadLevel(StrictJson& r, const json& v, size_t index, const Plan& plan, LevelPlan& l) {
  std::string p = fmt::format("levels[{}].", index);
  r.Int(v, p, "level", l.level, 1, 99);
  // Levels count from 1 and the list from 0, so levels[2] must say 3. This refuses gaps,
  // duplicates and swapped entries alike.
  if (r.ok() && l.level != static_cast<int>(index) + 1) r.Fail(p + "level", "is not its place in the list");
  r.Text(v, p, "theme", l.theme);
  if (r.ok() && !plan.themes.contains(l.theme)) r.Fail(p + "theme", "is not one of the themes");
  ReadTerrain(r, v, p, l.terrain);
  r.Number(v, p, "sectionStep", l.sectionStep) && r.Number(v, p, "zombiesPer100m", l.zombiesPer100m) &&
      ReadMix(r, v, p, "zombies", l.zombies) && r.Number(v, p, "obstaclesPer100m", l.obstaclesPer100m) &&
      ReadMix(r, v, p, "obstacles", l.obstacles) && ReadNames(r, v, p, "props", l.props) &&
      ReadNames(r, v, p, "zones", l.zones) && r.Ints(v, p, "crateIds", l.crateIds, 0, 99) &&
      ReadSkins(r, v, p, l.skins) && ReadFlags(r, v, p, "water", l.water) && ReadFlags(r, v, p, "tower", l.tower) &&
      ReadFlags(r, v, p, "legacyZombies", l.legacyZombies) && ReadFlags(r, v, p, "bridges", l.bridges);
  if (r.ok() && l.crateIds.empty()) r.Fail(p + "crateIds", "is empty");
  // ShapeOf treats any name other than mud and wheat as an escalator, so without this check a
  // misspelt zone would be built as a lift. A new zone type needs a change in both places.
  for (size_t i = 0; r.ok() && i < l.zones.size(); ++i) {
    const std::string& z = l.zones[i];
    if (z != "wheat" && z != "mud" && z != "escalator")
      r.Fail(fmt::format("{}zones[{}]", p, i), "is not wheat, mud or escalator");
  }
}

// Like ReadLevel, this relies on the themes being read already.
void ReadTutorial(StrictJson& r, const json& root, const Plan& plan, TutorialPlan& t) {
  const json* v = r.Member(root, "", "tutorial");
  if (!v) return;
  const std::string p = "tutorial.";
  // Read as an int, which the upper limit of 2^30 fits, and widened to the 64-bit seed afterwards.
  int seed = 0;
  r.Text(*v, p, "theme", t.theme) && r.Int(*v, p, "seed", seed, 0, 1 << 30) && r.Number(*v, p, "start", t.start) &&
      r.Number(*v, p, "finish", t.finish) && r.Number(*v, p, "end", t.end) &&
      r.Number(*v, p, "turboTrigger", t.turboTrigger) && ReadSkins(r, *v, p, t.skins);
  t.seed = static_cast<uint64_t>(seed);
  if (r.ok() && !plan.themes.contains(t.theme)) r.Fail(p + "theme", "is not one of the themes");
  const json* points = r.Member(*v, p, "points");
  if (points && (!points->is_array() || points->size() < 2)) r.Fail(p + "points", "is not a list of points");
  for (size_t i = 0; r.ok() && points && i < points->size(); ++i) {
    const json& q = (*points)[i];
    // x must grow strictly: after a point at x = 10, another at 10 is refused as well as one at 9.
    // The first point has nothing before it to compare with.
    if (!q.is_array() || q.size() != 2 || !q[0].is_number() || !q[1].is_number() ||
        (!t.points.empty() && q[0].get<float>() <= t.points.back().x)) {
      r.Fail(fmt::format("{}points[{}]", p, i), "is not a pair of numbers right of the one before");
      break;
    }
    t.points.push_back({q[0].get<float>(), q[1].get<float>()});
  }
  // The road may begin exactly at start and stop exactly at end, but the marks between them may
  // not coincide. Whichever pair is out of order, the message names "finish".
  if (r.ok() && !(t.points.front().x <= t.start && t.start < t.turboTrigger && t.turboTrigger < t.finish &&
                  t.finish < t.end && t.end <= t.points.back().x)) {
    r.Fail(p + "finish", "does not lie in order start < turboTrigger < finish < end on the road");
  }
  const json* entities = r.Member(*v, p, "entities");
  if (entities && !entities->is_array()) r.Fail(p + "entities", "is not a list");
  for (size_t i = 0; r.ok() && entities && i < entities->size(); ++i) {
    PlannedEntity e;
    // Gives messages the entry's index, such as tutorial.entities[3].kind. The kind itself is not
    // compared with a list here.
    std::string ep = fmt::format("{}entities[{}].", p, i);
    r.Text((*entities)[i], ep, "kind", e.kind) && r.Number((*entities)[i], ep, "x", e.x) &&
        r.Number((*entities)[i], ep, "above", e.above);
    t.entities.push_back(e);
  }
}

void ReadThemes(StrictJson& r, const json& root, Plan& plan) {
  const json* v = r.Member(root, "", "themes");
  if (!v) return;
  if (!v->is_object() || v->empty()) return r.Fail("themes", "is not an object of themes");
  for (auto it = v->begin(); it != v->end() && r.ok(); ++it) {
    ThemePlan t;
    std::string p = "themes." + it.key() + ".";
    ReadNames(r, it.value(), p, "decor", t.decor) && ReadNames(r, it.value(), p, "dust", t.dust) &&
        r.Bool(it.value(), p, "snow", t.snow);
    // Decor may be empty, and PlaceDecor then adds nothing, but a theme must have a dust colour.
    if (r.ok() && t.dust.empty()) r.Fail(p + "dust", "is empty");
    plan.themes.emplace(it.key(), std::move(t));
  }
}

// carCount comes first because it sets the least size of both tables: 16 levels need 48 distances
// and 16 chest entries. Longer tables pass, and their extra entries are checked and kept too.
void ReadBalance(StrictJson& r, const json& root, Balance& b) {
  r.Int(root, "", "carCount", b.carCount, 1, 99);
  const json* distances = r.Member(root, "", "sectionDistances");
  if (distances && (!distances->is_array() || distances->size() < static_cast<size_t>(3 * b.carCount))) {
    r.Fail("sectionDistances", "does not hold three sections per level");
  }
  for (size_t i = 0; r.ok() && distances && i < distances->size(); ++i) {
    const json& d = (*distances)[i];
    // Placement leaves 45 m after the start and 20 m before the finish clear, so a 100 m run has
    // 35 m left for things to stand on.
    if (!d.is_number() || d.get<double>() < 100) r.Fail(fmt::format("sectionDistances[{}]", i), "is not 100 m or more");
    if (r.ok()) b.sectionDistances.push_back(d.get<float>());
  }
  const json* chests = r.Member(root, "", "chestsCounts");
  if (chests && (!chests->is_array() || chests->size() < static_cast<size_t>(b.carCount))) {
    r.Fail("chestsCounts", "does not hold one entry per level");
  }
  for (size_t i = 0; r.ok() && chests && i < chests->size(); ++i) {
    std::array<int, 3> counts{};
    std::string p = fmt::format("chestsCounts[{}].", i);
    float x = 0, y = 0, z = 0;
    r.Number((*chests)[i], p, "x", x) && r.Number((*chests)[i], p, "y", y) && r.Number((*chests)[i], p, "z", z);
    // x, y and z are the counts of sections 1, 2 and 3, read as numbers and cut to whole ones
    // before the range check.
    counts = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)};
    for (int c : counts) {
      // Zero is fine: PlaceChests then places none.
      if (r.ok() && (c < 0 || c > 20)) r.Fail(p + "x", "is not a chest count from 0 to 20");
    }
    b.chestsCounts.push_back(counts);
  }
}

}  // namespace

PlanResult ReadPlan(std::string_view levelsJson, std::string_view gameDataJson) {
  PlanResult out;
  StrictJson levels("[stagegen]", kLevelsFile);
  // Text that doesn't parse becomes a null value, so it is refused by the same object check as
  // valid JSON of another type.
  const json root = engine::platform::ParseJson(levelsJson).value_or(json());
  if (!root.is_object()) levels.Fail("(root)", "is not a JSON object");
  int version = 0;
  levels.Int(root, "", "version", version, 1, 1);
  if (levels.ok()) ReadThemes(levels, root, out.plan);
  const json* list = levels.Member(root, "", "levels");
  if (list && (!list->is_array() || list->empty())) levels.Fail("levels", "is not a list of levels");
  for (size_t i = 0; levels.ok() && list && i < list->size(); ++i) {
    LevelPlan level;
    ReadLevel(levels, (*list)[i], i, out.plan, level);
    out.plan.levels.push_back(std::move(level));
  }
  if (levels.ok()) ReadTutorial(levels, root, out.plan, out.plan.tutorial);
  // The balance is not looked at after a bad plan, so a mistake there shows up only once the plan
  // is mended.
  if (!levels.ok()) {
    out.error = levels.error();
    return out;
  }
  StrictJson balance("[stagegen]", kBalanceFile);
  const json data = engine::platform::ParseJson(gameDataJson).value_or(json());
  if (!data.is_object()) balance.Fail("(root)", "is not a JSON object");
  ReadBalance(balance, data, out.balance);
  // The size checks in ReadBalance let long tables through, so this is what catches a carCount of
  // 15 beside 16 levels.
  if (balance.ok() && static_cast<int>(out.plan.levels.size()) != out.balance.carCount) {
    balance.Fail("carCount", fmt::format("is not the {} levels of {}", out.plan.levels.size(), kLevelsFile));
  }
  out.error = balance.error();
  return out;
}

}  // namespace stagegen
