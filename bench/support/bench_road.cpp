/*
 * Builds the world that driving benchmarks run on and hands back the camera object, so the caller
 * can make it follow its car. The height function is sampled every 0.5 m, once for the drawn
 * ground and again for each collider chunk.
 */
#include "bench/support/bench_road.h"

#include <vector>

#include "art/terrain_art.h"
#include "core/save/player_prefs_bridge.h"
#include "core/ui/layers.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace bench_support {

engine::GameObject& BuildBenchRoad(engine::testing::HeadlessWorld& world, float length, float chunk,
                                   float (*height)(float), bool draw) {
  using engine::Vec2;
  Layers::RegisterNames();
  PlayerPrefsBridge::DeleteAll();
  auto& rs = engine::render::RenderSystem::Get();
  rs.UseHeadless(1280, 720);
  rs.drawEveryFrame = draw;
  auto& cam = world.CreateGameObject("camera");
  cam.AddComponent<engine::render::Camera>().orthographicSize = 7.5f;
  std::vector<Vec2> surface;
  for (float x = -20; x <= length; x += 0.5f) surface.push_back({x, height(x)});
  art::BuildTerrain(world.CreateGameObject("ground"), surface, -12);
  for (float x0 = -20; x0 < length; x0 += chunk) {
    std::vector<Vec2> pts;
    // Points run from right to left. The 0.01 slack keeps the left end despite rounding, so
    // neighbours share a point: a chunk of 40 first covers x 20 to -20 in 81 points.
    for (float x = x0 + chunk; x >= x0 - 0.01f; x -= 0.5f) pts.push_back({x, height(x)});
    auto& road = world.CreateGameObject("road");
    road.layer = Layers::ROAD;
    road.AddComponent<engine::EdgeCollider2D>().points(engine::EdgeCollider2D::Straighten(pts, 0.01f, 4));
  }
  return cam;
}

}  // namespace bench_support
