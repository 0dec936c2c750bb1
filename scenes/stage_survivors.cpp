/*
 * Registers three builders for the survivors' rescue: the tower entity, a manager made for the
 * stage and the HUD's marker and window. The tower builder gathers zombies, tower top and car stop
 * into one SurvivorsGroup. The manager builder makes a marker that rides with the camera and
 * stores it on the manager. The HUD builder then finds that manager by its object name and fills
 * in the marker's and window's UI references, so the Rescue part must have run before the Hud
 * part. With pictures off, the world objects and their colliders are still made and only the
 * sprites are left out.
 */
#include "scenes/stage_survivors.h"

#include "art/palette.h"
#include "art/sounds/sound_bank.h"
#include "art/survivors/survivors_art.h"
#include "core/ui/layers.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "scenes/stage_backdrop.h"
#include "scenes/stage_hud.h"
#include "scenes/ui_build.h"
#include "stage/hud/level_ui_controller.h"
#include "stage/run/camera_follow.h"
#include "stage/run/level_controller.h"
#include "stage/run/stage_name.h"
#include "stage/run/stage_prefabs.h"
#include "world/survivors/survivor.h"
#include "world/survivors/survivor_figure.h"
#include "world/survivors/survivors_car_trigger.h"
#include "world/survivors/survivors_group.h"
#include "world/survivors/survivors_level_manager.h"
#include "world/survivors/survivors_level_marker.h"
#include "world/survivors/survivors_level_window.h"
#include "world/survivors/survivors_zombie.h"
#include "world/zombies/zombie_new.h"
#include "world/zombies/zombie_prefab.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;
using art::ui_parts::Element;
using art::ui_parts::Filling;
using hud_build::FittedLabel;
namespace pal = art::palette;

// Height above the tower's foot for both the survivors' feet and the TowerTop point, so the two
// stay level.
constexpr float kTowerHeight = 5;
// The tower and the stop mark are drawn at -20; the survivors get this plus 2, so -18.
constexpr int kTowerOrder = -20;
constexpr Vec2 kCentre{0.5f, 0.5f};

// The position is local to the parent, so a part keeps its place when the tower or the camera
// moves.
GameObject& Part(const char* name, GameObject& parent, Vec2 local) {
  GameObject& o = engine::CreateGameObject(name, &parent.transform());
  o.transform().localPosition(local);
  return o;
}

void Picture(StageContext& ctx, GameObject& o, const char* sprite, int order) {
  if (ctx.withPictures) StageSprite(o, art::survivors::Get(sprite), order, Color::white());
}

// Puts two figures 0.5 to the left and right of the tower's middle. Their art names count from 1,
// so i = 0 takes survivor_1.
void BuildSurvivors(StageContext& ctx, GameObject& tower) {
  for (int i = 0; i < 2; ++i) {
    GameObject& figure = Part("Survivor", tower, {i == 0 ? -0.5f : 0.5f, kTowerHeight});
    figure.layer = Layers::DECOR;
    SurvivorFigure::Build(figure, "survivor_" + std::to_string(i + 1), kTowerOrder + 2, ctx.withPictures);
    auto& body = figure.AddComponent<engine::Rigidbody2D>();
    // With simulation off, gravity doesn't pull the figure off the tower while it waits there.
    body.simulated(false);
    auto& box = figure.AddComponent<engine::BoxCollider2D>();
    box.size({0.5f, 1.6f});
    // Half the box's height of 1.6, which puts the bottom of the box at the figure's origin, its
    // feet.
    box.offset({0, 0.8f});
    figure.AddComponent<Survivor>();
  }
}

// A few zombies shake the tower from both sides; one may climb it.
void BuildTowerZombies(GameObject& tower, SurvivorsGroup& group) {
  // Read in world space and only once, so the tower must already stand on its ground height when
  // this runs. Each zombie starts at the height of the tower's foot, not at the ground under its
  // own x.
  const Vec2 foot = tower.transform().position();
  for (float dx : {-1.9f, 1.5f, 2.5f}) {
    ZombiePlacement p;
    p.position = {foot.x + dx, foot.y};
    p.animation = "idle";
    p.randomFall = false;
    ZombieNew* zombie = BuildZombie(p, &tower.transform());
    // BuildZombie can give null; skipping it here keeps null entries out of the group's list.
    if (!zombie) continue;
    auto& decor = zombie->gameObject().AddComponent<SurvivorsZombie>();
    // The offsets put one zombie on the left, at -1.9, and two on the right.
    decor.isOnLeft = dx < 0;
    group.zombies.push_back(&zombie->gameObject());
  }
}

