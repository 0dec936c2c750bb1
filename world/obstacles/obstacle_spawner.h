#pragma once

#include <memory>
#include <optional>
#include <regex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "world/obstacles/obstacle.h"

class ObjectPooler;

/// A trigger among a group of placeholders: when the car or the camera trigger
/// reaches it, real obstacles from the stage's pools take the placeholders' places.
class ObstacleSpawner : public engine::Component {
 public:
  std::shared_ptr<const LevelObstacleSprites> obstacleSprites;
  std::vector<engine::Ref<ObstacleId>> obstacles;
  /// Crate designs from the stage's list; else from `createIdxs`.
  bool generateByLevel = true;
  std::vector<int> createIdxs;
  bool isTriggered = false;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void GenerateObstacles();
  void AddObstacles();
  void SetSprites();
  int ObstaclesCount() const { return static_cast<int>(obstacles.size()); }

  /// The plank number in a placeholder's name (its first run of digits); none without digits.
  static std::optional<int> PlankNumber(const std::string& name);

 private:
  /// The pool of a placeholder, or null (logged) when it names none.
  ObjectPooler* PoolOf(ObstacleId& placeholder, int& crateIdx);
  std::optional<int> CrateIndex();
};

/// The trigger of one chest placeholder; the placeholder is gone when its chest was broken before.
class SingleObstacleSpawner : public engine::Component {
 public:
  engine::Ref<ObstacleId> obstacle;
  bool isTriggered = false;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void GenerateObstacles();
};

/// Whether a collider that enters a spawner fires it: only the car's and the camera trigger's do.
bool FiresSpawner(const engine::Collider2D& other);
