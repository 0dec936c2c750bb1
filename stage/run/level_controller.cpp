/*
 * Runs one stage attempt, from set-up to result. Init zeroes the run's counters, finds the car and
 * subscribes to its events, then initialises the camera, the backdrop bands, the screen, the music
 * and the snow. During the run the car's events drive the clock, the camera, the low fuel light
 * and the snow, while zombie and chest hits feed the counters and the quests. GameLost closes the
 * run: it stops the car, fixes the distance and sends out the result. Much of the state is static,
 * so Init must reset it before a new run starts.
 */
#include "stage/run/level_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/audio/level_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/startup/benchmarker.h"
#include "core/ui/layers.h"
#include "core/ui/sprite_helpers.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "progression/chests/chests_manager.h"
#include "progression/quests/quest_manager.h"
#include "services/services.h"
#include "stage/car/car_controller.h"
#include "stage/car/car_loader.h"
#include "stage/hud/level_text_controller.h"
#include "stage/hud/level_ui_controller.h"
#include "stage/run/camera_follow.h"
#include "stage/run/game_controller.h"
#include "stage/run/i_parallax.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(
    LevelController::I, LevelController::parallaxes, LevelController::distance, LevelController::bestDistance,
    LevelController::bestChestsHit, LevelController::chestsHit, LevelController::zombiesHit,
    LevelController::mostZombiesHit, LevelController::zombieCoins, LevelController::gameLost,
    LevelController::obstacleWeightsCoef, LevelController::carIndex, LevelController::totalCoins);

void LevelController::Awake() {
  // An instance that is already registered is not replaced, yet a second controller would still
  // run its own Start and Init.
  if (!I) I = this;
}

void LevelController::Start() { Init(); }

void LevelController::Init() {
  if (QuestManager::I) QuestManager::I->ResetProgressedQuestsThisRun();
  driveReported = false;
  engine::Physics2D::IgnoreLayerCollision(Layers::CAR, Layers::ZOMBIE, false);
  engine::Physics2D::IgnoreLayerCollision(Layers::CAR, Layers::ZOMBIEATTACK, false);
  chestsHit = 0;
  zombiesHit = 0;
  distance = 0;
  zombieCoins = 0;
  SetFestiveFlags();
  // Gives the counter one zero per kind. Until this has run the counter can be empty, and
  // CountZombieHit then ignores hits.
  zombiesHitCounter.assign(kZombieKinds, 0);
  if (CarLoader* loader = CarLoader::Instance.get()) {
    if (engine::GameObject* car = loader->GetCar()) carController = car->GetComponent<CarController>();
  }
  // The loader's car comes first; the static instance is used only if that gave no controller.
  if (!carController) carController = CarController::I;
  GameController::justShowMap = false;
  if (carController) {
    // Subscribed before SetCar, so that events the car raises during its own set-up already find
    // their listeners.
    HearCar(*carController);
    carController->SetCar();
    carController->SetWheelParticlesColor(levelData.groundParticlesGradient);
    StartRoutine(carController->AlignOnGround());
  }
  UpdateHalloweenDecors();
  if (camerafollow) {
    camerafollow->Init();
    // Set before the bands are initialised below, so a sprite stretched to the view there can
    // already find the stage's camera.
    AutoStretchSprite::stageCamera = camerafollow->gameCamera;
  }
  for (ParallaxEntry& entry : parallaxes) {
    // A band that is a component is called only while its owner still exists, because the raw band
    // pointer doesn't show that the object has gone. Other bands have no owner to ask.
    if (entry.band && (!entry.isComponent || entry.owner)) entry.band->Init();
  }
  if (levelUIController) levelUIController->Init();
  if (levelMusicController) levelMusicController->Init();
  // The board lives below the stage, so the stage tells it when its fuel warning shows.
  LevelMusicController::outOfFuelWarningShown = [] {
    LevelController* level = LevelController::I.get();
    return level && !LevelController::gameLost && level->showingLowFuel;
  };
  if (levelTextController) levelTextController->Init();
  HearKeys();
  // The flag is static and may still be true from the last run, in which case RunClock would end
  // before its first second.
  gameLost = false;
  for (auto& snow : snowParticleSystems) {
    if (!snow) continue;
    snow->gameObject().SetActive(levelData.enableSnow);
    snow->Play();
  }
  hasCollectedAllChestsLevel = false;
  if (!GameDataManager::ShowTutorial && ChestsManager::I && GameDataManager::I) {
    int level = GameDataManager::I->LevelID(), section = GameDataManager::I->SectionID();
    // The counts are compared for equality, so a section with no chests, 0 of 0, also counts as
    // fully collected. During the tutorial the flag stays false.
    hasCollectedAllChestsLevel = ChestsManager::I->GetSectionCollectedChests(level, section) ==
                                 ChestsManager::I->GetSectionTotalChests(level, section);
  }
  Benchmarker::LevelLoading = false;
}