// The tower is set on the ground and given its group first, because the zombies' places and the
// group's references below depend on both.
void BuildTower(StageContext& ctx, const StageEntity& e) {
  const float x = e.position.x;
  GameObject& tower = engine::CreateGameObject("SurvivorsTower", &ctx.entities.transform());
  tower.transform().position({x, ctx.GroundY(x)});
  auto& group = tower.AddComponent<SurvivorsGroup>();
  Picture(ctx, Part("Tower", tower, {0, 0}), "tower", kTowerOrder);
  BuildSurvivors(ctx, tower);
  BuildTowerZombies(tower, group);
  group.towerPosition = &Part("TowerTop", tower, {0, kTowerHeight}).transform();
  const float stopX = x - 3.5f;
  // The local y is the difference between the two ground heights, which puts the stop on the road
  // at its own x. With ground 4 under the tower and 3 under the stop, local y is -1 and the stop
  // lands at 3.
  GameObject& stop = Part("CarStop", tower, {-3.5f, ctx.GroundY(stopX) - ctx.GroundY(x)});
  Picture(ctx, Part("StopMark", stop, {-1.2f, 0}), "stop_mark", kTowerOrder);
  group.carStopPosition = &stop.transform();
  // With the box 2 wide and 3 high, the trigger spans 5.5 to 3.5 left of the tower and 0 to 3
  // above its foot. Its right edge meets the car stop, so a car coming from the left enters it
  // before reaching the stop.
  GameObject& trigger = Part("CarTrigger", tower, {-4.5f, 1.5f});
  trigger.layer = Layers::TRIGGER;
  auto& box = trigger.AddComponent<engine::BoxCollider2D>();
  box.size({2, 3});
  box.isTrigger(true);
  trigger.AddComponent<Survivors_CarTrigger>();
}

void BuildRescueManager(StageContext& ctx) {
  engine::Transform& cam = ctx.camera.gameObject().transform();
  // The marker rides at the view's right edge, so it reaches the tower as the tower comes into view.
  const float halfHeight = ctx.camera.orthographicSize;
  // Half the view's width at 16:9, less a margin of 2.6. A half height of 9 gives 16 - 2.6 = 13.4.
  // It is worked out once here, from the camera's size at build time.
  const float edge = halfHeight * 16 / 9 - 2.6f;
  GameObject& marker = engine::CreateGameObject("SurvivorsMarker", &cam);
  marker.transform().localPosition({edge, 0});
  auto& manager = ctx.scene.CreateGameObject("SurvivorsLevelManager").AddComponent<Survivors::SurvivorsLevelManager>();
  // When the scene name doesn't parse as a stage, SetStage is skipped and the manager keeps its
  // own defaults.
  if (auto stage = StageName::Parse(ctx.sceneName)) manager.SetStage(stage->level, stage->section);
  manager.marker = &marker.AddComponent<SurvivorsLevelMarker>();
  manager.marker->worldCamera = &ctx.camera;
  // The two limits are children of the camera too: 2.2 above the view's bottom and 2.6 below its
  // top, at the marker's x.
  manager.markerMinPos = &Part("MarkerMin", ctx.camera.gameObject(), {edge, -halfHeight + 2.2f}).transform();
  manager.markerMaxPos = &Part("MarkerMax", ctx.camera.gameObject(), {edge, halfHeight - 2.6f}).transform();
  manager.cameraFollow = &ctx.follow;
}

// ---- the HUD's parts ----

Text& MarkerTexts(RectTransform& root, SurvivorsLevelMarker& marker, float scale) {
  // The HUD's marker and the window's copy share this code. The scale multiplies offsets, sizes
  // and font sizes alike, so at 0.7 the time's font goes from 46 to 32.2.
  RectTransform& plate = Element("TimePlate", root, kCentre, Vec2{0, -150} * scale, Vec2{210, 72} * scale);
  art::ui_parts::Picture(plate, "", Color::white()).sprite = art::survivors::Get("marker_plate");
  plate.GetComponent<Image>()->type = ImageType::Sliced;
  Text& time = FittedLabel(Filling("Time", plate), "", 46 * scale, pal::white);
  marker.timeText = time;
  Text& distance =
      FittedLabel(Element("Distance", root, kCentre, {0, 0}, Vec2{100, 60} * scale), "", 34 * scale, pal::white);
  marker.distanceText = distance;
  RectTransform& check = Element("Check", root, kCentre, {0, 0}, Vec2{120, 120} * scale);
  art::ui_parts::Picture(check, "").sprite = art::survivors::Get("marker_check");
  // The checkmark starts switched off; the marker keeps a reference so it can be shown later.
  check.gameObject().SetActive(false);
  marker.checkmark = &check.gameObject();
  return time;
}

RectTransform& MarkerBadge(RectTransform& parent, float scale) {
  RectTransform& bg = Element("Arrow", parent, kCentre, {0, 0}, Vec2{220, 220} * scale);
  art::ui_parts::Picture(bg, "").sprite = art::survivors::Get("marker_badge");
  return bg;
}

void BuildHudMarker(RectTransform& root, SurvivorsLevelMarker& marker) {
  RectTransform& rt = Element("SurvivorsMarker", root, {0, 0}, {0, -400}, {220, 220});
  marker.cg = rt.gameObject().AddComponent<CanvasGroup>();
  marker.cg->alpha = 0;
  // The marker starts invisible, and touches pass through it to the controls beneath, whatever its
  // alpha.
  marker.cg->blocksRaycasts = false;
  marker.markerRT = rt;
  // The badge is made before the texts so that they are drawn over it.
  marker.markerBG = MarkerBadge(rt, 1);
  MarkerTexts(rt, marker, 1);
}

