// Every screen is heard: what a listener hears frame by frame (playing
// sources and one-shots above volume 0) from the boot through the splash and
// the garage into a stage driven by the bot, and the jukebox stepping on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "art/sounds/sound_bank.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/input/synthetic_input.h"
#include "scenes/lvl_test_scene.h"
#include "store/offers/welcome_offer_controller.h"
#include "tests/menu_world.h"
#include "tests/pointer_click.h"
#include "tests/stage_rig.h"

namespace {

using menu_testing::MenuWorld;
using Heard = std::map<std::string, std::set<std::string>>;

// Runs frames and notes, scene by scene, every clip heard on the way.
bool ListenUntil(MenuWorld& menu, Heard& heard, const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    menu.world.RunFrames(1);
    for (const std::string& clip : engine::AudioSystem::Get().Audible()) heard[menu.world.scene().name()].insert(clip);
  }
  return done();
}

void Click(MenuWorld& menu, Heard& heard, engine::ui::RectTransform& target) {
  pointer_click::Click(menu.world, target, [&] {
    int frames = 0;
    ListenUntil(
        menu, heard, [&] { return ++frames > 3; }, 4);
  });
}

bool HeardAny(const std::set<std::string>& heard, std::initializer_list<const char*> clips) {
  for (const char* c : clips) {
    if (heard.count(c)) return true;
  }
  return false;
}

std::string List(const std::set<std::string>& s) {
  std::string out;
  for (const auto& c : s) out += c + " ";
  return out;
}

TEST(SoundScenes, FromTheSplashThroughTheGarageIntoAStageEveryScreenIsHeard) {
  MenuWorld menu(false);
  scenes::SetAutoplay(true);
  menu.WriteTutorialDoneSave();
  Heard heard;
  menu.world.LoadScene("boot");
  auto in = [&](const char* scene) { return [&menu, scene] { return menu.world.scene().name() == scene; }; };
  ASSERT_TRUE(ListenUntil(menu, heard, in("menu"), 900));
  ASSERT_TRUE(ListenUntil(
      menu, heard, [] { return MenuController::I && !MenuController::I->opening().empty(); }, 300));
  int settle = 0;
  ListenUntil(
      menu, heard, [&] { return ++settle > 60; }, 61);
  if (WelcomeOfferController::I && WelcomeOfferController::I->_bigWindowOpened) {
    WelcomeOfferController::I->ToggleBigWindow(false);
  }
  settle = 0;
  ListenUntil(
      menu, heard, [&] { return ++settle > 30; }, 31);
  Click(menu, heard, MenuController::I->playBtn->rectTransform());
  ASSERT_TRUE(ListenUntil(menu, heard, in("lvl_1_1"), 600));
  settle = 0;
  ListenUntil(
      menu, heard, [&] { return ++settle > 60 * 25; }, 60 * 25 + 1);

  EXPECT_TRUE(heard["splash"].count("logo_sting")) << List(heard["splash"]);
  EXPECT_TRUE(heard["menu"].count("music_menu")) << List(heard["menu"]);
  EXPECT_TRUE(heard["menu"].count("click")) << List(heard["menu"]);
  const auto& stage = heard["lvl_1_1"];
  EXPECT_TRUE(stage.count("music_stage")) << List(stage);
  EXPECT_TRUE(stage.count("engine_loop")) << List(stage);
  EXPECT_TRUE(HeardAny(stage, {"zombie_death_1", "zombie_death_2", "zombie_splat"})) << List(stage);
  scenes::SetAutoplay(false);
}

// Stages of two themes with a fully upgraded car: its music, its engine and
// the gun's shots, and zombies dying under the wheels or the bullets.
TEST(SoundScenes, StagesPlayTheirMusicEngineAndShots) {
  for (const char* scene : {"lvl_2_2", "lvl_14_2"}) {
    SoundManager::musicVolume = SoundManager::soundVolume = 1;
    stagetest::StageRig rig(scene, true, true);  // painted: the gun is part of the car's pictures
    std::set<std::string> heard;
    for (int i = 0; i < 60 * 20 && rig.outcome() == stagetest::StageRig::Outcome::Running; ++i) {
      rig.world.RunFrames(1);
      for (const std::string& clip : engine::AudioSystem::Get().Audible()) heard.insert(clip);
    }
    EXPECT_TRUE(heard.count("music_stage")) << scene << ": " << List(heard);
    EXPECT_TRUE(heard.count("engine_loop")) << scene << ": " << List(heard);
    EXPECT_TRUE(HeardAny(heard, {"shot_1", "shot_2"})) << scene << ": " << List(heard);
    EXPECT_TRUE(HeardAny(heard, {"zombie_death_1", "zombie_death_2", "zombie_splat"})) << scene << ": " << List(heard);
  }
}

// The jukebox plays its first clip at once and the next after a right arrow.
TEST(SoundScenes, TheJukeboxPlaysEveryClipItStepsTo) {
  engine::testing::HeadlessWorld world;
  engine::render::RenderSystem::Get().UseHeadless(1280, 720);
  scenes::RegisterAll(world.scenes());
  world.LoadScene("musictest");
  world.RunFrames(5);
  const std::vector<std::string> names = art::sounds::ClipNames();
  ASSERT_GE(names.size(), 2u);
  auto hears = [](const std::string& clip) {
    auto now = engine::AudioSystem::Get().Audible();
    return std::find(now.begin(), now.end(), clip) != now.end();
  };
  EXPECT_TRUE(hears(names[0]));
  engine::SyntheticInput keys(engine::InputSystem::Get());
  long next = world.time().frameCount + 1;
  keys.Key(next, engine::Key::RightArrow, true).Key(next + 1, engine::Key::RightArrow, false);
  world.RunFrames(3);
  EXPECT_TRUE(hears(names[1]));
  EXPECT_FALSE(hears(names[0]));
}

}  // namespace
