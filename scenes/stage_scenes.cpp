#include "scenes/stage_scenes.h"

#include <optional>

#include "art/themes/theme_art.h"
#include "core/ui/layers.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "progression/chests/chests_manager.h"
#include "progression/collection/collection_manager.h"
#include "scenes/car_prefabs.h"
#include "scenes/legacy_zombie_prefabs.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/sound_boards.h"
#include "scenes/stage_backdrop.h"
#include "scenes/stage_beams.h"
#include "scenes/stage_decor.h"
#include "scenes/stage_hud.h"
#include "scenes/stage_obstacles.h"
#include "scenes/stage_props.h"
#include "scenes/stage_road.h"
#include "scenes/stage_start_up.h"
#include "scenes/stage_survivors.h"
#include "scenes/stage_water.h"
#include "scenes/stage_zombies.h"
#include "stage/car/car_loader.h"
#include "stage/hud/result_screen_controller.h"
#include "stage/run/autoplay_driver.h"
#include "stage/run/camera_follow.h"
#include "stage/run/camera_shake.h"
#include "stage/run/finish.h"
#include "stage/run/game_controller.h"
#include "stage/run/level_controller.h"
#include "stage/run/stage_name.h"
#include "stage/run/stage_prefabs.h"
#include "stage/run/stage_triggers.h"

