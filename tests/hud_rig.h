#pragma once

// A stage with its HUD and no bot at the wheel, for the HUD's tests: the
// language is chosen before the stage's first frame sets the HUD up.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/audio/sound_manager.h"
#include "core/text/text_manager.h"
#include "core/ui/hardware_controller.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/tween/tweens.h"
#include "stage/hud/level_ui_controller.h"
#include "tests/stage_rig.h"

namespace stagetest {

class HudRig : public StageRig {
 public:
  /// `language` is TextManager's index (0 English, 1 German, 6 Russian).
  explicit HudRig(const std::string& scene, bool fullUpgrades = false, bool pictures = false, int language = 0)
      : StageRig(scene, fullUpgrades, pictures, false) {
    TextManager::languageIdx = language;
    TextManager::ChangeLanguage(language);
    SoundManager::musicVolume = SoundManager::soundVolume = 1;
  }
  ~HudRig() {
    engine::time().timeScale = 1;
    engine::tween::KillAll();
    LevelUIController::survivorsWindowOpen = nullptr;
    TextManager::languageIdx = 0;
  }

  /// Runs the stage's first frame: the run and its HUD are set up.
  LevelUIController& Start() {
    world.RunFrames(1);
    return hud();
  }
  LevelUIController& hud() const { return *LevelUIController::I; }
  void Seconds(float s) { world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }

  /// A picture of the next frame; HILLHORDE_KEEP_SHOTS=DIR keeps a copy.
  std::filesystem::path Shot(const std::string& name) {
    auto path = world.dataDir() / (name + ".png");
    engine::render::RenderSystem::Get().RequestScreenshot(path.string());
    world.RunFrames(1);
    if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
      std::filesystem::copy_file(path, std::filesystem::path(keep) / path.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return path;
  }
};

}  // namespace stagetest
