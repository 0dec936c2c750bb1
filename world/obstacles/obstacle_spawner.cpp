/*
 * Swaps the placeholders of a stage for pooled objects when the camera trigger or the car reaches
 * a spawner. The trigger leads to GenerateObstacles, which hides each placeholder, finds its pool
 * through PoolOf, takes an instance, sets it up and places it. The pools come from
 * LevelObjectPooler::I, so that must be set before a spawner fires. SingleObstacleSpawner follows
 * the same path for one chest.
 */
#include "world/obstacles/obstacle_spawner.h"

#include <fmt/format.h>

#include "core/ui/layers.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "world/obstacles/chest.h"
#include "world/obstacles/explosion.h"
#include "world/obstacles/object_pooler.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(LevelObjectPooler::I);

namespace {

using Kind = GameDataManager::Obstacle;

const std::regex& Digits() {
  // Built on first use and then shared, as compiling a regex for every name would be costly.
  static const std::regex digits("\\d+");
  return digits;
}

ObjectPooler* At(const std::vector<engine::Ref<ObjectPooler>>& pools, int index) {
  // Callers may pass an index straight from a name or a draw: a plank numbered 0 arrives as -1 and
  // gets null.
  if (index < 0 || index >= static_cast<int>(pools.size())) return nullptr;
  return pools[static_cast<size_t>(index)].get();
}

// The world is flat: barrels and cones need no depth put right as they do in layered scenes.
void Place(engine::GameObject& object, engine::GameObject& placeholder) {
  engine::Transform& t = object.transform();
  // The pose is set before activation, so the object doesn't wake at the spot where its last use
  // left it.
  t.position(placeholder.transform().position());
  t.rotation(placeholder.transform().rotation());
  object.SetActive(true);
}

}  // namespace

bool FiresSpawner(const engine::Collider2D& other) {
  int layer = other.gameObject().layer;
  return layer == Layers::CAMTRIGGER || layer == Layers::CAR;
}

// Takes the first run of digits, so "plank3_12" gives 3. A number too large for int makes stoi
// throw and counts as no number.
std::optional<int> ObstacleSpawner::PlankNumber(const std::string& name) {
  std::smatch match;
  if (!std::regex_search(name, match, Digits())) return std::nullopt;
  try {
    return std::stoi(match.str());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void ObstacleSpawner::OnTriggerEnter2D(engine::Collider2D& other) {
  if (isTriggered || !FiresSpawner(other)) return;
  // Set before generating, so a second collider entering can't spawn the group again.
  isTriggered = true;
  GenerateObstacles();
}

// Rebuilds the list from the spawner's siblings, keeping those that carry an ObstacleId. Without a
// parent the list ends up empty.
void ObstacleSpawner::AddObstacles() {
  obstacles.clear();
  engine::Transform* parent = transform().parent();
  if (!parent) return;
  for (engine::Transform* child : parent->children()) {
    if (auto* id = child->gameObject().GetComponent<ObstacleId>()) obstacles.emplace_back(id);
  }
}

std::optional<int> ObstacleSpawner::CrateIndex() {
  if (!generateByLevel) {
    if (createIdxs.empty()) return std::nullopt;
    // Repeated entries weight the draw: from {2, 2, 5}, design 2 comes up two times in three.
    return createIdxs[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(createIdxs.size())))];
  }
  int index = obstacleSprites ? obstacleSprites->GetCrateIdxByLevelID() : -1;
  if (index < 0) return std::nullopt;
  return index;
}

// Null means the placeholder is to be skipped. crateIdx is written only in the default branch, so
// the caller must give it a value first.
ObjectPooler* ObstacleSpawner::PoolOf(ObstacleId& placeholder, int& crateIdx) {
  LevelObjectPooler* pools = LevelObjectPooler::I.get();
  if (!pools) return nullptr;
  const std::string& name = placeholder.gameObject().name();
  switch (placeholder.obstacle) {
    case Kind::WoodPlank: {
      auto n = PlankNumber(name);
      ObjectPooler* pool = n ? At(pools->woodPlankOPs, *n - 1) : nullptr;
      if (!pool) Log::Warning(fmt::format("Plank placeholder \"{}\" names no plank of the stage; skipped", name));
      return pool;
    }
    case Kind::Barrel: {
      auto* id = placeholder.GetComponent<BarrelID>();
      ObjectPooler* pool = id ? At(pools->barrelOPs, static_cast<int>(id->type)) : nullptr;
      if (!pool) Log::Warning(fmt::format("Barrel placeholder \"{}\" has no known barrel type; skipped", name));
      return pool;
    }
    case Kind::Cone:
      return pools->coneOP.get();
    // Takes crates and every kind without a case of its own.
    default: {
      auto index = CrateIndex();
      ObjectPooler* pool = index ? At(pools->crateOPs, *index) : nullptr;
      if (!pool) Log::Warning(fmt::format("Crate placeholder \"{}\": the stage names no crate design; skipped", name));
      crateIdx = index.value_or(-1);
      return pool;
    }
  }
}

