#include "scenes/stage_survivors.h"

#include "art/sprites.h"
#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "scenes/stage_backdrop.h"
#include "stage/run/camera_follow.h"
#include "stage/run/stage_prefabs.h"
#include "world/survivors/survivor.h"
#include "world/survivors/survivors_car_trigger.h"
#include "world/survivors/survivors_group.h"
#include "world/survivors/survivors_level_manager.h"
#include "world/survivors/survivors_level_marker.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float kTowerHeight = 5;
constexpr float kTowerWidth = 2;
constexpr int kTowerOrder = -20;

void Block(StageContext& ctx, GameObject& o, Vec2 size, Color tint, int order) {
  if (!ctx.withPictures) return;
  o.transform().localScale(size);
  StageSprite(o, art::Sprites::Get("white"), order, tint);
}

GameObject& Part(const char* name, GameObject& parent, Vec2 local) {
  GameObject& o = engine::CreateGameObject(name, &parent.transform());
  o.transform().localPosition(local);
  return o;
}

void BuildTower(StageContext& ctx, const StageEntity& e) {
  const float x = e.position.x;
  GameObject& tower = engine::CreateGameObject("SurvivorsTower", &ctx.entities.transform());
  tower.transform().position({x, ctx.GroundY(x)});
  auto& group = tower.AddComponent<SurvivorsGroup>();

  Block(ctx, Part("Tower", tower, {0, kTowerHeight / 2}), {kTowerWidth, kTowerHeight}, Color::FromRGB(0x6b4a2e),
        kTowerOrder);
  Block(ctx, Part("Deck", tower, {0, kTowerHeight}), {kTowerWidth + 0.6f, 0.25f}, Color::FromRGB(0x4a3220),
        kTowerOrder + 1);
  const Color clothes[] = {Color::FromRGB(0x3d7bd9), Color::FromRGB(0xd9a23d)};
  for (int i = 0; i < 2; ++i) {
    GameObject& figure = Part("Survivor", tower, {i == 0 ? -0.45f : 0.45f, kTowerHeight + 0.55f});
    figure.layer = Layers::DECOR;
    Block(ctx, Part("Body", figure, {}), {0.4f, 0.8f}, clothes[i], kTowerOrder + 2);
    auto& body = figure.AddComponent<engine::Rigidbody2D>();
    body.simulated(false);
    figure.AddComponent<engine::BoxCollider2D>().size({0.4f, 0.8f});
    figure.AddComponent<Survivor>().look = "survivor_" + std::to_string(i + 1);
  }
  for (float dx : {-1.6f, 1.5f, 2.4f}) {
    GameObject& zombie = Part("TowerZombie", tower, {dx, 0.5f});
    Block(ctx, zombie, {0.45f, 1}, Color::FromRGB(0x5c8a3a), kTowerOrder + 3);
    group.zombies.push_back(&zombie);
  }
  group.towerPosition = &Part("TowerTop", tower, {0, kTowerHeight}).transform();
  group.carStopPosition = &Part("CarStop", tower, {-3.5f, 0}).transform();
  GameObject& trigger = Part("CarTrigger", tower, {-4.5f, 1.5f});
  trigger.layer = Layers::TRIGGER;
  auto& box = trigger.AddComponent<engine::BoxCollider2D>();
  box.size({2, 3});
  box.isTrigger(true);
  trigger.AddComponent<Survivors_CarTrigger>();
}

void BuildRescueManager(StageContext& ctx) {
  // The marker rides at the view's right edge, so it reaches the tower as the tower comes into view.
  GameObject& marker = engine::CreateGameObject("SurvivorsMarker", &ctx.camera.gameObject().transform());
  marker.transform().localPosition({ctx.camera.orthographicSize * 16 / 9 - 1, 0});
  auto& manager = ctx.scene.CreateGameObject("SurvivorsLevelManager").AddComponent<Survivors::SurvivorsLevelManager>();
  manager.marker = &marker.AddComponent<SurvivorsLevelMarker>();
  manager.cameraFollow = &ctx.follow;
}

}  // namespace

void RegisterSurvivorsParts() {
  StageParts::Set(StageParts::Slot::Rescue, "survivors", [](StageContext& ctx) { BuildRescueManager(ctx); });
  StagePrefabs::Register("tower", [](StageContext& ctx, const StageEntity& e) { BuildTower(ctx, e); });
}

}  // namespace scenes