// A festive skin joins the small zombies' draw only while its remote switch is
// on and the stage doesn't list it already.
void LevelController::SetFestiveFlags() {
  auto& remote = services::Services::remoteConfig();
  bool christmas = remote.GetBool("christmasEnabled", false);
  bool halloween = remote.GetBool("halloweenEnabled", false);
  // The two Christmas skins are checked separately: a stage that lists Santa but not Christmas
  // gets only the second one added.
  needToAddSantaZombieSkinInList = christmas && !levelData.ListsSmallSkin(LevelData::SmallZombieSkin::Santa);
  needToAddSanta2ZombieSkinInList = christmas && !levelData.ListsSmallSkin(LevelData::SmallZombieSkin::Christmas);
  needToAddHalloweenZombieSkinInList = halloween && !levelData.ListsSmallSkin(LevelData::SmallZombieSkin::Halloween);
}

void LevelController::HearCar(CarController& car) {
  // A second Init with the same car must not hear it twice.
  if (heardCar_.get() == &car) return;
  heardCar_ = &car;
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
  // The camera is looked up when the event arrives, not when subscribing, so a stage without a
  // follower simply ignores it.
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
  // The loss is checked only between full seconds: a run lost after 12.4 s still counts its
  // thirteenth second and ends with time at 13.
  while (!gameLost) {
    co_await engine::Seconds{1};
    time += 1;
  }
}

bool LevelController::CountZombieHit(int type, bool legacyFamily) {
  if (zombiesHitCounter.empty()) return false;
  // A type outside the counter's range is left out of the tally by kind, but still adds to the
  // total and to the quest for all zombies.
  if (type >= 0 && type < static_cast<int>(zombiesHitCounter.size())) ++zombiesHitCounter[static_cast<size_t>(type)];
  ++zombiesHit;
  // The two enums number their kinds differently. Type 2 is big when it comes through the
  // ZombieKinds overload and not big through the other; a big zombie advances both quests.
  bool big = legacyFamily ? (type >= 1 && type <= 3) : type == 1;
  if (QuestManager* quests = QuestManager::I.get()) {
    quests->PotentionallyProgressedInQuest(1, {QuestManager::QuestTypes::Zombies_all});
    if (big) quests->PotentionallyProgressedInQuest(1, {QuestManager::QuestTypes::Zombies_big});
  }
  return big;
}

void LevelController::ZombieHit(ZombieKinds::ZombieType type, bool) { CountZombieHit(static_cast<int>(type), true); }

void LevelController::ZombieHit(ZombieType type, bool) { CountZombieHit(static_cast<int>(type), false); }

void LevelController::ChestHit() {
  ++chestsHit;
  if (levelUIController) {
    levelUIController->UpdateChestsCollectedText();
    // The counter's animation is only a picture: the chest counts whatever becomes of it.
    try {
      levelUIController->DoChestsCollectedTextAnimations();
    } catch (const std::exception& e) {
      engine::LogWarning(std::string("[LevelController] Chest animation failed: ") + e.what());
    }
  }
  if (QuestManager::I) QuestManager::I->CheckForAllChestsQuest();
}

// Rolling back behind the start earns nothing, so a distance never counts backwards.
float LevelController::DistanceFromStart() const {
  if (!carController) return 0;
  float startX = startPosition ? startPosition->transform().position().x : 0.f;
  return std::max(0.f, carController->transform().position().x - startX);
}

