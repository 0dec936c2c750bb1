/*
 * Assembles a drivable test stage in code: camera and sky, left wall, road, start and finish
 * marks, level controller with its car loader, and a driver object. The progress record is ensured
 * before anything else is built. The autoplay flag is file-wide state read during the build, so it
 * decides who drives the next stage built. DevStageKeys changes the record and then asks for a
 * reload, which lets the scene start again with the new car or upgrades.
 */
#include "scenes/lvl_test_scene.h"

#include <vector>

#include "art/palette.h"
#include "core/data/car_ids.h"
#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "scenes/car_prefabs.h"
#include "scenes/lvl_test_tools.h"
#include "scenes/sound_boards.h"
#include "scenes/test_road.h"
#include "stage/car/car_loader.h"
#include "stage/run/autoplay_driver.h"
#include "stage/run/camera_follow.h"
#include "stage/run/camera_shake.h"
#include "stage/run/dev_drive_input.h"
#include "stage/run/level_controller.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace render = engine::render;
namespace pal = art::palette;

// Kept outside the scene's objects, so the choice survives a reload.
bool autoplay = false;
constexpr float kRoadEnd = 1200;

// Development keys: pick the car and its upgrades, start over.
class DevStageKeys : public engine::Component {
 public:
  // Changes are gathered first and the reload is requested once at the end, however many keys went
  // down in the frame. Without a progress record every key here is ignored, R and E included.
  void Update() override {
    auto& input = engine::InputSystem::Get();
    GameDataManager* data = GameDataManager::I.get();
    if (!data) return;
    int car = data->CarID();
    bool reload = input.key(engine::Key::R).pressedThisFrame;
    if (input.key(engine::Key::PageDown).pressedThisFrame) {
      data->CarID((car + 1) % kCarCount);
      reload = true;
    }
    if (input.key(engine::Key::PageUp).pressedThisFrame) {
      // Adding kCarCount first keeps the left side from going negative: from car 0 this gives
      // kCarCount − 1, where a plain −1 would stay −1 under C++'s remainder.
      data->CarID((car + kCarCount - 1) % kCarCount);
      reload = true;
    }
    if (input.key(engine::Key::U).pressedThisFrame) {
      // The car is read again because a page key may have changed it earlier in this same frame.
      auto& levels = data->upgradeLevels[static_cast<size_t>(data->CarID())];
      // The first upgrade alone decides the direction: levels 0, 3, 2 all go to their maximum,
      // while 1, 0, 0 all go to zero.
      bool full = levels[0] > 0;
      for (size_t u = 0; u < levels.size(); ++u) levels[u] = full ? 0 : data->maxUpdateLevels[u];
      reload = true;
    }
    // An explosion's shake, to try the camera without explosives on the road.
    if (input.key(engine::Key::E).pressedThisFrame && CameraShake::Instance) CameraShake::Instance->ShakeCamera();
    if (reload) engine::Engine::Current().scenes().ReloadActive();
  }
};

void EnsureProgressRecord(engine::Scene& scene) {
  // Started on its own (--scene lvl_test) there is no boot scene to make the record.
  if (!GameDataManager::I) scene.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
  // Applies whether the record was just made or already there.
  GameDataManager::ShowTutorial = false;
}

// Points are relative to the mark, which stands at road height. The post is 5 high and the banner
// flies to its right, from x 0.12 to 2.12 and y 4 to 5. No collider is added, so it is scenery to
// the physics.
GameObject& Mark(engine::Scene& scene, const char* name, float x, bool finish) {
  GameObject& mark = scene.CreateGameObject(name);
  float y = TestRoad::Height(x);
  mark.transform().position({x, y});
  auto& shape = mark.AddComponent<render::ShapeRenderer>();
  const Vec2 post[] = {{-0.12f, 0}, {0.12f, 0}, {0.12f, 5}, {-0.12f, 5}};
  shape.AddPolygon(post, pal::ink);
  // A banner of squares: chequered for the finish, green for the start.
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 4; ++col) {
      float x0 = 0.12f + col * 0.5f, y0 = 4.0f + row * 0.5f;
      const Vec2 square[] = {{x0, y0}, {x0 + 0.5f, y0}, {x0 + 0.5f, y0 + 0.5f}, {x0, y0 + 0.5f}};
      // Parity of row plus column alternates the squares: (0, 0) is dark, (0, 1) and (1, 0) are
      // light, (1, 1) is dark again.
      bool dark = (row + col) % 2 == 0;
      Color c = finish ? (dark ? pal::ink : pal::white) : (dark ? pal::greenDeep : pal::green);
      shape.AddPolygon(square, c);
    }
  }
  shape.sortingOrder = 5;
  return mark;
}

