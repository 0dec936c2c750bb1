#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/run/stage_file.h"

namespace engine {
class GameObject;
class Scene;
namespace render {
class Camera;
}
}  // namespace engine
class CameraFollow;
class LevelController;

/// What a stage's builder has made by the time it adds the stage's entities and
/// parts, for the functions that add them.
struct StageContext {
  engine::Scene& scene;
  const StageFile& file;
  /// "lvl_3_2" or "lvl_tutorial".
  std::string sceneName;
  LevelController& level;
  CameraFollow& follow;
  engine::render::Camera& camera;
  /// The parent of every placed entity.
  engine::GameObject& entities;
  /// False in runs that only drive: nothing needs painting.
  bool withPictures = true;

  /// Height of the road at x.
  float GroundY(float x) const { return curve.HeightAt(x); }
  RoadCurve curve;
};

/// The prefab functions of a stage file's entity kinds. The stage builder calls
/// the registered function for each entity in file order; an entity whose kind
/// has none is skipped, logged once per kind and stage. Each subsystem that
/// fills stages registers the kinds it makes.
class StagePrefabs {
 public:
  using Prefab = std::function<void(StageContext&, const StageEntity&)>;

  /// Registers (or replaces) the prefab of a kind.
  static void Register(std::string kind, Prefab prefab);
  static bool Has(std::string_view kind);
  static std::vector<std::string> Kinds();
  static void Clear();
  /// Places every entity of the context's file; returns how many were placed.
  static int PlaceAll(StageContext& context);
};

/// The parts every stage gets besides its road and entities, at fixed places of
/// the build: the object pools and the rescue manager before the entities are
/// placed (entities take from them), the HUD after them. A part is set under a
/// name, so setting it again replaces it.
class StageParts {
 public:
  enum class Slot { Pools, Rescue, Hud };
  using Part = std::function<void(StageContext&)>;

  static void Set(Slot slot, std::string name, Part part);
  static void Clear();
  static void Run(Slot slot, StageContext& context);
};
