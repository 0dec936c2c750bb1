/*
 * Reads a stage's JSON into a StageFile, or gives back one error line. Load finds the text and
 * hands it to Parse, which passes one StrictJson reader through a fixed run of steps that fill the
 * same StageFile. The reader holds the error, and a step starts only while there is none. The
 * surface has to be read before the marks, because the marks are checked against the ends of the
 * road.
 */
#include "stage/run/stage_file.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "core/util/resources.h"
#include "core/util/strict_json.h"
#include "engine/platform/json_read.h"

namespace {

using nlohmann::json;

using Reader = StrictJson;

// Bounds the ids to 0 up to count - 1 before casting them, so no number outside the known skins
// becomes an enum value. On failure out keeps what it had.
template <class Enum>
bool Skins(Reader& r, const json& object, const std::string& prefix, const char* name, int count,
           std::vector<Enum>& out) {
  std::vector<int> ids;
  if (!r.Ints(object, prefix, name, ids, 0, count - 1)) return false;
  out.clear();
  for (int id : ids) out.push_back(static_cast<Enum>(id));
  return true;
}

// Accepts seven or nine characters, the # and then six or eight hex digits in either case;
// anything else gives nullopt, which the caller turns into an error naming the entry.
std::optional<engine::Color> ParseColour(const json& v) {
  if (!v.is_string()) return std::nullopt;
  std::string s = v.get<std::string>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  unsigned value = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(d);
  }
  // Six digits carry no alpha, so full alpha is added below them: #b58955 becomes 0xb58955ff, and
  // channel(24) then reads 0xb5 as red.
  if (s.size() == 7) value = value * 256 + 255;
  auto channel = [value](int shift) { return static_cast<float>((value >> shift) & 0xff) / 255.f; };
  return engine::Color{channel(24), channel(16), channel(8), channel(0)};
}

void ReadSurface(Reader& r, const json& root, StageFile& f) {
  const json* surface = r.Member(root, "", "surface");
  if (!surface) return;
  if (!surface->is_object()) return r.Fail("surface", "is not an object");
  r.Number(*surface, "surface.", "friction", f.friction);
  const json* points = r.Member(*surface, "surface.", "points");
  if (!points) return;
  if (!points->is_array() || points->size() < 2) return r.Fail("surface.points", "is not a list of two or more points");
  for (size_t i = 0; i < points->size(); ++i) {
    const json& p = (*points)[i];
    std::string field = fmt::format("surface.points[{}]", i);
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      return r.Fail(field, "is not a pair of numbers");
    }
    engine::Vec2 v{p[0].get<float>(), p[1].get<float>()};
    // A JSON number can be finite and still too large for a float, so the check comes after the
    // conversion.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return r.Fail(field, "is not a pair of numbers");
    // An equal x is refused too, because RoadCurve divides by the distance between neighbouring
    // points.
    if (!f.controlPoints.empty() && v.x <= f.controlPoints.back().x)
      return r.Fail(field, "is not right of the one before");
    f.controlPoints.push_back(v);
  }
}

void ReadMarks(Reader& r, const json& root, StageFile& f) {
  // The chain stops at the first mark that fails, so the comparisons below run only on three
  // values that were really read.
  if (!r.Number(root, "", "start", f.startX) || !r.Number(root, "", "finish", f.finishX) ||
      !r.Number(root, "", "end", f.endX)) {
    return;
  }
  if (!(f.startX < f.finishX)) return r.Fail("finish", "is not right of the start");
  if (!(f.finishX < f.endX)) return r.Fail("end", "is not right of the finish");
  // The road's ends come from the control points: with points from -20 to 140, an end mark of 112
  // passes and one of 500 is refused.
  if (f.startX < f.roadStartX() || f.endX > f.roadEndX()) return r.Fail("end", "lies beyond the road");
  float trigger = 0;
  // The trigger is optional, so a stage without one still loads.
  if (r.Number(root, "", "turboTrigger", trigger, false)) f.turboTriggerX = trigger;
}

