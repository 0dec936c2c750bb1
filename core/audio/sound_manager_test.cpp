/*
 * Drives the global volumes, the shared effect player and both sound boards in a headless world,
 * frame by frame. Helpers build each board with short generated clips, and a test then changes a
 * volume or calls a board, runs enough frames for a fade to end and reads the sources back.
 * Effects are observed through the record of the last one played, which outlives a single test, so
 * counts are compared with an earlier reading and not with zero.
 */
#include "core/audio/sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/audio/level_music_controller.h"
#include "core/audio/menu_music_controller.h"
#include "core/audio/sound_effects.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/save_manager.h"
#include "core/save/testing/started_save.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"

namespace {

using engine::AudioSource;
using engine::testing::HeadlessWorld;

// The signal is a constant 0.3, since only name and length matter here; 0.5 s makes 22050 samples.
engine::AudioClipRef Clip(const char* name, float seconds = 1) {
  return engine::AudioClip::FromFloats(name, std::vector<float>(static_cast<size_t>(44100 * seconds), 0.3f), 44100);
}

// The save manager is started in the world before each test body, as the volumes are kept through
// the preferences bridge.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { save_testing::StartSaveManager(world); }

  // Each source gets a child object of its own under the board and a one-second clip of the same
  // name. The counter, ambience and music pass `loop`, so they cannot simply run out while a test
  // waits for a fade.
  AudioSource& Source(engine::GameObject& parent, const char* name, bool loop = false) {
    auto& s = world.CreateGameObject(name, &parent.transform()).AddComponent<AudioSource>();
    s.clip = Clip(name);
    s.loop(loop);
    return s;
  }

  MenuMusicController& MenuBoard() {
    engine::BuildScope scope;  // fields first, as a scene sets them, then Awake
    auto& go = world.CreateGameObject("MenuBoard");
    auto& board = go.AddComponent<MenuMusicController>();
    board.musicSource = Source(go, "music", true);
    board.soundSource = Source(go, "sound");
    board.soundSourceQuestCount = Source(go, "count", true);
    board.soundSourceBoxAmbient = Source(go, "ambient", true);
    board.buttonClick = Clip("click", 0.05f);
    board.coin1 = Clip("coin", 0.3f);
    return board;
  }

  // The out-of-fuel clip is left unset here; the one test that needs it adds it.
  LevelMusicController& LevelBoard() {
    engine::BuildScope scope;
    auto& go = world.CreateGameObject("LevelBoard");
    auto& board = go.AddComponent<LevelMusicController>();
    board.musicSource = Source(go, "music", true);
    board.soundSource = Source(go, "sound");
    board.soundSourceQuestCount = Source(go, "count", true);
    board.shot1 = Clip("shot1", 0.1f);
    board.shot2 = Clip("shot2", 0.1f);
    board.zombieRoar1 = Clip("roar1", 0.5f);
    board.zombieRoar2 = Clip("roar2", 0.5f);
    board.mudDives = {Clip("mud1", 0.2f), Clip("mud2", 0.2f), Clip("mud3", 0.2f)};
    return board;
  }

  // Turns seconds into frames at 60 a second, so 0.7 s is 42 frames. Rounding instead of cutting
  // keeps a product just below a whole number from losing a frame.
  void RunSeconds(float s) { world.RunFrames(static_cast<int>(std::lround(s * 60))); }

  HeadlessWorld world;
};

// The missing keys matter as much as the volumes: loading must not turn the defaults into stored
// settings.
TEST_F(SoundTest, LoadingWithNothingStoredKeepsFullVolumesAndWritesNothing) {
  SoundManager::LoadSoundSettings();
  EXPECT_EQ(SoundManager::musicVolume, 1);
  EXPECT_EQ(SoundManager::soundVolume, 1);
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("musicVolume"));
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("soundVolume"));
}

TEST_F(SoundTest, StoredVolumesAreReadAndBadOnesKeptInRange) {
  struct Case {
    float stored, loaded;
  };
  // 7 is clamped to 1 and -2 to 0, while NaN is not finite and loads as full volume. A stored 0
  // stays 0, because it is a valid setting that turns the sound off.
  for (Case c : {Case{0.3f, 0.3f}, Case{0, 0}, Case{7, 1}, Case{-2, 0}, Case{NAN, 1}}) {
    PlayerPrefsBridge::SetFloat("soundVolume", c.stored);
    PlayerPrefsBridge::SetFloat("musicVolume", c.stored);
    SoundManager::LoadSoundSettings();
    EXPECT_FLOAT_EQ(SoundManager::soundVolume, c.loaded) << c.stored;
    EXPECT_FLOAT_EQ(SoundManager::musicVolume, c.loaded) << c.stored;
  }
}

