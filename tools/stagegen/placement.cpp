// What stands on a generated road: the section's chests, its zombies and
// obstacles by the level's mix, its pool, bridge and tower, its wheat, mud and
// escalator zones, and the scenery.
#include <algorithm>
#include <cmath>
#include <map>

#include "stage/run/road_curve.h"
#include "tools/stagegen/draft.h"

namespace stagegen {
namespace {

using nlohmann::ordered_json;

/// Nothing stands this close behind the start or before the finish.
constexpr float kClearAfterStart = 45;
constexpr float kClearBeforeFinish = 20;
/// Things stand only where the road is gentler than this, degrees.
constexpr float kSteepest = 20;

const std::map<std::string, std::string, std::less<>> kLegacyKinds = {
    {"zombie_small", "legacy_small"}, {"zombie_big", "legacy_big"},       {"zombie_large", "legacy_running"},
    {"zombie_boss", "legacy_boss"},   {"zombie_flying", "legacy_flying"}, {"zombie_hanging", "legacy_hanging"}};

const std::string& Pick(const Mix& mix, engine::Random& random) {
  float total = 0;
  for (auto& [name, weight] : mix) total += weight;
  float r = random.Range(0.f, total);
  for (auto& [name, weight] : mix) {
    if (r < weight) return name;
    r -= weight;
  }
  return mix.back().first;
}

template <class T>
const T& PickOne(const std::vector<T>& list, engine::Random& random) {
  return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

class Placer {
 public:
  Placer(Draft& d, const Features& f) : draft_(d), curve_(d.points) {
    if (f.pool) kept_.push_back({f.pool->x0 - 6, f.pool->x1 + 6});
    if (f.ditch) kept_.push_back({f.ditch->x0 - 6, f.ditch->x1 + 6});
    if (f.tower) kept_.push_back({*f.tower - 18, *f.tower + 18});
    for (float x : f.jumps) kept_.push_back({x - 10, x + 16});
  }

  float Ground(float x) const { return curve_.HeightAt(x); }
  /// Free of the kept stretches and gentle enough to stand on.
  bool Free(float x0, float x1) const {
    if (x0 < draft_.start + kClearAfterStart || x1 > draft_.finish - kClearBeforeFinish) return false;
    for (const Span& s : kept_) {
      if (s.Overlaps(x0, x1)) return false;
    }
    return std::abs(curve_.SlopeAt(x0)) < kSteepest && std::abs(curve_.SlopeAt(x1)) < kSteepest;
  }
  /// The first free place at or after x for something `width` long, or none before the finish.
  std::optional<float> FreeFrom(float x, float width) const {
    for (; x + width < draft_.finish - kClearBeforeFinish; x += 1) {
      if (Free(x, x + width)) return x;
    }
    return std::nullopt;
  }
  void Keep(float x0, float x1) { kept_.push_back({x0, x1}); }
  /// The lowest and highest road over [x0, x1].
  std::pair<float, float> Heights(float x0, float x1) const {
    float lo = Ground(x0), hi = lo;
    for (float x = x0; x <= x1; x += 0.5f) {
      lo = std::min(lo, Ground(x));
      hi = std::max(hi, Ground(x));
    }
    return {lo, hi};
  }

  ordered_json& Add(const std::string& kind, float x, float above = 0) {
    ordered_json e;
    e["kind"] = kind;
    e["x"] = Round(x);
    e["y"] = Round(Ground(x) + above);
    draft_.entities.push_back(std::move(e));
    return draft_.entities.back();
  }

 private:
  Draft& draft_;
  RoadCurve curve_;
  std::vector<Span> kept_;
};

void PlaceChests(Placer& p, const Draft& d, int chests, engine::Random& random) {
  const float length = d.finish - d.start;
  for (int id = 0; id < chests; ++id) {
    float x = d.start + length * (static_cast<float>(id) + 0.5f) / static_cast<float>(chests);
    x += random.Range(-0.06f, 0.06f) * length;
    std::optional<float> at = p.FreeFrom(std::max(x, d.start + kClearAfterStart), 2);
    if (!at) at = p.FreeFrom(d.start + kClearAfterStart, 2);
    float cx = at ? *at : d.finish - kClearBeforeFinish - 2;
    p.Add("chest", cx + 1, 0.5f)["id"] = id;
    p.Keep(cx - 3, cx + 5);
  }
}

float AboveRoad(const std::string& kind) {
  if (kind.ends_with("flying")) return 3.5f;
  if (kind.ends_with("hanging")) return 5.5f;
  return 0.6f;
}

void PlaceZombies(Placer& p, const Draft& d, const LevelPlan& l, float difficulty, engine::Random& random) {
  const float gap = 100 / std::max(0.1f, l.zombiesPer100m * (1 + difficulty));
  const bool legacy = l.legacyZombies[static_cast<size_t>(d.section - 1)];
  for (float x = d.start + kClearAfterStart + gap * random.Range(0.f, 1.f); x < d.finish;
       x += gap * random.Range(0.5f, 1.5f)) {
    std::string kind = Pick(l.zombies, random);
    int crowd = kind == "zombie_small" ? 1 + random.Range(0, 2 + static_cast<int>(difficulty * 3)) : 1;
    std::optional<float> at = p.FreeFrom(x, 2.5f * static_cast<float>(crowd));
    if (!at) break;
    for (int i = 0; i < crowd; ++i) {
      std::string placed = kind;
      if (legacy && random.Range(0, 2) == 0) placed = kLegacyKinds.at(kind);
      float zx = *at + 2.5f * static_cast<float>(i) + random.Range(0.f, 0.8f);
      p.Add(placed, zx, AboveRoad(kind));
    }
    x = *at + 2.5f * static_cast<float>(crowd);
  }
}

/// A pile of crates, with planks or cones at its side now and then.
ordered_json Pile(float difficulty, engine::Random& random) {
  ordered_json items = ordered_json::array();
  int base = 1 + random.Range(0, 2 + static_cast<int>(difficulty * 2));
  for (int row = 0; base > 0; ++row, --base) {
    for (int i = 0; i < base; ++i) {
      float dx = (static_cast<float>(i) - static_cast<float>(base - 1) / 2) * 1.05f;
      items.push_back({{"type", "crate"}, {"dx", Round(dx)}, {"dy", Round(0.5f + 1.02f * static_cast<float>(row))}});
    }
  }
  int extra = random.Range(0, 4);
  if (extra == 1) items.push_back({{"type", "plank"}, {"n", 1 + random.Range(0, 3)}, {"dx", 2.2}, {"dy", 0.6}});
  if (extra == 2) items.push_back({{"type", "cone"}, {"dx", -2.0}, {"dy", 0.4}});
  return items;
}

void PlaceObstacles(Placer& p, const Draft& d, const LevelPlan& l, float difficulty, engine::Random& random) {
  const float gap = 100 / std::max(0.1f, l.obstaclesPer100m);
  for (float x = d.start + kClearAfterStart + gap * random.Range(0.f, 1.f); x < d.finish;
       x += gap * random.Range(0.6f, 1.4f)) {
    std::string kind = Pick(l.obstacles, random);
    std::optional<float> at = p.FreeFrom(x, 4);
    if (!at) break;
    float ox = *at + 2;
    if (kind == "obstacles") {
      p.Add(kind, ox)["items"] = Pile(difficulty, random);
    } else if (kind == "barrel") {
      bool flying = random.Range(0.f, 1.f) < 0.25f;
      ordered_json& e = p.Add(kind, ox, flying ? 4.f : 0.6f);
      e["type"] = random.Range(0, 4);
      e["flying"] = flying;
    } else if (kind == "prop" && !l.props.empty()) {
      p.Add(kind, ox)["type"] = PickOne(l.props, random);
    } else if (kind != "prop") {
      p.Add(kind, ox);
    }
    p.Keep(*at - 2, *at + 6);
    x = *at + 4;
  }
}

void PlaceFeatures(Placer& p, const Features& f, engine::Random& random) {
  if (f.pool) {
    float banks = p.Ground(f.pool->x0);
    ordered_json& zone = p.Add("zone", f.pool->x0, 0);
    zone["y"] = Round(banks - 0.4f);
    zone["type"] = "water";
    zone["width"] = Round(f.pool->x1 - f.pool->x0);
    zone["depth"] = Round(2.6f - 0.4f);
    if (random.Range(0, 2) == 0) {
      float mx = (f.pool->x0 + f.pool->x1) / 2;
      p.Add("mine", mx, 0.8f);
    }
  }
  if (f.ditch) {
    ordered_json& beam = p.Add("beam", f.ditch->x0 - 2, 0);
    beam["y"] = Round(p.Ground(f.ditch->x0 - 2));
    beam["type"] = "bridge";
    beam["length"] = Round(f.ditch->x1 - f.ditch->x0 + 4);
  }
  if (f.tower) p.Add("tower", *f.tower);
}

struct ZoneShape {
  float width, height;
  /// How far the road may rise and fall under it: a mud patch lies flat.
  float unevenness;
};

ZoneShape ShapeOf(const std::string& type) {
  if (type == "mud") return {12, 0, 0.5f};
  if (type == "wheat") return {26, 2.5f, 100};
  return {5, 7, 100};  // an escalator: tall enough to float zombies well clear of the road
}

// After everything else and from a stream of their own, so adding a zone to a
// level moves nothing that was already placed.
void PlaceZones(Placer& p, const Draft& d, const LevelPlan& l) {
  engine::Random random(d.seed ^ 0x7a0e5ull);
  const float length = d.finish - d.start;
  for (const std::string& type : l.zones) {
    const ZoneShape shape = ShapeOf(type);
    std::optional<float> at;
    for (float x = d.start + length * random.Range(0.2f, 0.6f); !at && x < d.finish; x += 2) {
      at = p.FreeFrom(x, shape.width);
      if (!at) break;
      auto [lo, hi] = p.Heights(*at, *at + shape.width);
      if (hi - lo > shape.unevenness) {
        x = *at;
        at.reset();
      }
    }
    if (!at) continue;
    auto [lo, hi] = p.Heights(*at, *at + shape.width);
    ordered_json& zone = p.Add("zone", *at);
    zone["type"] = type;
    zone["width"] = shape.width;
    if (type == "mud") {
      // A shallow patch: its top just over the road's highest point, its floor under the lowest.
      zone["y"] = Round(hi + 0.3f);
      zone["depth"] = Round(hi + 0.3f - lo + 0.6f);
    } else {
      zone["depth"] = shape.height;
    }
    p.Keep(*at, *at + shape.width);
  }
}

}  // namespace

void PlaceEntities(Draft& d, const LevelPlan& l, const Features& f, int chests, float difficulty,
                   engine::Random& random) {
  Placer p(d, f);
  PlaceFeatures(p, f, random);
  PlaceChests(p, d, chests, random);
  PlaceObstacles(p, d, l, difficulty, random);
  PlaceZombies(p, d, l, difficulty, random);
  PlaceZones(p, d, l);
  PlaceDecor(d, random);
}

// Behind the road, from before the start to past the end; meteors ride high in the sky.
void PlaceDecor(Draft& d, engine::Random& random) {
  if (!d.themePlan || d.themePlan->decor.empty()) return;
  RoadCurve curve(d.points);
  const float last = d.points.back().x - 10;
  for (float x = d.points.front().x + 10; x < last; x += random.Range(22.f, 55.f)) {
    const std::string& type = PickOne(d.themePlan->decor, random);
    ordered_json e;
    e["kind"] = "decor";
    e["type"] = type;
    e["x"] = Round(x);
    e["y"] = Round(curve.HeightAt(x) + (type == "meteor" ? 7.f : 0.f));
    e["scale"] = Round(random.Range(0.8f, 1.2f));
    d.entities.push_back(std::move(e));
  }
}

}  // namespace stagegen