int LevelController::GameEnded(bool won) {
  float startX = startPosition ? startPosition->transform().position().x : 0.f;
  // Without a finish marker this falls back to the start, so a won run then reports a distance of
  // 0.
  float finishX = finishPosition ? finishPosition->transform().position().x : startX;
  // A win counts the whole track, a loss only the way driven. The cast drops the fraction: from a
  // start at 5, a car lost at 47.8 reports 42.
  int progress = static_cast<int>(won ? std::fabs(finishX - startX) : DistanceFromStart());
  // Both ends of a run may come here again after it is over; the distance counts once a run.
  if (!driveReported && QuestManager::I) {
    driveReported = true;
    QuestManager::I->PotentionallyProgressedInQuest(progress, {QuestManager::QuestTypes::Drive});
  }
  return progress;
}

void LevelController::GameLost() {
  // Called before the gameLost check, so a repeated loss gets this far too; driveReported keeps
  // the quest from counting the distance twice.
  GameEnded(false);
  if (gameLost) return;
  // Set before the car is stopped and the result is sent, so a loss reported again from either of
  // them returns at the check above.
  gameLost = true;
  if (carController) carController->StopCar();
  // Must be set before the result event and the best result are handled, and unlike the quest's
  // progress it keeps its fraction.
  distance = DistanceFromStart();
  if (!GameDataManager::ShowTutorial) {
    SetResultEvent(distance);
    SetBestResultData();
  }
  if (GameDataManager::I) carIndex = GameDataManager::I->CarID();
  ResultScreenData result = GetResultData();
  engine::LogInfo(fmt::format("[LevelController] Run lost after {:.1f} m: {} zombies, {} chests, {} coins", distance,
                              result.zombiesHit, result.chestsHit, result.totalCoins));
  gameLostResult.Invoke(result);
  IncrementNumberOfLevelAttempts();
}

void LevelController::ShowLowFuelLight() {
  // The flag is set even without a screen controller, because the music's fuel check installed in
  // Init reads it.
  showingLowFuel = true;
  if (levelUIController) levelUIController->ShowLowFuelLight();
}

void LevelController::SetSnowSimulationSpeed(float sp) {
  // A repeated value leaves the running tweens alone; otherwise each repeat would restart them and
  // roll new random targets.
  if (sp == snowSpeed) return;
  snowSpeed = sp;
  // Only the snow tweens target this controller.
  engine::tween::Kill(*this);
  for (auto& snow : snowParticleSystems) {
    if (!snow) continue;
    // Speed 1 is the normal state and is reached exactly. At other speeds each system gets its own
    // random offset, so the layers of snow don't move in step.
    float target = sp == 1 ? sp : sp + static_cast<float>(engine::Random::Global().Range(-3, 3));
    // The tween outlives this loop, so it holds its own reference and checks it at each step in
    // case the snow is destroyed within the 0.55 s.
    engine::Ref<engine::render::ParticleSystem> ps = snow;
    // Under turbo the flakes also drift left, the faster the more the car races.
    engine::tween::Float(snow->simulationSpeed, target, 0.55f, [ps, sp](float v) {
      if (!ps) return;
      ps->simulationSpeed = v;
      // The drift follows the tweened value, not the target: at v = 5 it is -9, while a change
      // back to speed 1 sets it to 0 from the first step.
      ps->velocityOverLifetimeX = sp == 1 ? 0.f : v * -1.8f;
    }).SetTarget(*this);
  }
}

void LevelController::RegisterParallax(IParallax* parallax) {
  ParallaxEntry entry;
  entry.band = parallax;
  // The cast finds the component side of the same object. For a band that isn't a component it
  // gives null, and that band must then stay alive for as long as it is in the list.
  if (auto* component = dynamic_cast<engine::Component*>(parallax)) {
    entry.owner = component;
    entry.isComponent = true;
  }
  parallaxes.push_back(entry);
}

// The list is static, so without this the next stage's Init would go through the bands of the old
// one as well.
void LevelController::LeftLevel() { parallaxes = {}; }

void LevelController::UpdateHalloweenDecors() {
  if (!halloweenDecors) return;
  // The decorations are switched both ways, so ones that were left active in the scene are hidden
  // when the remote switch is off or has no value.
  halloweenDecors->SetActive(services::Services::remoteConfig().GetBool("halloweenEnabled", false));
}

void LevelController::PrintResult() const {
  // Prints the index as the kind, which is the numeric type that CountZombieHit was given. Both
  // zombie enums share these slots, so one line may add up hits from two families.
  for (size_t kind = 0; kind < zombiesHitCounter.size(); ++kind)
    engine::LogInfo(fmt::format("{}: {}", kind, zombiesHitCounter[kind]));
}
