#include "stage/run/level_controller.h"

#include <fmt/format.h>

#include <cmath>

#include "core/audio/level_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "core/ui/sprite_helpers.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "services/services.h"
#include "stage/car/car_controller.h"
#include "stage/car/car_loader.h"
#include "stage/run/camera_follow.h"
#include "stage/run/game_controller.h"
#include "stage/run/i_parallax.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(
    LevelController::I, LevelController::parallaxes, LevelController::distance, LevelController::bestDistance,
    LevelController::bestChestsHit, LevelController::chestsHit, LevelController::zombiesHit,
    LevelController::mostZombiesHit, LevelController::zombieCoins, LevelController::gameLost,
    LevelController::obstacleWeightsCoef, LevelController::carIndex, LevelController::totalCoins);

void LevelController::Awake() {
  if (!I) I = this;
  // Backdrops below the stage layer stretch to the stage's camera through this.
  AutoStretchSprite::stageCamera = [] {
    LevelController* level = I.get();
    return level && level->camerafollow ? level->camerafollow->gameCamera.get() : nullptr;
  };
}

void LevelController::Start() { Init(); }

void LevelController::Init() {
  // The run's quest progress restarts here once QuestManager arrives with the progression subsystem.
  engine::Physics2D::IgnoreLayerCollision(Layers::CAR, Layers::ZOMBIE, false);
  chestsHit = 0;
  zombiesHit = 0;
  distance = 0;
  zombieCoins = 0;
  // The festive zombie skins need the stage's skin lists (LevelData, with the stage data and triggers).
  needToAddSantaZombieSkinInList = false;
  needToAddSanta2ZombieSkinInList = false;
  needToAddHalloweenZombieSkinInList = false;
  zombiesHitCounter.assign(kZombieKinds, 0);
  if (CarLoader* loader = CarLoader::Instance.get()) {
    if (engine::GameObject* car = loader->GetCar()) carController = car->GetComponent<CarController>();
  }
  if (!carController) carController = CarController::I;
  GameController::justShowMap = false;
  if (carController) {
    carController->SetCar();
    // The wheel dust takes the stage's ground colours from LevelData once stage data arrives.
    StartRoutine(carController->AlignOnGround());
  }
  UpdateHalloweenDecors();
  if (camerafollow) camerafollow->Init();
  for (ParallaxEntry& entry : parallaxes) {
    if (entry.band && (!entry.isComponent || entry.owner)) entry.band->Init();
  }
  // The HUD, the stage texts and the back and pause keys start here once they arrive.
  if (levelMusicController) levelMusicController->Init();
  // The board lives below the stage, so the stage tells it when its fuel warning shows.
  LevelMusicController::outOfFuelWarningShown = [] {
    LevelController* level = LevelController::I.get();
    return level && !LevelController::gameLost && level->showingLowFuel;
  };
  gameLost = false;
  // Snow shows by LevelData::enableSnow; until stage data arrives a stage has none.
  for (auto& snow : snowParticleSystems) {
    if (snow) snow->gameObject().SetActive(false);
  }
  // hasCollectedAllChestsLevel comes from ChestsManager (progression subsystem).
  hasCollectedAllChestsLevel = false;
}

void LevelController::StartTimer() { StartRoutine(RunClock()); }

engine::Routine LevelController::RunClock() {
  time = 0;
  while (!gameLost) {
    co_await engine::Seconds{1};
    time += 1;
  }
}

void LevelController::CountZombieHit(int type, bool legacyFamily) {
  if (zombiesHitCounter.empty()) return;
  if (type >= 0 && type < static_cast<int>(zombiesHitCounter.size())) ++zombiesHitCounter[static_cast<size_t>(type)];
  ++zombiesHit;
  bool big = legacyFamily ? (type >= 1 && type <= 3) : type == 1;
  // Zombies_all (and Zombies_big when `big`) advance once QuestManager arrives with the progression subsystem.
  (void)big;
}

void LevelController::ChestHit() {
  ++chestsHit;
  // The HUD's chest counter and QuestManager::CheckForAllChestsQuest join with their subsystems.
}

void LevelController::GameEnded(bool won) {
  float endX = 0;
  if (won && finishPosition) {
    endX = finishPosition->transform().position().x;
  } else if (carController) {
    endX = carController->transform().position().x;
  }
  float startX = startPosition ? startPosition->transform().position().x : 0.f;
  int progress = static_cast<int>(std::fabs(endX - startX));
  // The Drive quest hears `progress` once QuestManager arrives with the progression subsystem.
  (void)progress;
}

void LevelController::GameLost() {
  GameEnded(false);
  if (gameLost) return;
  gameLost = true;
  if (carController) {
    carController->StopCar();
    float startX = startPosition ? startPosition->transform().position().x : 0.f;
    distance = std::fabs(carController->transform().position().x - startX);
  }
  // Outside the tutorial the result event and best values are sent here (run result, still to come).
  if (GameDataManager::I) carIndex = GameDataManager::I->CarID();
  engine::LogInfo(fmt::format("[LevelController] Run lost after {:.1f} m", distance));
  // The lost-run result screen and the attempts counter come with the run result and the HUD.
}

void LevelController::ShowLowFuelLight() {
  showingLowFuel = true;
  // Forwarded to LevelUIController::ShowLowFuelLight once the stage HUD arrives.
}

// These forward to the stage HUD (LevelUIController) once it arrives.
void LevelController::ShowLowTurboLight() {}
void LevelController::ShowNoFuelText() {}
void LevelController::ShowNoTurboText() {}
void LevelController::ShowTooSlowText() {}
void LevelController::HideTooSlowText() {}
void LevelController::UpdateBulletCounter(int) {}

void LevelController::SetSnowSimulationSpeed(float sp) {
  if (sp == snowSpeed) return;
  snowSpeed = sp;
  // Only the snow tweens target this controller.
  engine::tween::Kill(*this);
  for (auto& snow : snowParticleSystems) {
    if (!snow) continue;
    float target = sp == 1 ? sp : sp + static_cast<float>(engine::Random::Global().Range(-3, 3));
    engine::Ref<engine::render::ParticleSystem> ps = snow;
    // Our particle systems have no velocity over lifetime, so the leftward drift under turbo is
    // left to the simulation speed alone.
    engine::tween::Float(snow->simulationSpeed, target, 0.55f, [ps](float v) {
      if (ps) ps->simulationSpeed = v;
    }).SetTarget(*this);
  }
}

void LevelController::RegisterParallax(IParallax* parallax) {
  ParallaxEntry entry;
  entry.band = parallax;
  if (auto* component = dynamic_cast<engine::Component*>(parallax)) {
    entry.owner = component;
    entry.isComponent = true;
  }
  parallaxes.push_back(entry);
}

void LevelController::LeftLevel() { parallaxes = {}; }

void LevelController::UpdateHalloweenDecors() {
  if (!halloweenDecors) return;
  halloweenDecors->SetActive(services::Services::remoteConfig().GetBool("halloweenEnabled", false));
}

void LevelController::PrintResult() const {
  for (size_t kind = 0; kind < zombiesHitCounter.size(); ++kind)
    engine::LogInfo(fmt::format("{}: {}", kind, zombiesHitCounter[kind]));
}