// Sky and hills are children of the camera, so they travel with it and do not slide past as the
// car drives. They reach 45 to each side, well beyond the camera's size of 7.5.
void BuildSky(GameObject& camera) {
  GameObject& sky = engine::CreateGameObject("sky", &camera.transform());
  auto& shape = sky.AddComponent<render::ShapeRenderer>();
  const Vec2 box[] = {{-45, -25}, {45, -25}, {45, 25}, {-45, 25}};
  shape.AddPolygonGradient(box, pal::skyDeep, pal::sky);
  shape.sortingOrder = -100;
  GameObject& hills = engine::CreateGameObject("far hills", &camera.transform());
  auto& far = hills.AddComponent<render::ShapeRenderer>();
  std::vector<Vec2> outline{{-45, -25}};
  // One point per unit, both ends included, makes 91. The two waves keep the ridge between −6.6
  // and −1.4, and the corners at −25 close the shape below it.
  for (float x = -45; x <= 45.01f; x += 1)
    outline.push_back({x, -4 + 1.6f * std::sin(x * 0.21f + 1) + std::sin(x * 0.5f)});
  outline.push_back({45, -25});
  far.AddPolygon(outline, Color::FromRGB(0x7cc7a0));
  // Above the sky's −100, so the hills are drawn over it.
  far.sortingOrder = -90;
}

}  // namespace

void SetAutoplay(bool on) { autoplay = on; }
bool Autoplay() { return autoplay; }

void BuildLvlTestScene(engine::Scene& scene) {
  EnsureProgressRecord(scene);
  // A static flag outlives the scene, so a loss in the last run would otherwise carry into this
  // one.
  LevelController::gameLost = false;

  GameObject& camera = scene.CreateGameObject("Main Camera");
  camera.tag = "MainCamera";
  auto& cam = camera.AddComponent<render::Camera>();
  cam.orthographicSize = 7.5f;
  cam.backgroundColor = pal::sky;
  BuildSky(camera);
  auto& follow = camera.AddComponent<CameraFollow>();
  follow.gameCamera = &cam;
  follow.smoothSpeed = 0.12f;
  follow.cameraOffset = {6, 2.2f, 0};
  auto& shake = camera.AddComponent<CameraShake>();
  shake.mainCamera = &cam;

  GameObject& wall = scene.CreateGameObject("left wall");
  wall.layer = Layers::WALL;
  wall.AddComponent<engine::BoxCollider2D>().size({1, 400});
  // The wall gets no position here; it is handed to the camera's follow component.
  follow.leftWall = &wall;

  std::vector<Vec2> surface = TestRoad::Surface(-40, kRoadEnd);
  BuildRoad(scene, surface);
  // More than scenery: both marks are given to the level controller below as its start and finish.
  GameObject& start = Mark(scene, "start", TestRoad::kStartX, false);
  GameObject& finish = Mark(scene, "finish", TestRoad::kFinishX, true);

  GameObject& stage = scene.CreateGameObject("LevelController");
  auto& loader = stage.AddComponent<CarLoader>();
  FillCarLoader(loader);
  auto& level = stage.AddComponent<LevelController>();
  level.camerafollow = &follow;
  level.levelMusicController = &AddLevelSoundBoard(scene);
  level.startPosition = &start;
  level.finishPosition = &finish;

  GameObject& driver = scene.CreateGameObject("driver");
  // Exactly one source of driving input is added. The development keys come either way, so cars
  // can be switched while the bot drives.
  if (autoplay) {
    driver.AddComponent<AutoplayDriver>();
  } else {
    driver.AddComponent<DevDriveInput>();
  }
  driver.AddComponent<DevStageKeys>();
  AddLvlTestTools(scene);
}

}  // namespace scenes