void ObstacleSpawner::GenerateObstacles() {
  engine::Transform* parent = transform().parent();
  // The spawner is itself a child of the parent, hence the + 1: for a count of 4, five children
  // are expected, and any other number rebuilds the list.
  if (parent && static_cast<int>(parent->children().size()) != ObstaclesCount() + 1) AddObstacles();
  for (auto& ref : obstacles) {
    ObstacleId* placeholder = ref.get();
    if (!placeholder) continue;
    // Hidden before the pool is looked up, so a skipped placeholder leaves no picture behind.
    placeholder->gameObject().SetActive(false);
    int crateIdx = -1;
    ObjectPooler* pool = PoolOf(*placeholder, crateIdx);
    engine::GameObject* object = pool ? pool->GetObject() : nullptr;
    // A missing pool or one with nothing left to give costs only this placeholder; the rest still
    // spawn.
    if (!object) continue;
    if (placeholder->obstacle == Kind::Barrel) {
      auto* id = placeholder->GetComponent<BarrelID>();
      if (auto* barrel = object->GetComponent<Barrel>(); barrel && id) {
        // A pooled barrel still carries the settings of its last use, so they are overwritten
        // here, before Place activates it.
        barrel->type = id->type;
        barrel->doSlowMotion = id->doSlowMotion;
        barrel->doCameraShake = id->doCameraShake;
        // The pooler can be used unchecked, since PoolOf gives no pool without it.
        auto& dirty = LevelObjectPooler::I->dirtyBarrelSprites;
        size_t t = static_cast<size_t>(id->type);
        if (GameDataManager::I && GameDataManager::I->LevelID() == 11 && barrel->spriteRenderer && t < dirty.size())
          barrel->spriteRenderer->sprite = dirty[t];
      }
    }
    Place(*object, placeholder->gameObject());
  }
  gameObject().SetActive(false);
}

// Gives placeholders other than planks and barrels the picture of a drawn crate design. When no
// design can be drawn, the present picture stays.
void ObstacleSpawner::SetSprites() {
  for (auto& ref : obstacles) {
    ObstacleId* placeholder = ref.get();
    if (!placeholder || placeholder->obstacle == Kind::WoodPlank || placeholder->obstacle == Kind::Barrel) continue;
    if (!obstacleSprites || !placeholder->obstacleSprite) continue;
    if (auto index = CrateIndex()) placeholder->obstacleSprite->sprite = obstacleSprites->GetCrateSprite(*index);
  }
}

void SingleObstacleSpawner::OnTriggerEnter2D(engine::Collider2D& other) {
  if (isTriggered || !FiresSpawner(other)) return;
  isTriggered = true;
  GenerateObstacles();
}

void SingleObstacleSpawner::GenerateObstacles() {
  // A broken chest's placeholder is destroyed at start: the handle reads empty.
  ObstacleId* placeholder = obstacle.get();
  if (!placeholder || placeholder->gameObject().isDestroying()) return;
  placeholder->gameObject().SetActive(false);
  // The placeholder is already hidden here, so one of another kind, or one without a chest pool,
  // disappears with nothing in its place.
  if (placeholder->obstacle != Kind::Chest || !LevelObjectPooler::I || !LevelObjectPooler::I->chestOP) return;
  engine::GameObject* object = LevelObjectPooler::I->chestOP->GetObject();
  if (!object) return;
  auto* chest = object->GetComponent<Chest>();
  auto* id = placeholder->GetComponent<ChestID>();
  // The ID must be on the chest before Place activates it, so that code run on activation sees the
  // right one.
  if (chest && id) chest->chestID = id->chestID;
  Place(*object, placeholder->gameObject());
}
