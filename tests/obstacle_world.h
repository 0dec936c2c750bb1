#pragma once

// The zombies' flat road with the mini car, plus the stage's obstacle pools
// built from the game's own prefabs (without pictures), for the breakables'
// and explosives' tests. Everything it touches is reset when it goes.
#include "core/ui/layers.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/obstacle_prefabs.h"
#include "world/obstacles/chest.h"
#include "world/obstacles/explosion.h"
#include "world/obstacles/object_pooler.h"
#include "world/obstacles/obstacle.h"
#include "world/obstacles/obstacle_spawner.h"
#include "world/testing/zombie_world.h"

namespace obstacletest {

using engine::GameObject;
using engine::Vec2;
namespace prefabs = scenes::obstacle_prefabs;

class ObstacleWorld : public zombietest::ZombieWorld {
 public:
  ObstacleWorld() { Chest::OpenChestWindow.Clear(); }
  ~ObstacleWorld() { Chest::OpenChestWindow.Clear(); }

  /// An object on `layer` with a body, to touch things with.
  GameObject& Toucher(int layer, Vec2 at = {0, 50}) {
    GameObject& o = w.CreateGameObject("toucher");
    o.layer = layer;
    o.transform().position(at);
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.gravityScale(0);
    o.AddComponent<engine::BoxCollider2D>().size({0.5f, 0.5f});
    return o;
  }
  /// A prefab made under a holder and activated at `at`, after its first frame.
  template <class Builder>
  GameObject& Make(Vec2 at, Builder make) {
    GameObject& holder = w.CreateGameObject("holder");
    GameObject& o = make(holder.transform());
    o.transform().position(at);
    w.RunFrames(1);
    return o;
  }
  /// Stage pools whose prefabs are the game's (crate designs 0 and 1 only).
  LevelObjectPooler& Pools(int size = 1) {
    engine::BuildScope scope;
    GameObject& root = w.CreateGameObject("LevelObjectPooler");
    auto& pools = root.AddComponent<LevelObjectPooler>();
    auto pool = [&](const char* name, std::function<GameObject&(engine::Transform&)> make) {
      GameObject& o = w.CreateGameObject(name, &root.transform());
      auto& p = o.AddComponent<ObjectPooler>();
      p.prefab = std::move(make);
      p.initialSize = size;
      return &p;
    };
    for (int i = 0; i < 2; ++i)
      pools.crateOPs.emplace_back(
          pool("crates", [i](engine::Transform& t) -> GameObject& { return prefabs::Crate(t, i, false); }));
    pools.woodPlankOPs.emplace_back(
        pool("planks", [](engine::Transform& t) -> GameObject& { return prefabs::Plank(t, 1, false); }));
    pools.barrelOPs.emplace_back(pool("barrels", [](engine::Transform& t) -> GameObject& {
      return prefabs::Barrel(t, BarrelID::BarrelType::Red, false);
    }));
    pools.coneOP = pool("cones", [](engine::Transform& t) -> GameObject& { return prefabs::Cone(t, false); });
    pools.chestOP = pool("chests", [](engine::Transform& t) -> GameObject& { return prefabs::Chest(t, false); });
    return pools;
  }
  /// A group of placeholders with its spawner, as the stage builds it.
  ObstacleSpawner& Group(Vec2 at, std::initializer_list<std::pair<GameDataManager::Obstacle, std::string>> items,
                         std::vector<int> crateIds = {0, 1}) {
    GameObject& group = w.CreateGameObject("Obstacles");
    float dx = 0;
    for (const auto& [kind, name] : items) {
      GameObject& p = w.CreateGameObject(name, &group.transform());
      p.transform().position(at + Vec2{dx, 0.5f});
      p.AddComponent<ObstacleId>().obstacle = kind;
      dx += 1.5f;
    }
    GameObject& trigger = w.CreateGameObject("spawner", &group.transform());
    trigger.layer = Layers::TRIGGER;
    auto& spawner = trigger.AddComponent<ObstacleSpawner>();
    auto sprites = std::make_shared<LevelObstacleSprites>();
    sprites->crateIds = std::move(crateIds);
    spawner.obstacleSprites = sprites;
    return spawner;
  }
  static int ActivePieces(GameObject& o) {
    int n = 0;
    for (auto& part : o.GetComponent<Obstacle>()->obstacleParts) n += part && part->gameObject().activeSelf();
    return n;
  }
};

}  // namespace obstacletest