void ReadLevelData(Reader& r, const json& root, StageFile& f) {
  const json* data = r.Member(root, "", "levelData");
  if (!data) return;
  if (!data->is_object()) return r.Fail("levelData", "is not an object");
  LevelData& d = f.levelData;
  const std::string p = "levelData.";
  if (!Skins(r, *data, p, "smallZombieSkins", ZombieKinds::kSmallZombieSkinCount, d.smallZombieSkins) ||
      !Skins(r, *data, p, "bigZombieSkins", ZombieKinds::kBigZombieSkinCount, d.bigZombieSkins) ||
      !Skins(r, *data, p, "bigRunningZombieSkins", ZombieKinds::kBigRunningZombieSkinCount, d.bigRunningZombieSkins) ||
      !Skins(r, *data, p, "bossZombieSkins", ZombieKinds::kBossZombieSkinCount, d.bossZombieSkins) ||
      !r.Bool(*data, p, "enableSnow", d.enableSnow)) {
    return;
  }
  const json* dust = r.Member(*data, p, "groundParticles");
  if (!dust) return;
  if (!dust->is_array() || dust->empty()) return r.Fail(p + "groundParticles", "is not a list of colours");
  std::vector<std::pair<float, engine::Color>> keys;
  for (size_t i = 0; i < dust->size(); ++i) {
    auto c = ParseColour((*dust)[i]);
    if (!c) return r.Fail(fmt::format("{}groundParticles[{}]", p, i), "is not a colour \"#rrggbb\"");
    // Spreads the colours evenly from 0 to 1, so three of them land at 0, 0.5 and 1. A single
    // colour goes to 0, which also avoids dividing by zero.
    float t = dust->size() == 1 ? 0.f : static_cast<float>(i) / static_cast<float>(dust->size() - 1);
    keys.emplace_back(t, *c);
  }
  d.groundParticlesGradient = engine::render::Gradient(std::move(keys));
}

void ReadEntities(Reader& r, const json& root, StageFile& f) {
  if (!r.Ints(root, "", "crateIds", f.crateIds, 0, 999)) return;
  const json* entities = r.Member(root, "", "entities");
  if (!entities) return;
  if (!entities->is_array()) return r.Fail("entities", "is not a list");
  for (size_t i = 0; i < entities->size() && r.ok(); ++i) {
    const json& e = (*entities)[i];
    std::string prefix = fmt::format("entities[{}].", i);
    if (!e.is_object()) return r.Fail(fmt::format("entities[{}]", i), "is not an object");
    StageEntity entity;
    if (!r.Text(e, prefix, "kind", entity.kind) || !r.Number(e, prefix, "x", entity.position.x) ||
        !r.Number(e, prefix, "y", entity.position.y))
      return;
    // Keeps the whole entry, since only kind, x and y are checked here; a prefab that reads
    // further fields must cope with their being absent or of the wrong type.
    entity.fields = e;
    entity.index = static_cast<int>(i);
    f.entities.push_back(std::move(entity));
  }
}

}  // namespace

std::string StageFile::AssetPath(std::string_view sceneName) { return fmt::format("stages/{}.json", sceneName); }

StageLoad StageFile::Parse(std::string_view text, std::string_view fileName) {
  Reader r("[Stage]", fileName);
  std::optional<json> parsed = engine::platform::ParseJson(text);
  if (!parsed || !parsed->is_object()) {
    r.Fail("(root)", "is not a JSON object");
    return {std::nullopt, r.error()};
  }
  const json& root = *parsed;
  StageFile f;
  if (r.Int(root, "", "version", f.version, kVersion, kVersion)) {
    // Only a whole number without a minus sign counts as unsigned, so -1 and 5.0 are both refused;
    // a plain int read would not cover the full 64 bits.
    if (const json* s = r.Member(root, "", "seed"); s && !s->is_number_unsigned()) {
      r.Fail("seed", "is not a whole number from 0 up");
    } else if (s) {
      f.seed = s->get<uint64_t>();
    }
  }
  if (r.ok()) r.Int(root, "", "level", f.level, 0, 99);
  if (r.ok()) r.Int(root, "", "section", f.section, 0, 3);
  if (r.ok()) r.Text(root, "", "theme", f.theme);
  if (r.ok()) ReadSurface(r, root, f);
  if (r.ok()) ReadMarks(r, root, f);
  if (r.ok()) ReadLevelData(r, root, f);
  if (r.ok()) ReadEntities(r, root, f);
  // Whatever was read before the error is dropped with f, so callers get either a complete stage
  // or none.
  if (!r.ok()) return {std::nullopt, r.error()};
  return {std::move(f), {}};
}

// Looks the file up before reading it, so that a missing file and an unreadable one give different
// messages. Parse gets the path only to name the file in its own errors.
StageLoad StageFile::Load(std::string_view sceneName) {
  std::string path = AssetPath(sceneName);
  std::optional<std::filesystem::path> found = Resources::Find(path);
  if (!found) return {std::nullopt, fmt::format("[Stage] {}: the file is missing", path)};
  std::optional<std::string> text = Resources::LoadText(path);
  if (!text) return {std::nullopt, fmt::format("[Stage] {}: the file can't be read", path)};
  return Parse(*text, path);
}
