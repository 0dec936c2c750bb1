/*
 * Turns a stage file's obstacle entities into scene objects and sizes the pools the stage draws
 * on. The Place functions are registered by kind; for ground obstacles they leave a placeholder
 * with an id beside a spawner trigger, while flying barrels and mines are built at once.
 * BuildPools is registered for the pools slot and asks ObstaclePoolSizes how many objects each
 * pool starts with. Both sides share `sprites`: BuildPools has to fill it before a group or
 * standing barrel is placed, because AddGroupSpawner hands it to the spawner.
 */
#include "scenes/stage_obstacles.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "art/obstacles/obstacle_art.h"
#include "core/ui/layers.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/physics/box_collider2d.h"
#include "scenes/obstacle_prefabs.h"
#include "stage/run/stage_file.h"
#include "stage/run/stage_prefabs.h"
#include "world/obstacles/chest.h"
#include "world/obstacles/explosion.h"
#include "world/obstacles/object_pooler.h"
#include "world/obstacles/obstacle_spawner.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace prefabs = obstacle_prefabs;
using Kind = GameDataManager::Obstacle;

/// The road a pooled object can be in use on: the view, the reach of the
/// camera trigger ahead and what is left behind before the collector retires it.
constexpr float kReach = 60;

// BuildPools replaces the whole set for its stage, so a spawner made before that would be given a
// null pointer or the previous set.
std::shared_ptr<LevelObstacleSprites> sprites;
[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(sprites);

// The pool a stage entity's item draws from, "" for none.
std::string PoolOfItem(const nlohmann::json& item) {
  std::string type = item.value("type", "");
  if (type == "crate") return "crate";
  if (type == "cone") return "cone";
  // The name has to match the one BuildPools looks up: type "plank" with n 3 gives "plank_3". A
  // plank without an integer n is counted for no pool.
  if (type == "plank" && item.contains("n") && item["n"].is_number_integer())
    return "plank_" + std::to_string(item["n"].get<int>());
  return "";
}

std::optional<int> BarrelType(const StageEntity& e) {
  auto it = e.fields.find("type");
  if (it == e.fields.end() || !it->is_number_integer()) return std::nullopt;
  int t = it->get<int>();
  // The range check comes before callers cast the number to the enum or build a pool name from it;
  // a missing, non-integer or out-of-range type ends as nullopt.
  if (t < 0 || t >= BarrelID::kBarrelTypeCount) return std::nullopt;
  return t;
}

bool Flying(const StageEntity& e) { return e.fields.value("flying", false) == true; }

GameObject& Trigger(GameObject& group, float height) {
  GameObject& o = engine::CreateGameObject("spawner", &group.transform());
  o.layer = Layers::TRIGGER;
  auto& box = o.AddComponent<engine::BoxCollider2D>();
  box.isTrigger(true);
  box.size({1, height});
  return o;
}

void AddGroupSpawner(StageContext& ctx, GameObject& group) {
  auto& spawner = Trigger(group, 80).AddComponent<ObstacleSpawner>();
  spawner.obstacleSprites = sprites;
  (void)ctx;
}

GameObject& Placeholder(GameObject& group, const std::string& name, Kind kind, Vec2 at) {
  GameObject& o = engine::CreateGameObject(name, &group.transform());
  // This sets the world position, not one relative to the group, so callers add the entity's
  // position themselves.
  o.transform().position(at);
  o.AddComponent<ObstacleId>().obstacle = kind;
  return o;
}

void PlaceGroup(StageContext& ctx, const StageEntity& e) {
  auto items = e.fields.find("items");
  if (items == e.fields.end() || !items->is_array()) return;
  GameObject& group = engine::CreateGameObject("Obstacles", &ctx.entities.transform());
  group.transform().position(e.position);
  for (const auto& item : *items) {
    std::string type = item.value("type", "");
    // Offsets count from the entity, and dy defaults to half a unit up: an entity at (100, 2) and
    // an item with dx 1.5 and no dy give (101.5, 2.5). A cone there ends at y 2.45.
    Vec2 at = e.position + Vec2{item.value("dx", 0.f), item.value("dy", 0.5f)};
    if (type == "crate") {
      Placeholder(group, "crate", Kind::Crate, at);
    } else if (type == "cone") {
      Placeholder(group, "cone", Kind::Cone, at + Vec2{0, -0.05f});
    } else if (type == "plank") {
      // The plank's number travels in its name, as the spawner reads it.
      std::string n = item.contains("n") && item["n"].is_number_integer() ? std::to_string(item["n"].get<int>()) : "";
      Placeholder(group, "Plank " + n, Kind::WoodPlank, at);
    } else {
      // Only this item is dropped; the loop goes on, and the group gets its spawner even if
      // nothing was placed in it.
      engine::LogWarning(
          fmt::format("{}: entity {} has an item of unknown type \"{}\"; skipped", ctx.sceneName, e.index, type));
    }
  }
  AddGroupSpawner(ctx, group);
}

void PlaceChest(StageContext& ctx, const StageEntity& e) {
  // Checked before anything is created, so a chest without an id leaves no empty group behind.
  auto id = e.fields.find("id");
  if (id == e.fields.end() || !id->is_number_integer()) {
    engine::LogWarning(fmt::format("{}: chest entity {} has no id; skipped", ctx.sceneName, e.index));
    return;
  }
  GameObject& group = engine::CreateGameObject("Chest", &ctx.entities.transform());
  group.transform().position(e.position);
  GameObject& placeholder = Placeholder(group, "chest", Kind::Chest, e.position + Vec2{0, 0.5f});
  placeholder.AddComponent<ChestID>().chestID = id->get<int>();
  // A sibling, not a child: the placeholder of a chest broken before is destroyed.
  Trigger(group, 80).AddComponent<SingleObstacleSpawner>().obstacle = placeholder.GetComponent<ObstacleId>();
}

void PlaceBarrel(StageContext& ctx, const StageEntity& e) {
  auto type = BarrelType(e);
  if (!type) {
    engine::LogWarning(fmt::format("{}: barrel entity {} has an unknown type; skipped", ctx.sceneName, e.index));
    return;
  }
  auto t = static_cast<BarrelID::BarrelType>(*type);
  // A flying barrel is the finished prefab at the file's own position, with no placeholder or
  // trigger. ObstaclePoolSizes leaves it out for the same reason.
  if (Flying(e)) {
    GameObject& o = prefabs::FlyingBarrel(ctx.entities.transform(), t, ctx.withPictures);
    o.transform().position(e.position);
    return;
  }
  // The group stands where the file says, but the placeholder takes its height from the road: with
  // ground at 1.2 it stands at y 1.8, whatever the entity's y is.
  GameObject& group = engine::CreateGameObject("Barrel", &ctx.entities.transform());
  group.transform().position(e.position);
  GameObject& placeholder =
      Placeholder(group, "barrel", Kind::Barrel, {e.position.x, ctx.GroundY(e.position.x) + 0.6f});
  auto& id = placeholder.AddComponent<BarrelID>();
  id.type = t;
  id.doCameraShake = true;
  AddGroupSpawner(ctx, group);
}

void PlaceMine(StageContext& ctx, const StageEntity& e) {
  float ground = ctx.GroundY(e.position.x);
  // The file's y sets the length above the road, never below 2.5: with ground at 1, y 5 gives 4
  // and y 2 gives 2.5. The object itself is placed on the ground.
  float length = std::max(2.5f, e.position.y - ground);
  GameObject& o = prefabs::Mine(ctx.entities.transform(), length, ctx.withPictures);
  o.transform().position({e.position.x, ground});
}

ObjectPooler& Pool(GameObject& under, const std::string& name, int size,
                   std::function<GameObject&(engine::Transform&)> make) {
  GameObject& o = engine::CreateGameObject(name, &under.transform());
  auto& pool = o.AddComponent<ObjectPooler>();
  // The pool keeps this function after BuildPools has returned, so the lambdas passed in must
  // capture by value.
  pool.prefab = std::move(make);
  pool.initialSize = size;
  pool.canGrow = true;
  return pool;
}

void BuildPools(StageContext& ctx) {
  sprites = std::make_shared<LevelObstacleSprites>();
  sprites->crateIds = ctx.file.crateIds;
  const bool pictures = ctx.withPictures;
  if (pictures) {
    for (int i = 0; i < prefabs::kCrateDesigns; ++i)
      sprites->crateSprites.push_back(art::obstacles::Get("crate_" + std::to_string(i)));
  }
  const auto sizes = ObstaclePoolSizes(ctx.file);
  auto sizeOf = [&sizes](const std::string& name) {
    auto it = sizes.find(name);
    return it == sizes.end() ? 0 : it->second;
  };
  engine::BuildScope scope;
  GameObject& root = ctx.scene.CreateGameObject("LevelObjectPooler");
  auto& pools = root.AddComponent<LevelObjectPooler>();
  for (int i = 0; i < prefabs::kCrateDesigns; ++i) {
    // Crates are counted together, not per design, so each design the stage uses gets the full
    // count: with a peak of 6 and crateIds 0 and 2, those two pools start with 6 and the others
    // with 0. Unused designs still get a pool, which keeps the index in crateOPs equal to the
    // design number.
    bool used = std::find(ctx.file.crateIds.begin(), ctx.file.crateIds.end(), i) != ctx.file.crateIds.end();
    pools.crateOPs.emplace_back(
        &Pool(root, "crates " + std::to_string(i), used ? sizeOf("crate") : 0,
              [i, pictures](engine::Transform& p) -> GameObject& { return prefabs::Crate(p, i, pictures); }));
  }
  // Plank numbers start at 1 but the list at 0, so "plank_1" is woodPlankOPs[0].
  for (int n = 1; n <= prefabs::kPlanks; ++n) {
    pools.woodPlankOPs.emplace_back(
        &Pool(root, "planks " + std::to_string(n), sizeOf("plank_" + std::to_string(n)),
              [n, pictures](engine::Transform& p) -> GameObject& { return prefabs::Plank(p, n, pictures); }));
  }
  for (int t = 0; t < BarrelID::kBarrelTypeCount; ++t) {
    auto type = static_cast<BarrelID::BarrelType>(t);
    pools.barrelOPs.emplace_back(
        &Pool(root, "barrels " + std::to_string(t), sizeOf("barrel_" + std::to_string(t)),
              [type, pictures](engine::Transform& p) -> GameObject& { return prefabs::Barrel(p, type, pictures); }));
    if (pictures) pools.dirtyBarrelSprites.push_back(art::obstacles::Get("barrel_dirty_" + std::to_string(t)));
  }
  pools.coneOP = &Pool(root, "cones", sizeOf("cone"),
                       [pictures](engine::Transform& p) -> GameObject& { return prefabs::Cone(p, pictures); });
  pools.chestOP = &Pool(root, "chests", sizeOf("chest"),
                        [pictures](engine::Transform& p) -> GameObject& { return prefabs::Chest(p, pictures); });
}

}  // namespace

