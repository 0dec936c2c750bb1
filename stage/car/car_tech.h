#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::render {
class ParticleSystem;
}

/// Base of the car add-ons: told the car's eight upgrade levels at set-up (and
/// by the garage picture); the base does nothing with them.
class CarTech : public engine::Component {
 public:
  virtual void Init(int armorUpgradeLevel = -1, int wheelUpgradeLevel = -1, int turboUpgradeLevel = -1,
                    int gunUpgradeLevel = -1, int engineUpgradeLevel = -1, int fuelUpgradeLevel = -1,
                    int weightUpgradeLevel = -1, int transmissionUpgradeLevel = -1);
};

/// The tractor's wheat cloud: thrown up by the rear wheel while it spins in a wheat field.
class CarTech_Tractor : public CarTech {
 public:
  engine::Ref<engine::render::ParticleSystem> PS_Klas;
  /// The particles' emission (our particle systems carry their own rates).
  engine::Ref<engine::render::ParticleSystem> emission;
  /// On a stage car (not a garage picture).
  bool inGame = false;
  bool isInKlas = false;
  float psRateOverTime = 0;

  void Awake() override;
  void Update() override;
  void Init(int, int, int, int, int, int, int, int) override {}
  void EnteredOrLeftKlasTrigger(bool entered) { isInKlas = entered; }
};

/// Mud thrown up while the car drives through mud; wheel dust is off meanwhile.
class CarTech_MudParticles : public CarTech {
 public:
  bool inMud = false;
  engine::Ref<engine::render::ParticleSystem> mudParticles;
  engine::Ref<engine::render::ParticleSystem> emission;
  float psrateOverDistance = 0;

  void Awake() override;
  void Update() override;
  void EnteredOrLeftMud(bool entered) { inMud = entered; }
};