TEST_F(SoundTest, AVolumeChangeDropsSourcesOfAnUnloadedSceneAndSetsTheRest) {
  auto& keep = world.CreateGameObject("keep").AddComponent<AudioSource>();
  auto& gone = world.CreateGameObject("gone").AddComponent<AudioSource>();
  SoundManager::soundSources = {gone, keep};
  engine::Destroy(gone.gameObject());
  // A frame passes so that the destruction is complete before the volume change looks through the
  // list.
  world.RunFrames(1);
  SoundManager::SoundVolume(0.4f);
  ASSERT_EQ(SoundManager::soundSources.size(), 1u);
  EXPECT_FLOAT_EQ(keep.volume(), 0.4f);
  EXPECT_FLOAT_EQ(PlayerPrefsBridge::GetFloat("soundVolume"), 0.4f);
}

TEST_F(SoundTest, BoardsRegisterTheirSourcesAndTheFirstLiveBoardIsI) {
  auto& menu = MenuBoard();
  EXPECT_EQ(MenuMusicController::I.get(), &menu);
  EXPECT_EQ(SoundManager::musicSources.size(), 1u);
  EXPECT_EQ(SoundManager::soundSources.size(), 3u) << "effects, counter and ambience";
  // The second board is built while the first still lives, so `I` must not move. Only after the
  // first is destroyed and a frame has run may the third take the place.
  auto& second = MenuBoard();
  EXPECT_EQ(MenuMusicController::I.get(), &menu) << "a live board keeps its place";
  engine::Destroy(menu.gameObject());
  world.RunFrames(1);
  auto& third = MenuBoard();
  EXPECT_EQ(MenuMusicController::I.get(), &third) << "a destroyed one counts as none";
  (void)second;
  // Emptied so that the count below comes from the stage board alone, which adds its effect source
  // and nothing else.
  SoundManager::soundSources.clear();
  LevelBoard();
  EXPECT_EQ(SoundManager::soundSources.size(), 1u) << "the stage's counter is not registered";
}

TEST_F(SoundTest, EffectsOffSilencesEveryOneShotButStopStillFadesTheCounter) {
  auto& menu = MenuBoard();
  auto& level = LevelBoard();
  // The counter is started while effects are still on, so that a looping sound is running when
  // they are switched off.
  menu.PlayQuestCount();
  world.RunFrames(1);
  ASSERT_TRUE(menu.soundSourceQuestCount->isPlaying());
  SoundManager::SoundVolume(0);
  // The record's count carries on from earlier plays, so silence shows as an unchanged count.
  int before = sound_effects::LastPlayed().count;
  menu.PlayClickSound();
  menu.PlayCoinSound();
  level.PlayShotSound();
  level.PlayZombieRoarSound();
  level.PlayMudDive();
  level.StartQuestCount();
  menu.PlayBoxAmbientSound();
  world.RunFrames(1);
  EXPECT_EQ(sound_effects::LastPlayed().count, before);
  EXPECT_EQ(engine::AudioSystem::Get().oneShotsPlaying(), 0);
  EXPECT_FALSE(level.soundSourceQuestCount->isPlaying());
  EXPECT_FALSE(menu.soundSourceBoxAmbient->isPlaying());
  // Stopping must work at effect volume 0 as well; were it gated like the starts, a counter
  // already running would loop on unheard.
  menu.StopQuestCount();
  RunSeconds(0.3f);
  EXPECT_FALSE(menu.soundSourceQuestCount->isPlaying()) << "the counter fades out and stops";
  EXPECT_NEAR(menu.soundSourceQuestCount->volume(), 0, 1e-4f);
}

TEST_F(SoundTest, ShotsPlayWithTheRandomFactorAndPickBothClips) {
  auto& level = LevelBoard();
  bool first = false, second = false;
  // With about even odds for each clip, 200 shots make it practically impossible that one of them
  // never comes up.
  for (int i = 0; i < 200; ++i) {
    level.PlayShotSound();
    const auto& p = sound_effects::LastPlayed();
    // A shot's factor is the random draw times the effect volume, plus 0.1: at full volume 0.8 +
    // 0.1 = 0.9 up to 1.3 + 0.1 = 1.4. The small tolerance covers float rounding.
    EXPECT_GE(p.factor, 0.9f - 1e-5f);
    EXPECT_LE(p.factor, 1.4f + 1e-5f);
    first |= p.clip == "shot1";
    second |= p.clip == "shot2";
  }
  EXPECT_TRUE(first && second);
  level.PlayZombieRoarSound();
  EXPECT_FLOAT_EQ(sound_effects::LastPlayed().factor, 0.25f);
  SoundManager::SoundVolume(0.5f);
  level.PlayShotSound();
  EXPECT_GE(sound_effects::LastPlayed().factor, 0.5f);  // 0.8 × 0.5 + 0.1
  // The upper end at half volume is 1.3 × 0.5 + 0.1 = 0.75.
  EXPECT_LE(sound_effects::LastPlayed().factor, 0.75f + 1e-5f);
}