std::map<std::string, int> ObstaclePoolSizes(const StageFile& file) {
  std::map<std::string, std::vector<float>> at;
  for (const StageEntity& e : file.entities) {
    if (e.kind == "obstacles" && e.fields.contains("items") && e.fields["items"].is_array()) {
      for (const auto& item : e.fields["items"]) {
        std::string pool = PoolOfItem(item);
        // Each item counts at its group's x; its dx is ignored.
        if (!pool.empty()) at[pool].push_back(e.position.x);
      }
    } else if (e.kind == "chest") {
      at["chest"].push_back(e.position.x);
    } else if (e.kind == "barrel" && !Flying(e)) {
      if (auto t = BarrelType(e)) at["barrel_" + std::to_string(*t)].push_back(e.position.x);
    }
  }
  std::map<std::string, int> sizes;
  for (auto& [name, xs] : at) {
    // The window below moves its left end j only forward, which needs ascending positions. For 0,
    // 30, 60 and 100 it holds 1, 2, 3 and then 2 objects, so the size is 3; two objects exactly
    // kReach apart still count together.
    std::sort(xs.begin(), xs.end());
    int most = 0;
    for (size_t i = 0, j = 0; i < xs.size(); ++i) {
      while (xs[i] - xs[j] > kReach) ++j;
      most = std::max(most, static_cast<int>(i - j + 1));
    }
    sizes[name] = most;
  }
  return sizes;
}

void RegisterObstaclePrefabs() {
  // ObstaclePoolSizes compares the same kind names, so a kind renamed here must be renamed there
  // too.
  StagePrefabs::Register("obstacles", PlaceGroup);
  StagePrefabs::Register("chest", PlaceChest);
  StagePrefabs::Register("barrel", PlaceBarrel);
  StagePrefabs::Register("mine", PlaceMine);
  StageParts::Set(StageParts::Slot::Pools, "obstacles", BuildPools);
}

}  // namespace scenes