namespace scenes {
namespace {

using engine::GameObject;
namespace render = engine::render;

bool pictures = true;

constexpr int kLevels = 16;
constexpr int kSections = 3;

render::Camera& BuildCamera(engine::Scene& scene, CameraFollow*& followOut) {
  GameObject& camera = scene.CreateGameObject("Main Camera");
  camera.tag = "MainCamera";
  auto& cam = camera.AddComponent<render::Camera>();
  cam.orthographicSize = 7.5f;
  auto& follow = camera.AddComponent<CameraFollow>();
  follow.gameCamera = &cam;
  follow.smoothSpeed = 0.12f;
  follow.cameraOffset = {6, 2.2f, 0};
  camera.AddComponent<CameraShake>().mainCamera = &cam;
  GameObject& wall = scene.CreateGameObject("left wall");
  wall.layer = Layers::WALL;
  wall.AddComponent<engine::BoxCollider2D>().size({1, 400});
  follow.leftWall = &wall;
  followOut = &follow;
  return cam;
}

}  // namespace

// What the triggers travelling with the car meet: the collector only what it
// retires, the camera trigger only the spawners ahead, the finish and the
// tutorial's trigger only the car; the zombies' own zones only zombies, and
// trees no zombie. Crate and beam debris lands on the road and what stands on
// it but passes through other debris, the car and the zombies: a burst crate's
// pieces heaped on each other, on a ragdoll or under the wheels kept a
// hundred bodies awake and jostling in view, for a look nobody follows.
void SetStageLayers() {
  auto only = [](int layer, std::initializer_list<int> others) {
    engine::Physics2D::SetLayerCollisionMask(layer, Layers::Mask(others));
  };
  only(Layers::OBJCOLLECTOR, {Layers::ZOMBIE, Layers::ZOMBIEATTACK, Layers::OBSTACLE, Layers::CRATEPART,
                              Layers::BROKENBEAMCRATE, Layers::GEYSER, Layers::TREE});
  only(Layers::ROADFORZOMBIES, {Layers::ZOMBIE});
  // A zombie behind a tree would hold it up against the car.
  engine::Physics2D::IgnoreLayerCollision(Layers::TREE, Layers::ZOMBIE);
  only(Layers::CAMTRIGGER, {Layers::TRIGGER});
  only(Layers::FINISH, {Layers::CAR});
  for (int other : {Layers::CRATEPART, Layers::CAR, Layers::ZOMBIE, Layers::ZOMBIEATTACK, Layers::HANGINGZOMBIEBONE,
                    Layers::ZOMBIEASOBSTACLE})
    engine::Physics2D::IgnoreLayerCollision(Layers::CRATEPART, other);
}

// The triggers at the edges of the view: the collector behind, the spawner
// and the camera trigger ahead. Each rides an awake dynamic body, since Box2D
// makes no contacts between bodies that are static, kinematic or asleep.
void BuildTravellingTriggers(engine::Scene& scene, render::Camera& cam) {
  SetStageLayers();
  struct Edge {
    const char* name;
    int layer;
    float side, margin;
  };
  for (Edge e : {Edge{"ObjectCollector", Layers::OBJCOLLECTOR, -1, 4}, Edge{"ObjectSpawner", Layers::TRIGGER, 1, 2},
                 Edge{"CameraTrigger", Layers::CAMTRIGGER, 1, 6}}) {
    GameObject& o = scene.CreateGameObject(e.name);
    o.layer = e.layer;
    o.AddComponent<engine::Rigidbody2D>();
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.isTrigger(true);
    box.size({2, 80});
    auto& follower = o.AddComponent<TriggerFollower>();
    follower.view = &cam;
    follower.side = e.side;
    follower.margin = e.margin;
    if (e.layer == Layers::OBJCOLLECTOR) o.AddComponent<ObjectCollector>();
    if (e.layer == Layers::TRIGGER) o.AddComponent<ObjectSpawner>();
  }
}

namespace {

void BuildTurboTrigger(engine::Scene& scene, const StageFile& file) {
  if (!file.turboTriggerX) return;
  GameObject& o = scene.CreateGameObject("TurboTutorialTrigger");
  o.layer = Layers::FINISH;
  o.transform().position({*file.turboTriggerX, file.HeightAt(*file.turboTriggerX)});
  auto& box = o.AddComponent<engine::BoxCollider2D>();
  box.isTrigger(true);
  box.size({1, 30});
  box.offset({0, 10});
  o.AddComponent<TurboTutorialTrigger>();
}

void Build(engine::Scene& scene, const std::string& sceneName, const StageFile& file) {
  const bool withPictures = pictures;
  const auto theme = art::themes::ThemeNamed(file.theme);
  const art::themes::ThemeArt* art = withPictures && theme ? &art::themes::Art(*theme) : nullptr;
  EnsureRunRecord(scene, sceneName);
  SetStageLayers();
  LevelController::gameLost = false;

  BuildStageRoad(scene, file, art ? std::optional<art::TerrainStyle>(art->terrain) : std::nullopt);
  StageMarks marks = BuildStageMarks(scene, file, withPictures);
  CameraFollow* follow = nullptr;
  render::Camera& cam = BuildCamera(scene, follow);

  GameObject& stage = scene.CreateGameObject("LevelController");
  FillCarLoader(stage.AddComponent<CarLoader>(), withPictures);
  auto& level = stage.AddComponent<LevelController>();
  level.camerafollow = follow;
  level.levelMusicController = &AddLevelSoundBoard(scene);
  level.startPosition = marks.start;
  level.finishPosition = marks.finish;
  level.levelData = file.levelData;
  scene.CreateGameObject("ChestsManager").AddComponent<ChestsManager>();
  CollectionManager::Ensure(scene);  // a stage started on its own has no splash before it

  GameObject& entities = scene.CreateGameObject("Entities");
  StageContext ctx{scene, file, sceneName, level, *follow, cam, entities, withPictures, file.Curve()};
  if (art) {
    BuildStageBackdrop(ctx, *art);
    BuildHalloweenDecor(ctx);
  }
  BuildTravellingTriggers(scene, cam);
  BuildTurboTrigger(scene, file);

  StageParts::Run(StageParts::Slot::Pools, ctx);
  StageParts::Run(StageParts::Slot::Rescue, ctx);
  StagePrefabs::PlaceAll(ctx);
  StageParts::Run(StageParts::Slot::Hud, ctx);

  // The player drives through the HUD's buttons (touch, mouse, keys and pads alike).
  GameObject& driver = scene.CreateGameObject("driver");
  if (Autoplay()) driver.AddComponent<AutoplayDriver>();
}

}  // namespace

bool StageRunOver() {
  LevelController* level = LevelController::I.get();
  if (!level || !LevelController::gameLost) return false;
  if (GameController::justShowMap) return true;
  Finish* finish = level->gameObject().scene().FindObjectOfType<Finish>();
  return !(finish && finish->isFinished);
}

bool StageResultSettled() {
  if (!StageRunOver()) return false;
  ResultScreenController* screen = ResultScreenController::I.get();
  return !screen || (screen->shown && screen->countUpDone);
}

void SetStagePictures(bool on) { pictures = on; }
bool StagePictures() { return pictures; }

void BuildStage(engine::Scene& scene, const std::string& sceneName) {
  StageLoad load = StageFile::Load(sceneName);
  if (!load.file) return BuildStageLoadFailure(scene, load.error);
  Build(scene, sceneName, *load.file);
}

void RegisterStageScenes(engine::SceneManager& manager) {
  RegisterDecorPrefab();
  RegisterStageHud();
  RegisterZombiePrefabs();
  RegisterObstaclePrefabs();
  RegisterBeamPrefabs();
  RegisterLegacyZombiePrefabs();
  RegisterSurvivorsParts();
  RegisterWaterPrefabs();
  RegisterPropPrefabs();
  manager.Register(std::string(StageName::kTutorial),
                   [](engine::Scene& s) { BuildStage(s, std::string(StageName::kTutorial)); });
  for (int level = 1; level <= kLevels; ++level) {
    for (int section = 1; section <= kSections; ++section) {
      std::string name = StageName::Of(level, section);
      manager.Register(name, [name](engine::Scene& s) { BuildStage(s, name); });
    }
  }
}

}  // namespace scenes