TEST_F(SoundTest, MusicFadesToSeventyPercentAndPlaysOnAtZero) {
  auto& menu = MenuBoard();
  SoundManager::MusicVolume(0.8f);
  menu.InitMusic();
  // The fade lasts 0.6 s, so 0.7 s leaves a margin; it ends at 0.7 × 0.8 = 0.56.
  RunSeconds(0.7f);
  EXPECT_TRUE(menu.musicSource->isPlaying());
  EXPECT_NEAR(menu.musicSource->volume(), 0.56f, 1e-3f);
  menu.FadeInBackgroundMusic();
  RunSeconds(0.4f);
  EXPECT_NEAR(menu.musicSource->volume(), 0.8f, 1e-3f) << "the full music volume until the next update";
  menu.UpdateMusicVolume();
  RunSeconds(0.7f);
  EXPECT_NEAR(menu.musicSource->volume(), 0.56f, 1e-3f);
  // The setter puts the registered source at 0 at once, and the update that follows must keep it
  // there without stopping it.
  SoundManager::MusicVolume(0);
  menu.UpdateMusicVolume();
  RunSeconds(0.7f);
  EXPECT_TRUE(menu.musicSource->isPlaying()) << "silent, not stopped";
  EXPECT_NEAR(menu.musicSource->volume(), 0, 1e-4f);
  menu.KillAllAudioTween();
  EXPECT_FALSE(menu.musicSource->isPlaying());
}

TEST_F(SoundTest, StageMusicFadesOutAndCounterFadesInAndOut) {
  auto& level = LevelBoard();
  level.Init();
  RunSeconds(0.7f);
  // The music volume is 1 here, so the fade ends at 0.7 of it.
  EXPECT_NEAR(level.musicSource->volume(), 0.7f, 1e-3f);
  level.FadeOutBackgroundMusic();
  RunSeconds(0.4f);
  EXPECT_NEAR(level.musicSource->volume(), 0, 1e-4f);
  EXPECT_TRUE(level.musicSource->isPlaying());
  // Set to silence first, so that reaching 1 below proves the fade in and not a volume the source
  // already had.
  level.soundSourceQuestCount->volume(0);
  level.StartQuestCount();
  RunSeconds(0.25f);
  EXPECT_TRUE(level.soundSourceQuestCount->isPlaying());
  EXPECT_NEAR(level.soundSourceQuestCount->volume(), 1, 1e-3f);
  // Unlike the music fade above, which leaves its source playing in silence, this one must end
  // with the source stopped.
  level.StopQuestCount();
  RunSeconds(0.25f);
  EXPECT_FALSE(level.soundSourceQuestCount->isPlaying());
  level.SetPitch(0.5f);
  EXPECT_FLOAT_EQ(level.musicSource->pitch(), 0.5f);
  EXPECT_FLOAT_EQ(level.soundSource->pitch(), 0.5f);
}

// Goes through the three states of the callback: not set, set but answering false, and answering
// true. Only the last may raise the count.
TEST_F(SoundTest, OutOfFuelWarnsOnlyWhileTheStageShowsItsWarning) {
  auto& level = LevelBoard();
  level.outOfFuel = Clip("fuel", 0.3f);
  int before = sound_effects::LastPlayed().count;
  level.PlayOutOfFuel();  // no stage says so: silent
  EXPECT_EQ(sound_effects::LastPlayed().count, before);
  bool showing = false;
  LevelMusicController::outOfFuelWarningShown = [&] { return showing; };
  level.PlayOutOfFuel();
  EXPECT_EQ(sound_effects::LastPlayed().count, before);
  showing = true;
  level.PlayOutOfFuel();
  EXPECT_EQ(sound_effects::LastPlayed().count, before + 1);
  // The callback is static and captures the local `showing` by reference, so it must be cleared
  // before the test returns or a later call would read a dead variable.
  LevelMusicController::outOfFuelWarningShown = nullptr;
}

}  // namespace
