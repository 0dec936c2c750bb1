#include "scenes/placeholder_scenes.h"

#include <string>

#include "art/backdrops.h"
#include "art/palette.h"
#include "engine/core/game_object.h"
#include "scenes/sound_boards.h"
#include "scenes/ui_build.h"

namespace scenes {
namespace {

namespace pal = art::palette;
using namespace ui_build;

// Starts the scene's music on its first frame, as the real scene's start-up will.
class StartMusic : public engine::Component {
 public:
  engine::Ref<LevelMusicController> level;
  void Start() override {
    if (level) level->Init();
  }
};

void NameScreen(engine::Scene& scene, const std::string& title, art::BackdropTime time) {
  auto& canvas = MakeCanvas(scene);
  Picture(FullScreen("Background", canvas), "").sprite = art::LoadingBackdrop(time);
  auto& panelRt = Box("Panel", canvas, {0, 60}, {1000, 300});
  Picture(panelRt, "panel").type = engine::ui::ImageType::Sliced;
  Label(Box("Name", panelRt, {0, 0}, {920, 220}), title, 110, pal::navyDeep).bold = true;
}

}  // namespace

void BuildTutorialPlaceholder(engine::Scene& scene) {
  auto& board = AddLevelSoundBoard(scene);
  scene.CreateGameObject("StartMusic").AddComponent<StartMusic>().level = board;
  NameScreen(scene, "lvl_tutorial", art::BackdropTime::Day);
}

}  // namespace scenes
