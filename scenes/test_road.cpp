/*
 * Describes a test road as a height function of x, samples it into points and builds a collider,
 * with terrain art if wanted, from those points. Height joins its stretches end to end: flat,
 * bumps, a climb, a kicker with a steep drop, a landing and endless hills. Surface keeps the
 * kicker's corners exact, and BuildRoad accepts any list of points running left to right.
 */
#include "scenes/test_road.h"

#include <algorithm>
#include <cmath>

#include "art/terrain_art.h"
#include "core/ui/layers.h"
#include "engine/core/core.h"
#include "engine/physics/edge_collider2d.h"

namespace scenes {
namespace {

using engine::Vec2;
using engine::Mathf::SmoothStep;

constexpr float kPi = engine::Mathf::PI;
constexpr float kPlateau = 24, kKickerTop = 26, kDropTo = 22.5f, kLandingEnd = 300, kFlat = 4;

// Bumps of 3 m every 36 m: slopes up to 15 degrees.
float Rolling(float x) {
  // The squared sine is 0 at x = 40, 3 at 58 and 0 again at 76, so the bumps never dip below the
  // road.
  float s = std::sin(kPi * (x - 40) / 36);
  return 3 * s * s;
}

// Endless hills past the finish: three waves of unrelated lengths, so no stretch repeats.
float Endless(float x) {
  float d = x - 380;
  // The ramp is 0 at x = 380, which joins the flat at height 4 without a step, and reaches 1 at
  // 440.
  float ramp = std::min(1.f, d / 60);
  return kFlat + ramp * (5 * (1 - std::cos(d * 0.045f)) + 2.5f * std::sin(d * 0.11f) + 1.2f * std::sin(d * 0.27f + 1));
}

}  // namespace

// The tests run in ascending x, so each line relies on the ones above having ruled out smaller
// values.
float TestRoad::Height(float x) {
  if (x < 40) return 0;
  if (x < 148) return Rolling(x);
  if (x < 150) return 0;
  if (x < 210) return kPlateau * SmoothStep(0, 1, (x - 150) / 60);
  if (x < 228) return kPlateau;
  if (x <= kKickerX) return kPlateau + (kKickerTop - kPlateau) * (x - 228) / 8;
  if (x <= kKickerX + 1) return kKickerTop + (kDropTo - kKickerTop) * (x - kKickerX);
  if (x < 238) return kDropTo;
  if (x < kLandingEnd) return kDropTo + (kFlat - kDropTo) * SmoothStep(0, 1, (x - 238) / (kLandingEnd - 238));
  if (x < 380) return kFlat;
  return Endless(x);
}

std::vector<Vec2> TestRoad::Surface(float x0, float x1, float step) {
  std::vector<Vec2> out;
  // The small addition keeps the last point when rounding makes a whole quotient fall just short,
  // such as 9.9999 for 10.
  int n = static_cast<int>(std::floor((x1 - x0) / step + 1e-3f));
  for (int i = 0; i <= n; ++i) {
    float x = x0 + static_cast<float>(i) * step;
    // The kicker's lip and the foot of the drop are corners that the sampling would round off.
    if (x > kKickerX && !out.empty() && out.back().x < kKickerX) {
      out.push_back({kKickerX, Height(kKickerX)});
      out.push_back({kKickerX + 1, kDropTo});
    }
    // Samples between the corners or within 0.05 of them are dropped, so no point nearly doubles a
    // corner.
    if (x > kKickerX - 0.05f && x <= kKickerX + 1.05f) continue;
    out.push_back({x, Height(x)});
  }
  return out;
}

engine::GameObject& BuildRoad(engine::Scene& scene, std::span<const Vec2> surface, bool withArt, float friction) {
  engine::GameObject& road = scene.CreateGameObject("road");
  road.layer = Layers::ROAD;
  // The collider takes the points from right to left, while the art below takes them as given.
  std::vector<Vec2> points(surface.rbegin(), surface.rend());
  auto& edge = road.AddComponent<engine::EdgeCollider2D>();
  edge.points(std::move(points));
  edge.sharedMaterial({friction, 0});
  if (withArt && !surface.empty()) {
    float low = surface.front().y;
    for (Vec2 p : surface) low = std::min(low, p.y);
    // The terrain's base lies 30 below the lowest point, so the ground has depth even under the
    // deepest dip.
    art::BuildTerrain(road, surface, low - 30);
  }
  return road;
}

}  // namespace scenes
