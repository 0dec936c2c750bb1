#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class InputAction;
namespace render {
class ParticleSystem;
}
}  // namespace engine

class CameraFollow;
class LevelMusicController;
class CarController;
class IParallax;

/// The controller of a stage scene: builds the run (counters, car, camera,
/// backdrops), is the meeting point of the stage's actors during the run and
/// ends a lost run. The run's state lives in statics that outlive the scene;
/// Init zeroes the per-run counters at the next stage start.
class LevelController : public engine::Component {
 public:
  /// The controller of the loaded stage (the first one while it lives).
  static inline engine::Ref<LevelController> I;
  /// A registered backdrop; `owner` is its component (empty when it is none), so
  /// a band destroyed before the set-up is skipped rather than called.
  struct ParallaxEntry {
    IParallax* band = nullptr;
    engine::Ref<engine::Component> owner;
    bool isComponent = false;
  };
  /// Scrolling backdrops, registered when they are created.
  static inline std::vector<ParallaxEntry> parallaxes;
  /// Distance of the run along x, world units; set when the run ends.
  static inline float distance = 0;
  static inline float bestDistance = 0;
  static inline float bestChestsHit = 0;
  static inline int chestsHit = 0;
  static inline int zombiesHit = 0;
  static inline int mostZombiesHit = 0;
  static inline int zombieCoins = 0;
  /// The run is over (lost, or past the finish line); actors and the car stop reacting.
  static inline bool gameLost = false;
  /// Mass factor of obstacles and zombies for this car (written by the car's set-up).
  static inline float obstacleWeightsCoef = 1;
  static inline int carIndex = 0;
  static inline int totalCoins = 0;
  /// Kinds of zombie counted per run (small, big, large, boss).
  static constexpr int kZombieKinds = 4;

  engine::Ref<CameraFollow> camerafollow;
  engine::Ref<LevelMusicController> levelMusicController;
  engine::Ref<CarController> carController;
  /// Every distance of the run is an x difference to the start.
  engine::Ref<engine::GameObject> startPosition;
  engine::Ref<engine::GameObject> finishPosition;
  std::vector<engine::Ref<engine::render::ParticleSystem>> snowParticleSystems;
  engine::Ref<engine::GameObject> halloweenDecors;
  engine::InputAction* backButtonActionReference = nullptr;
  engine::InputAction* pauseButtonActionReference = nullptr;
  bool showingLowFuel = false;
  /// This run's distance went to the Drive quests.
  bool driveReported = false;
  bool hasCollectedAllChestsLevel = false;
  bool needToAddSantaZombieSkinInList = false;
  bool needToAddSanta2ZombieSkinInList = false;
  bool needToAddHalloweenZombieSkinInList = false;
  std::string numberOfAttemptsKEY = "sectionFinishedEvent_NOA";
  float snowSpeed = 0;
  /// The run clock, whole seconds of game time from the first press.
  float time = 0;
  std::vector<int> zombiesHitCounter;

  void Awake() override;
  void Start() override;

  void Init();
  /// Hears what the run's car reports (its run start, loss, low fuel, shots, snow
  /// and camera requests) for as long as this controller lives.
  void HearCar(CarController& car);
  void StartTimer();
  /// Counts a hit of zombie kind `type` (0 small to 3 boss); the zombie actors'
  /// ZombieHit overloads call it. Returns whether the hit counts as a big
  /// zombie for the quests: for the legacy family (`legacyFamily`) big, large
  /// and boss kinds do, for the current one only big ones. A hit before Init is ignored.
  bool CountZombieHit(int type, bool legacyFamily);
  void ChestHit();
  void GameLost();
  /// The whole metres the run covered: to the finish line when won, else to the car.
  int GameEnded(bool won);
  /// The car's fuel is low: the stage's out-of-fuel sound may play from now on.
  void ShowLowFuelLight();
  void SetSnowSimulationSpeed(float sp);
  static void RegisterParallax(IParallax* parallax);
  static void LeftLevel();
  void UpdateHalloweenDecors();
  void PrintResult() const;

 private:
  engine::Routine RunClock();
};
