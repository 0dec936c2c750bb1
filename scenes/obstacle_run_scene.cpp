/*
 * Builds a playable stretch from a stage file written in code and laid over the test stage.
 * Dressing lists the entities, with At taking their heights from TestRoad and Crates packing a
 * group into JSON. BuildObstacleRunScene builds the test stage first, because the level, camera
 * follow and camera it looks up must already exist, then passes them with the file to the pools
 * and to StagePrefabs::PlaceAll.
 */
#include "scenes/obstacle_run_scene.h"

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/stage_scenes.h"
#include "scenes/test_road.h"
#include "stage/run/camera_follow.h"
#include "stage/run/level_controller.h"
#include "stage/run/stage_file.h"
#include "stage/run/stage_prefabs.h"

namespace scenes {
namespace {

using nlohmann::json;

// Lift is measured from the road, not from zero: the mine at x 92 with lift 3.5 ends at
// TestRoad::Height(92) + 3.5.
StageEntity At(std::string kind, float x, float lift, json fields = json::object()) {
  StageEntity e;
  e.kind = std::move(kind);
  e.position = {x, TestRoad::Height(x) + lift};
  e.fields = std::move(fields);
  return e;
}

// A zero n leaves the key out, so here the plank carries "n": 2 while crates and cones have none.
json Crates(std::initializer_list<std::tuple<const char*, float, float, int>> items) {
  json list = json::array();
  for (auto [type, dx, dy, n] : items) {
    json item = {{"type", type}, {"dx", dx}, {"dy", dy}};
    if (n > 0) item["n"] = n;
    list.push_back(item);
  }
  return {{"items", list}};
}

StageFile Dressing() {
  StageFile f;
  f.crateIds = {0, 1, 2, 3, 4, 5};
  f.controlPoints = TestRoad::Surface(-40, 400, 2);
  auto& e = f.entities;
  e.push_back(At("obstacles", 24, 0,
                 Crates({{"crate", 0, 0.5f, 0},
                         {"crate", 1.05f, 0.5f, 0},
                         {"crate", 0.5f, 1.5f, 0},
                         {"plank", 2.6f, 0.2f, 2},
                         {"cone", -1.6f, 0.45f, 0}})));
  e.push_back(At("chest", 33, 0, {{"id", 0}}));
  e.push_back(At("obstacles", 40, 0, Crates({{"crate", 0, 0.5f, 0}, {"crate", 0, 1.5f, 0}, {"crate", 0, 2.5f, 0}})));
  for (float x : {49.f, 51.f, 53.f, 55.f, 57.f}) e.push_back(At("zombie_small", x, 0));
  // This barrel and the next stand midway between walkers: 52 between 51 and 53, 54 between 53 and
  // 55.
  e.push_back(At("barrel", 52, 0, {{"type", 0}, {"flying", false}}));
  e.push_back(At("barrel", 54, 0, {{"type", 3}, {"flying", false}}));
  for (float x : {68.f, 74.f, 80.f}) e.push_back(At("barrel", x, 4.2f, {{"type", 2}, {"flying", true}}));
  e.push_back(At("mine", 92, 3.5f));
  for (float x : {100.f, 104.f}) e.push_back(At("legacy_small", x, 0));
  e.push_back(At("legacy_big", 110, 0));
  e.push_back(At("legacy_running", 118, 0));
  // Indices follow list order, so they are given once the list is complete; inserting an entity
  // shifts those after it.
  for (int i = 0; i < static_cast<int>(e.size()); ++i) e[static_cast<size_t>(i)].index = i;
  return f;
}

}  // namespace

void BuildObstacleRunScene(engine::Scene& scene) {
  BuildLvlTestScene(scene);
  static const StageFile file = Dressing();
  LevelController* level = scene.FindObjectOfType<LevelController>(true);
  CameraFollow* follow = scene.FindObjectOfType<CameraFollow>(true);
  engine::render::Camera* camera = scene.FindObjectOfType<engine::render::Camera>(true);
  // Without any of the three the plain test stage is left undressed.
  if (!level || !follow || !camera) return;
  engine::GameObject& entities = scene.CreateGameObject("Entities");
  StageContext ctx{scene, file, "obstaclerun", *level, *follow, *camera, entities, StagePictures(), file.Curve()};
  BuildTravellingTriggers(scene, *camera);
  StageParts::Run(StageParts::Slot::Pools, ctx);
  StagePrefabs::PlaceAll(ctx);
}

}  // namespace scenes
