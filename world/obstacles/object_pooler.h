#pragma once

#include <vector>

#include "engine/core/game_object_pool.h"
#include "engine/render/sprite.h"

/// One pooled template of a stage (a crate design, a plank, a barrel kind):
/// ready instances handed out and taken back, never made or destroyed in a run
/// once warmed up.
class ObjectPooler : public engine::GameObjectPool {
 public:
  /// An inactive instance for the caller to place and activate; a new one when
  /// all are in use and it may grow; else null.
  engine::GameObject* GetObject() { return Take(); }
};

/// The stage's pools, by obstacle kind.
class LevelObjectPooler : public engine::Component {
 public:
  /// The first live pools of the loaded stage.
  static inline engine::Ref<LevelObjectPooler> I;

  /// By crate design.
  std::vector<engine::Ref<ObjectPooler>> crateOPs;
  /// Plank number n at n − 1.
  std::vector<engine::Ref<ObjectPooler>> woodPlankOPs;
  /// By barrel type.
  std::vector<engine::Ref<ObjectPooler>> barrelOPs;
  std::vector<engine::Ref<ObjectPooler>> brokenBeamOPs;
  engine::Ref<ObjectPooler> coneOP;
  /// The grimy barrels of level 11, by barrel type.
  std::vector<engine::render::SpritePtr> dirtyBarrelSprites;
  engine::Ref<ObjectPooler> chestOP;

  void Awake() override {
    if (!I) I = this;
  }
};
