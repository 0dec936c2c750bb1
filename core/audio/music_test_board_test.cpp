/*
 * Builds a jukebox with three clips and steps it back over the start and forward over the end of
 * the list, checking index, label and playback.
 */
#include "core/audio/music_test_board.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"

namespace {

TEST(MusicTest, StepsThroughTheSongsAndWrapsBothWays) {
  engine::testing::HeadlessWorld world;
  MusicTest* jukebox;
  {
    // The songs and references are set inside the scope, so that Start finds them when it runs and
    // plays index 0.
    engine::BuildScope scope;
    auto& go = world.CreateGameObject("jukebox");
    jukebox = &go.AddComponent<MusicTest>();
    jukebox->audioSource = go.AddComponent<engine::AudioSource>();
    jukebox->songNameText = go.AddComponent<engine::ui::Text>();
    // 4410 samples at 44100 per second make each clip 0.1 s long.
    for (const char* n : {"one", "two", "three"})
      jukebox->songs.push_back(engine::AudioClip::FromFloats(n, std::vector<float>(4410, 0.1f), 44100));
  }
  world.RunFrames(1);
  EXPECT_EQ(jukebox->songNameText->text(), "one");
  EXPECT_TRUE(jukebox->audioSource->isPlaying());
  jukebox->PrevSong();
  EXPECT_EQ(jukebox->songIdx, 2);
  EXPECT_EQ(jukebox->songNameText->text(), "three");
  jukebox->NextSong();
  EXPECT_EQ(jukebox->songNameText->text(), "one");
}

}  // namespace