void BuildWindow(RectTransform& holder, SurvivorsLevelWindow& window) {
  window.fader = ui_build::HiddenDimmer(holder);
  // The panel rests at kAway, outside its open position, and is switched off below.
  RectTransform& panel = Element("Window", holder, kCentre, SurvivorsLevelWindow::kAway, {1160, 740});
  art::ui_parts::Picture(panel, "panel", Color::white(), true).raycastTarget = true;
  panel.gameObject().SetActive(false);
  window.windowRT = panel;
  window.txtTitle = FittedLabel(Element("Title", panel, {0.5f, 1}, {0, -92}, {1000, 110}), "", 76, pal::navyDeep);
  art::ui_parts::Picture(Element("Distress", panel, kCentre, {-330, 40}, {340, 340}), "").sprite =
      art::survivors::Get("distress");
  Text& body = FittedLabel(Element("Text", panel, kCentre, {190, 110}, {620, 220}), "", 46, pal::ink);
  body.enableWordWrapping = true;
  window.txtDistressText = body;
  // The window's own marker shows the countdown and distance the HUD's does.
  RectTransform& copyRt = Element("Marker", panel, kCentre, {190, -70}, {160, 160});
  // This second marker gets only its texts and check here, while the HUD's marker also gets its
  // group, rect and badge.
  auto& copyMarker = copyRt.gameObject().AddComponent<SurvivorsLevelMarker>();
  MarkerBadge(copyRt, 0.7f);
  MarkerTexts(copyRt, copyMarker, 0.7f);
  window.marker = copyMarker;

  RectTransform& button = Element("Go", panel, kCentre, {0, -262}, {520, 124});
  art::ui_parts::Picture(button, "button_green", Color::white(), true).raycastTarget = true;
  // The listener holds a Ref and tests it, so a click that comes after the window is gone does
  // nothing.
  engine::Ref<SurvivorsLevelWindow> self = window;
  button.gameObject().AddComponent<Button>().onClick.AddListener(window, [self] {
    if (self) self->HideWindow();
  });
  RectTransform& label = Filling("Label", button);
  label.offsetMin({24, 10});
  label.offsetMax({-24, -4});
  window.txtButton = FittedLabel(label, "", 52, pal::white);
}

void BuildRescueHud(StageContext& ctx) {
  // The name must match the one given in BuildRescueManager; without the manager, its marker or
  // the HUD controller, no rescue HUD is built.
  GameObject* holder = ctx.scene.Find("SurvivorsLevelManager");
  auto* manager = holder ? holder->GetComponent<Survivors::SurvivorsLevelManager>() : nullptr;
  LevelUIController* hud = ctx.level.levelUIController.get();
  if (!manager || !hud || !manager->marker) return;
  RectTransform& root = *hud->GetComponent<RectTransform>();
  BuildHudMarker(root, *manager->marker);
  // Under the HUD's faders and windows: the marker is part of the driving view.
  if (engine::Transform* fader = root.transform().Find("TutorialFader")) {
    // Taking the fader's index slips the marker in just before it: with the fader at 5, the marker
    // becomes 5 and the fader 6. Without a fader the marker stays last.
    manager->marker->markerRT->transform().SetSiblingIndex(fader->GetSiblingIndex());
  }
  RectTransform& windowRoot = Filling("SurvivorsWindow", root);
  auto& window = windowRoot.gameObject().AddComponent<SurvivorsLevelWindow>();
  auto& sound = windowRoot.gameObject().AddComponent<engine::AudioSource>();
  sound.clip = art::sounds::GetClip("distress_loop");
  // The distress loop starts silent, so it isn't heard until the volume is raised.
  sound.volume(0);
  window.audioSource = sound;
  BuildWindow(windowRoot, window);
  if (engine::Transform* cursor = root.transform().Find("VirtualCursor")) {
    // Placed just before the virtual cursor, so the cursor is still drawn over the window.
    windowRoot.transform().SetSiblingIndex(cursor->GetSiblingIndex());
  }
  manager->levelWindow = window;
}

}  // namespace

// Nothing is built here; the builders run when the stage asks for them. The manager belongs to the
// Rescue slot, not to the tower entity, so it doesn't depend on a tower being placed.
void RegisterSurvivorsParts() {
  StageParts::Set(StageParts::Slot::Rescue, "survivors", [](StageContext& ctx) { BuildRescueManager(ctx); });
  StageParts::Set(StageParts::Slot::Hud, "survivors", [](StageContext& ctx) { BuildRescueHud(ctx); });
  StagePrefabs::Register("tower", [](StageContext& ctx, const StageEntity& e) { BuildTower(ctx, e); });
}

}  // namespace scenes
