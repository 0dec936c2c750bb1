#pragma once

// A stage scene built from its file, with a stored record and the autoplay bot
// at the wheel, for the whole-stage tests.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/data/game_data_manager.h"
#include "core/save/testing/started_save.h"
#include "core/ui/layers.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/stage_scenes.h"
#include "services/services.h"
#include "stage/car/car_controller.h"
#include "stage/run/finish.h"
#include "stage/run/game_controller.h"
#include "stage/run/level_controller.h"
#include "stage/run/stage_name.h"

namespace stagetest {

class StageRig {
 public:
  enum class Outcome { Finished, Lost, Running };
  using Levels = std::array<int, GameDataManager::kUpgradeCount>;

  /// Builds `scene` for the car of its level (its first frame is still to come);
  /// `pictures` paints it as a player sees it.
  StageRig(const std::string& scene, bool fullUpgrades, bool pictures = false, bool autoplay = true)
      : StageRig(scene, fullUpgrades ? std::nullopt : std::optional<Levels>(Levels{}), pictures, autoplay) {}
  /// The same with the car's upgrade levels given kind by kind (none: every kind at its top).
  StageRig(const std::string& scene, std::optional<Levels> upgrades, bool pictures = false, bool autoplay = true) {
    services::Services::Reset();
    engine::render::RenderSystem::Get().UseHeadless(1280, 720);
    Layers::RegisterNames();
    save_testing::StartSaveManager(world);
    record = &world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
    record->LoadGameData();
    std::optional<StageId> stage = StageName::Parse(scene);
    GameDataManager::ShowTutorial = !stage;
    if (stage) {
      record->LevelID(stage->level);
      record->SectionID(stage->section);
      record->CarID(stage->level - 1);
    }
    auto& levels = record->upgradeLevels[static_cast<size_t>(record->CarID())];
    const Levels& set = upgrades ? *upgrades : record->maxUpdateLevels;
    for (size_t u = 0; u < levels.size() && u < set.size(); ++u) levels[u] = set[u];
    scenes::SetStagePictures(pictures);
    scenes::SetAutoplay(autoplay);
    scenes::RegisterStageScenes(world.scenes());
    GameController::justShowMap = false;
    LevelController::gameLost = false;
    world.LoadScene(scene);
  }
  ~StageRig() {
    scenes::SetStagePictures(true);
    scenes::SetAutoplay(false);
    GameDataManager::ShowTutorial = true;
  }
  StageRig(const StageRig&) = delete;
  StageRig& operator=(const StageRig&) = delete;

  Finish* finish() const { return world.scene().FindObjectOfType<Finish>(); }
  CarController* car() const { return CarController::I.get(); }

  Outcome outcome() const {
    if (GameController::justShowMap) return Outcome::Finished;
    return LevelController::gameLost && !(finish() && finish()->isFinished) ? Outcome::Lost : Outcome::Running;
  }
  /// Runs until the run is over or `seconds` of game time have passed.
  Outcome Drive(float seconds) {
    world.RunUntil([this] { return outcome() != Outcome::Running; }, static_cast<int>(seconds * 60));
    return outcome();
  }

  /// A picture of the next frame (a painted rig's); HILLHORDE_KEEP_SHOTS=DIR keeps a copy.
  std::filesystem::path Shot(const std::string& name) {
    auto path = world.dataDir() / name;
    engine::render::RenderSystem::Get().RequestScreenshot(path.string());
    world.RunFrames(1);
    if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS"); keep && std::filesystem::exists(path))
      std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    return path;
  }

  mutable engine::testing::HeadlessWorld world;
  GameDataManager* record = nullptr;
};

}  // namespace stagetest
