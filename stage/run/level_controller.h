#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "stage/run/level_data.h"
#include "stage/run/result_screen_data.h"
#include "stage/run/zombie_kinds.h"

namespace engine {
class GameObject;
class GameObjectPool;
class InputAction;
namespace render {
class ParticleSystem;
}
namespace ui {
class Button;
}
}  // namespace engine

class CameraFollow;
class LevelMusicController;
class LevelTextController;
class LevelUIController;
class CarController;
class IParallax;

/// The controller of a stage scene: builds the run (counters, car, camera,
/// backdrops), is the meeting point of the stage's actors during the run, ends
/// a lost or a won run with its result, best values, unlocks and analytics. The
/// run's state lives in statics that outlive the scene; Init zeroes the per-run
/// counters at the next stage start.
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
  engine::Ref<LevelUIController> levelUIController;
  engine::Ref<LevelMusicController> levelMusicController;
  engine::Ref<LevelTextController> levelTextController;
  engine::Ref<CarController> carController;
  /// Flames and blood that zombie bones show while they burn or bleed.
  engine::Ref<engine::GameObjectPool> firePool;
  engine::Ref<engine::GameObjectPool> bloodPool;
  /// Every distance of the run is an x difference to the start.
  engine::Ref<engine::GameObject> startPosition;
  engine::Ref<engine::GameObject> finishPosition;
  /// The stage's zombie skins, wheel-dust colour and snow switch.
  LevelData levelData;
  std::vector<engine::Ref<engine::render::ParticleSystem>> snowParticleSystems;
  engine::Ref<engine::GameObject> halloweenDecors;
  /// The back and pause keys' actions (Escape is bound to both; a press of it counts as back).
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

  /// A lost run's result and a finished section's, for the stage's result screen.
  engine::Event<const ResultScreenData&> gameLostResult;
  engine::Event<const ResultScreenData&> sectionFinishedResult;

  void Awake() override;
  void Start() override;

  void Init();
  /// Hears what the run's car reports (its run start, loss, low fuel, shots, snow
  /// and camera requests) for as long as this controller lives; once per car.
  void HearCar(CarController& car);
  void StartTimer();
  /// Counts a hit of zombie kind `type` (0 small to 3 boss); the zombie actors'
  /// ZombieHit overloads call it. Returns whether the hit counts as a big
  /// zombie for the quests: for the legacy family (`legacyFamily`) big, large
  /// and boss kinds do, for the current one only big ones. A hit before Init is ignored.
  bool CountZombieHit(int type, bool legacyFamily);
  /// A hit of an older-family zombie; `wasFalling` is not used.
  void ZombieHit(ZombieKinds::ZombieType type, bool wasFalling = false);
  /// A hit of a current zombie.
  void ZombieHit(ZombieType type, bool wasFalling = false);
  void ChestHit();
  void GameLost();
  /// The whole metres the run covered: to the finish line when won, else to the car.
  int GameEnded(bool won);
  /// The car's fuel is low: the stage's out-of-fuel sound may play from now on, and the HUD's light comes on.
  void ShowLowFuelLight();
  void SetSnowSimulationSpeed(float sp);
  static void RegisterParallax(IParallax* parallax);
  static void LeftLevel();
  void UpdateHalloweenDecors();
  void PrintResult() const;

  // ---- the back and pause keys (level_keys.cpp) ----
  /// The first rule that matches: the result screen's garage button, closing
  /// the turbo window, continuing from the pause menu, closing the chest
  /// window; nothing from a gamepad; otherwise the pause menu opens.
  void OnBackButtonClicked();
  /// Continues from the pause menu, or opens it unless the turbo window, the
  /// chest window or the result screen is open.
  void OnPauseButtonClicked();
  /// Clicks a button as a pointer at its place would: only when a ray cast
  /// there reaches it and it is interactable.
  void ClickButton(engine::ui::Button& button);

  // ---- the end of a run ----
  /// At the finish line: the car and the distance of the won run (start to finish line).
  void SectionFinished_SaveAllData();
  /// Closes a won run: result, best values, events, unlocks.
  void SectionFinished();
  ResultScreenData GetResultData();
  /// Remembers the stage's best values from before the run and stores the run's where better.
  void SetBestResultData();
  void SetResultEvent(float runDistance);
  void SetMilestoneResultEvent();
  void SetSectionFinishedEvent();
  void SetTutorialEvent();
  void SendAttributionLevelCompletedEvent();
  void SendAttributionTutorialEvent();
  int GetNumberOfLevelAttempts() const;
  void IncrementNumberOfLevelAttempts();
  void ClearNumberOfLevelAttempts();
  /// The remote factor on old levels' distance and kill coins; 0.5 (logged) unless a number from 0 to 1.
  static float OldLevelRewardsCoefficient();

 private:
  void HearKeys();
  engine::Routine RunClock();
  /// How far the car got past the start, never below 0.
  float DistanceFromStart() const;
  void SetFestiveFlags();
  void UnlockNextStage(int level, int section);

  engine::Ref<CarController> heardCar_;
  bool keysHeard_ = false;
};
