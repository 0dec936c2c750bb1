// The shape of a generated road. Only the engine's PCG and plain arithmetic
// (no trigonometry, no library distributions), so the same plan gives the same
// road on every machine.
#include <algorithm>
#include <cmath>

#include "tools/stagegen/draft.h"

namespace stagegen {
namespace {

using engine::Vec2;

constexpr float kRoadStart = -60;
/// Metres of level road around the start and before the finish.
constexpr float kStartFlat = 30;
constexpr float kFinishFlat = 30;
/// Metres of road past the end mark.
constexpr float kRunOut = 100;
constexpr float kEase = 30;

float SmoothStep(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

/// Smooth noise in -1 … 1 from random heights at whole multiples of its wavelength.
class ValueNoise {
 public:
  ValueNoise(float wavelength, float length, engine::Random& random) : wavelength_(wavelength) {
    int n = static_cast<int>(length / wavelength) + 4;
    for (int i = 0; i < n; ++i) lattice_.push_back(random.Range(-1.f, 1.f));
  }
  float At(float x) const {
    float u = std::max(0.f, (x - kRoadStart) / wavelength_);
    size_t i = std::min(static_cast<size_t>(u), lattice_.size() - 2);
    float t = SmoothStep(u - static_cast<float>(i));
    return lattice_[i] + (lattice_[i + 1] - lattice_[i]) * t;
  }

 private:
  float wavelength_;
  std::vector<float> lattice_;
};

struct Climb {
  float x = 0, length = 0, height = 0;
};

/// The x of the control points: a jittered step along the road, denser wherever a feature needs its shape kept.
std::vector<float> Grid(const TerrainPlan& t, float roadEnd, const Features& f, engine::Random& random) {
  std::vector<float> xs;
  float step = std::clamp(t.wavelength / 6, 6.f, 14.f);
  for (float x = kRoadStart; x < roadEnd; x += step * random.Range(0.75f, 1.25f)) xs.push_back(x);
  xs.push_back(roadEnd);
  auto dense = [&xs](float a, float b, float every) {
    for (float x = a; x <= b; x += every) xs.push_back(x);
  };
  if (f.pool) dense(f.pool->x0 - 12, f.pool->x1 + 12, 2);
  if (f.ditch) dense(f.ditch->x0 - 8, f.ditch->x1 + 8, 1.5f);
  if (f.tower) dense(*f.tower - 16, *f.tower + 16, 4);
  std::sort(xs.begin(), xs.end());
  std::vector<float> out;
  for (float x : xs) {
    if (out.empty() || x - out.back() >= 0.75f) out.push_back(x);
  }
  return out;
}

/// A basin with a level bottom, 0 outside [x0, x1] and 1 across its middle.
float Basin(float x, const Span& s) {
  float u = (x - s.x0) / (s.x1 - s.x0);
  if (u <= 0 || u >= 1) return 0;
  return SmoothStep(u / 0.3f) * (1 - SmoothStep((u - 0.7f) / 0.3f));
}

void LimitGrade(std::vector<Vec2>& p, float grade) {
  for (size_t i = 1; i < p.size(); ++i) {
    float d = grade * (p[i].x - p[i - 1].x);
    p[i].y = std::clamp(p[i].y, p[i - 1].y - d, p[i - 1].y + d);
  }
  for (size_t i = p.size() - 1; i-- > 0;) {
    float d = grade * (p[i + 1].x - p[i].x);
    p[i].y = std::clamp(p[i].y, p[i + 1].y - d, p[i + 1].y + d);
  }
}

float HeightOf(const std::vector<Vec2>& p, float x) {
  auto at = std::lower_bound(p.begin(), p.end(), x, [](const Vec2& q, float v) { return q.x < v; });
  if (at == p.begin()) return p.front().y;
  if (at == p.end()) return p.back().y;
  const Vec2 a = *(at - 1), b = *at;
  return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

/// A kicker: a short ramp up, its lip, and a drop to a landing below it. Only
/// where the road ahead does not climb: a landing below a rising road would face a wall.
void AddJump(std::vector<Vec2>& p, float x) {
  const float base = HeightOf(p, x - 10), ahead = HeightOf(p, x + 14);
  if (ahead > base + 0.5f) return;
  std::erase_if(p, [x](const Vec2& q) { return q.x > x - 10 && q.x < x + 14; });
  const float lip = base + 1.5f, landing = std::min(base - 0.8f, ahead);
  const Vec2 kicker[] = {{x - 7, base}, {x, lip}, {x + 0.8f, lip}, {x + 4, landing}, {x + 13, ahead}};
  for (Vec2 k : kicker) p.push_back(k);
  std::sort(p.begin(), p.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
}

}  // namespace

std::vector<Vec2> ShapeRoad(const TerrainPlan& t, float difficulty, float length, const Features& f,
                            engine::Random& random) {
  const float roadEnd = length + 12 + kRunOut;
  const float amplitude = t.amplitude * (1 + difficulty);
  ValueNoise hills(t.wavelength, roadEnd - kRoadStart, random);
  ValueNoise bumps(t.wavelength / 3, roadEnd - kRoadStart, random);
  std::vector<Climb> climbs;
  int climbCount = static_cast<int>(t.climbsPerKm * length / 1000 * (1 + difficulty) + 0.5f);
  for (int i = 0; i < climbCount; ++i) {
    Climb c;
    c.height = t.climbHeight * random.Range(0.7f, 1.3f) * (random.Range(0.f, 1.f) < 0.7f ? 1.f : -1.f);
    c.length = std::abs(c.height) / (0.6f * t.maxGrade);
    c.x = random.Range(kStartFlat + 40, std::max(kStartFlat + 41, length - kFinishFlat - c.length - 20));
    climbs.push_back(c);
  }
  auto raw = [&](float x) {
    float h = amplitude * hills.At(x) + amplitude * t.roughness * bumps.At(x);
    for (const Climb& c : climbs) h += c.height * SmoothStep((x - c.x) / c.length);
    return h;
  };
  // Level road at the start and before the finish, eased into the hills.
  const float finishFlat = length - kFinishFlat;
  const float startHeight = raw(kStartFlat), finishHeight = raw(finishFlat);
  auto shaped = [&](float x) {
    if (x <= kStartFlat) return startHeight;
    if (x >= finishFlat) return finishHeight;
    float w = SmoothStep((x - kStartFlat) / kEase) * (1 - SmoothStep((x - (finishFlat - kEase)) / kEase));
    float level = x < length / 2 ? startHeight : finishHeight;
    return level + (raw(x) - level) * w;
  };
  std::vector<Vec2> p;
  for (float x : Grid(t, roadEnd, f, random)) p.push_back({x, shaped(x) - startHeight});
  // A level stretch under the tower and around the pool and the ditch, so they sit level.
  auto level = [&p](float a, float b) {
    float y = 0;
    int n = 0;
    for (const Vec2& q : p) {
      if (q.x >= a && q.x <= b) y += q.y, ++n;
    }
    if (n == 0) return;
    y /= static_cast<float>(n);
    for (Vec2& q : p) {
      float w = std::min(SmoothStep((q.x - (a - 10)) / 10), 1 - SmoothStep((q.x - b) / 10));
      q.y += (y - q.y) * w;
    }
  };
  if (f.tower) level(*f.tower - 12, *f.tower + 12);
  if (f.pool) level(f.pool->x0 - 6, f.pool->x1 + 6);
  if (f.ditch) level(f.ditch->x0 - 4, f.ditch->x1 + 4);
  LimitGrade(p, t.maxGrade);
  for (Vec2& q : p) {
    if (f.pool) q.y -= 2.6f * Basin(q.x, *f.pool);
    if (f.ditch) q.y -= 1.4f * Basin(q.x, *f.ditch);
  }
  for (float x : f.jumps) AddJump(p, x);
  for (Vec2& q : p) q = {static_cast<float>(Round(q.x)), static_cast<float>(Round(q.y))};
  return p;
}

double Round(float v) {
  double r = std::round(static_cast<double>(v) * 100) / 100;
  return r == 0 ? 0.0 : r;  // no "-0.0" in the files
}

}  // namespace stagegen
