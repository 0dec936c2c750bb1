#include "scenes/scene_preparations.h"

#include "art/ads/ad_art.h"
#include "art/backdrops.h"
#include "art/boxes/box_art.h"
#include "art/cars/car_art.h"
#include "art/garage/garage_art.h"
#include "art/hud/hud_art.h"
#include "art/logo.h"
#include "art/obstacles/obstacle_art.h"
#include "art/props/beam_art.h"
#include "art/props/prop_art.h"
#include "art/sounds/sound_bank.h"
#include "art/sprites.h"
#include "art/survivors/survivors_art.h"
#include "art/themes/theme_art.h"
#include "core/data/game_data_manager.h"
#include "scenes/menu/quest_views.h"
#include "scenes/sound_boards.h"
#include "scenes/stage_scenes.h"
#include "stage/run/stage_file.h"

namespace scenes {
namespace {

using Steps = std::vector<ScenePreparation::Step>;

// Pictures take a few frames each: painted a share at a time, then made into their textures.
Steps With(Steps steps, Steps more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

Steps Splash() {
  return With(art::KeptPictureSteps(art::LogoPicture()), {[] { art::sounds::GetClip("logo_sting"); }});
}

Steps Menu() {
  // The garage's cards and the selected car's pictures, so the garage opens painted.
  Steps garage = With(art::garage::PreparationSteps(),
                      {[] { art::cars::Pictures(GameDataManager::I ? GameDataManager::I->CarID() : 0); }});
  return With(With(With({PrepareMenuSounds}, art::Sprites::PreparationSteps()), garage),
              With(art::KeptPictureSteps(art::BackdropPicture(art::BackdropTime::Dusk)),
                   {[] { art::boxes::Get("box_shine"); }}));
}

// The pictures of the stage's theme: its bands, scenery and ground.
void ThemeOf(std::string_view scene) {
  if (!StagePictures()) return;
  StageLoad load = StageFile::Load(scene);
  if (!load.file) return;  // the build reports it
  if (auto theme = art::themes::ThemeNamed(load.file->theme)) art::themes::Art(*theme);
}

Steps Stage(std::string_view scene) {
  Steps pictures = With(
      With(With(art::Sprites::PreparationSteps(), art::hud::PreparationSteps()), art::obstacles::PreparationSteps()),
      With(With(art::survivors::PreparationSteps(), art::props::PreparationSteps()), art::beams::PreparationSteps()));
  return With(With({PrepareLevelSounds}, pictures),
              {[] { art::cars::Pictures(GameDataManager::I ? GameDataManager::I->CarID() : 0); },
               // The result screen's quest rows: their panels and the cars' silhouettes; its video mark.
               [] { menu::QuestItemPictures(); }, [] { art::ads::Get("topbar_video"); },
               [name = std::string(scene)] { ThemeOf(name); }});
}

}  // namespace

Steps PreparationOf(std::string_view scene) {
  if (scene == "splash") return Splash();
  if (scene == "menu") return Menu();
  if (scene.starts_with("lvl_")) return Stage(scene);
  return {};
}

}  // namespace scenes
