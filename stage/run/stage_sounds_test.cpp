// The stage's sound board hears the car and its guns.
#include <gtest/gtest.h>

#include "core/audio/level_music_controller.h"
#include "core/audio/sound_effects.h"
#include "core/audio/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "stage/car/gun.h"
#include "stage/testing/mini_car.h"

namespace stagetest {
namespace {

using engine::testing::HeadlessWorld;

// The samples are silent, since the tests compare clip names and never listen to the sound.
engine::AudioClipRef Clip(const char* name) {
  return engine::AudioClip::FromFloats(name, std::vector<float>(800, 0.f), 8000);
}

LevelMusicController& Board(HeadlessWorld& w) {
  auto& go = w.CreateGameObject("board");
  auto& board = go.AddComponent<LevelMusicController>();
  board.soundSource = &go.AddComponent<engine::AudioSource>();
  // Both shot clips share one name, as do the two mud clips below, so the expected name holds
  // whichever of them is played.
  board.shot1 = board.shot2 = Clip("shot");
  board.waterDive = Clip("water");
  board.mudDives = {Clip("mud"), Clip("mud")};
  board.outOfFuel = Clip("out of fuel");
  return board;
}

TEST(StageSounds, ShotsDivesAndTheFuelWarningPlayOnTheStageBoardUnlessTheRunIsOver) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  // The board has to be attached to the level before anything is fired or dived, since the sounds
  // are expected to come through it.
  m.level->levelMusicController = &Board(w);
  auto& gunObject = w.CreateGameObject("gun", &m.object->transform());
  auto& gun = gunObject.AddComponent<Gun>();
  m.car->bullets = 3;
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* clip;
  };
  // The two dive calls differ only in their last argument: 0 must play the water clip and 1 a mud
  // clip.
  const Case cases[] = {
      {"a shot", [&] { gun.Fire(); }, "shot"},
      {"into water", [&] { m.car->SetInWaterState(true, 1, 0.5f, 0); }, "water"},
      {"into mud", [&] { m.car->SetInWaterState(true, 1, 0.5f, 1); }, "mud"},
  };
  for (const auto& c : cases) {
    // The count carries on from case to case, so each is compared with a reading taken just before
    // it: exactly one more sound, neither none nor two.
    int before = sound_effects::LastPlayed().count;
    c.act();
    EXPECT_EQ(sound_effects::LastPlayed().count, before + 1) << c.what;
    EXPECT_EQ(sound_effects::LastPlayed().clip, c.clip) << c.what;
  }
  // The same call is made before and after ShowLowFuelLight, which shows that the light is what
  // lets the sound through.
  int before = sound_effects::LastPlayed().count;
  m.level->levelMusicController->PlayOutOfFuel();
  EXPECT_EQ(sound_effects::LastPlayed().count, before) << "no out-of-fuel sound before the warning shows";
  m.level->ShowLowFuelLight();
  m.level->levelMusicController->PlayOutOfFuel();
  EXPECT_EQ(sound_effects::LastPlayed().clip, "out of fuel");

  // Repeats a water dive and a fuel warning that both sounded earlier in this test, so the flag is
  // what silences them now. One unchanged count covers both calls.
  LevelController::gameLost = true;
  before = sound_effects::LastPlayed().count;
  m.car->SetInWaterState(true, 1, 0.5f, 0);
  m.level->levelMusicController->PlayOutOfFuel();
  EXPECT_EQ(sound_effects::LastPlayed().count, before) << "no dive and no warning once the run is over";
}

}  // namespace
}  // namespace stagetest
