#include "scenes/scene_preparations.h"

#include "art/backdrops.h"
#include "art/cars/car_art.h"
#include "art/logo.h"
#include "art/sounds/sound_bank.h"
#include "art/sprites.h"
#include "core/data/game_data_manager.h"
#include "scenes/sound_boards.h"

namespace scenes {
namespace {

using Steps = std::vector<ScenePreparation::Step>;

void Kit() { art::Sprites::atlas(); }

Steps Splash() {
  return {[] { art::Logo(); }, [] { art::sounds::GetClip("logo_sting"); }};
}

Steps Menu() {
  return {PrepareMenuSounds, Kit, [] { art::LoadingBackdrop(art::BackdropTime::Dusk); }};
}

Steps Tutorial() {
  return {PrepareLevelSounds, Kit, [] { art::LoadingBackdrop(art::BackdropTime::Day); }};
}

Steps Stage() {
  return {PrepareLevelSounds, Kit, [] { art::cars::Pictures(GameDataManager::I ? GameDataManager::I->CarID() : 0); }};
}

}  // namespace

Steps PreparationOf(std::string_view scene) {
  if (scene == "splash") return Splash();
  if (scene == "menu") return Menu();
  if (scene == "lvl_tutorial") return Tutorial();
  if (scene.starts_with("lvl_")) return Stage();
  return {};
}

}  // namespace scenes
