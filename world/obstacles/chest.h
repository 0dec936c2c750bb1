#pragma once

#include <string>

#include "engine/core/event.h"
#include "world/obstacles/obstacle.h"

namespace engine::render {
class ParticleSystem;
}

/// The stored flag of a chest of the stage being played.
std::string ChestKeyOfCurrentStage(int chestID);

/// A chest placeholder: a chest broken in an earlier run never comes back.
class ChestID : public engine::Component {
 public:
  int chestID = 1;

  void Start() override;
  bool ChestDestroyed() const;
};

/// A sparkling chest: breaks once per stage and chest id over the whole game,
/// pays the run's chest coins, and the first one of the player's life opens
/// the chest window.
class Chest : public Obstacle {
 public:
  /// Raised when the first chest of the player's life breaks; the stage HUD opens its chest window on it.
  static inline engine::Event<> OpenChestWindow;

  int chestID = 1;
  engine::Ref<engine::render::ParticleSystem> particles;
  engine::Ref<engine::render::ParticleSystem> coinParticles;
  engine::Ref<engine::render::ParticleSystem> coinParticlesChild;

  Chest() { type = GameDataManager::Obstacle::Chest; }
  void OnEnable() override;
  void Destroy() override;
  bool ChestDestroyed() const;
  void ChestDestroyed(bool destroyed);
};
