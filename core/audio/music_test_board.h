#pragma once

// (The file is not named after MusicTest: a name ending in _test.cpp would make it a test.)

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

/// A test scene's jukebox: plays one song after another by its buttons.
class MusicTest : public engine::Component {
 public:
  std::vector<engine::AudioClipRef> songs;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::ui::Text> songNameText;
  int songIdx = 0;

  void Start() override;
  void NextSong();
  void PrevSong();

 private:
  void PlayCurrent();
};
