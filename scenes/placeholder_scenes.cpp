/*
 * Puts up a canvas with a backdrop and the menu's name on a panel, and leaves the music to a small
 * component that calls the sound board's controller at start.
 */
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

// Starts the menu's music on its first frame, as the real menu's start-up will.
class StartMusic : public engine::Component {
 public:
  engine::Ref<MenuMusicController> menu;
  void Start() override {
    if (menu) menu->InitMusic();
  }
};

// The 920 wide label leaves 40 of the 1000 wide panel free on each side.
void NameScreen(engine::Scene& scene, const std::string& title, art::BackdropTime time) {
  auto& canvas = MakeCanvas(scene);
  Picture(FullScreen("Background", canvas), "").sprite = art::LoadingBackdrop(time);
  auto& panelRt = Box("Panel", canvas, {0, 60}, {1000, 300});
  Picture(panelRt, "panel").type = engine::ui::ImageType::Sliced;
  Label(Box("Name", panelRt, {0, 0}, {920, 220}), title, 110, pal::navyDeep).bold = true;
}

}  // namespace

void BuildMenuPlaceholder(engine::Scene& scene) {
  auto& board = AddMenuSoundBoard(scene);
  // The board is made first because StartMusic needs its controller.
  scene.CreateGameObject("StartMusic").AddComponent<StartMusic>().menu = board;
  NameScreen(scene, "menu", art::BackdropTime::Dusk);
}

}  // namespace scenes
