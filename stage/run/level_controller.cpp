#include "stage/run/level_controller.h"

#include <fmt/format.h>

#include <cmath>

#include "core/audio/level_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "progression/quests/quest_manager.h"
#include "services/services.h"
#include "stage/car/car_controller.h"
#include "stage/car/car_loader.h"
#include "stage/run/camera_follow.h"
#include "stage/run/game_controller.h"
#include "stage/run/i_parallax.h"

void LevelController::Awake() {
  if (!I) I = this;
}

void LevelController::Start() { Init(); }

void LevelController::Init() {
  if (QuestManager::I) QuestManager::I->ResetProgressedQuestsThisRun();
  driveReported = false;
  engine::Physics2D::IgnoreLayerCollision(Layers::CAR, Layers::ZOMBIE, false);
  chestsHit = 0;
  zombiesHit = 0;
  distance = 0;
  zombieCoins = 0;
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
    HearCar(*carController);
    carController->SetCar();
    StartRoutine(carController->AlignOnGround());
  }
  UpdateHalloweenDecors();
  if (camerafollow) camerafollow->Init();
  for (ParallaxEntry& entry : parallaxes) {
    if (entry.band && (!entry.isComponent || entry.owner)) entry.band->Init();
  }
  if (levelMusicController) levelMusicController->Init();
  // The board lives below the stage, so the stage tells it when its fuel warning shows.
  LevelMusicController::outOfFuelWarningShown = [] {
    LevelController* level = LevelController::I.get();
    return level && !LevelController::gameLost && level->showingLowFuel;
  };
  gameLost = false;
  // A stage without stage data has no snow.
  for (auto& snow : snowParticleSystems) {
    if (snow) snow->gameObject().SetActive(false);
  }
  hasCollectedAllChestsLevel = false;
}

void LevelController::HearCar(CarController& car) {
  car.onRunStarted.Subscribe(*this, [this] { StartTimer(); });
  car.onLost.Subscribe(*this, [this] { GameLost(); });
  car.onLowFuel.Subscribe(*this, [this] { ShowLowFuelLight(); });
  car.onAirtime.Subscribe(*this, [] {
    if (QuestManager::I) QuestManager::I->PotentionallyProgressedInQuest(1, {QuestManager::QuestTypes::Airtime});
  });
  car.onSnowSpeed.Subscribe(*this, [this](float sp) { SetSnowSimulationSpeed(sp); });
  car.onShot.Subscribe(*this, [this](int) {
    if (levelMusicController) levelMusicController->PlayShotSound();
  });
  car.onAltitudeChange.Subscribe(*this, [this](float delta) {
    if (camerafollow) camerafollow->AltitudeChangedBy(delta);
  });
  car.onAltitudeReset.Subscribe(*this, [this] {
    if (camerafollow) camerafollow->ResetAltitude();
  });
  car.onCameraRoll.Subscribe(*this, [this](float degrees) {
    if (camerafollow && camerafollow->gameCamera) camerafollow->gameCamera->transform().localRotation(degrees);
  });
}

void LevelController::StartTimer() { StartRoutine(RunClock()); }

engine::Routine LevelController::RunClock() {
  time = 0;
  while (!gameLost) {
    co_await engine::Seconds{1};
    time += 1;
  }
}

bool LevelController::CountZombieHit(int type, bool legacyFamily) {
  if (zombiesHitCounter.empty()) return false;
  if (type >= 0 && type < static_cast<int>(zombiesHitCounter.size())) ++zombiesHitCounter[static_cast<size_t>(type)];
  ++zombiesHit;
  bool big = legacyFamily ? (type >= 1 && type <= 3) : type == 1;
  if (QuestManager* quests = QuestManager::I.get()) {
    quests->PotentionallyProgressedInQuest(1, {QuestManager::QuestTypes::Zombies_all});
    if (big) quests->PotentionallyProgressedInQuest(1, {QuestManager::QuestTypes::Zombies_big});
  }
  return big;
}

void LevelController::ChestHit() {
  ++chestsHit;
  if (QuestManager::I) QuestManager::I->CheckForAllChestsQuest();
}

int LevelController::GameEnded(bool won) {
  float endX = 0;
  if (won && finishPosition) {
    endX = finishPosition->transform().position().x;
  } else if (carController) {
    endX = carController->transform().position().x;
  }
  float startX = startPosition ? startPosition->transform().position().x : 0.f;
  int progress = static_cast<int>(std::fabs(endX - startX));
  // Both ends of a run may come here again after it is over; the distance counts once a run.
  if (!driveReported && QuestManager::I) {
    driveReported = true;
    QuestManager::I->PotentionallyProgressedInQuest(progress, {QuestManager::QuestTypes::Drive});
  }
  return progress;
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
  if (GameDataManager::I) carIndex = GameDataManager::I->CarID();
  engine::LogInfo(fmt::format("[LevelController] Run lost after {:.1f} m", distance));
}

void LevelController::ShowLowFuelLight() { showingLowFuel = true; }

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
