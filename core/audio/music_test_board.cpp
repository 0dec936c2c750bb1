/*
 * Moves an index round a list of songs in a circle and hands the current one to a single audio
 * source, showing its name when a text is set.
 */
#include "core/audio/music_test_board.h"

void MusicTest::Start() {
  songIdx = 0;
  PlayCurrent();
}

void MusicTest::NextSong() {
  if (songs.empty()) return;
  songIdx = (songIdx + 1) % static_cast<int>(songs.size());
  PlayCurrent();
}

void MusicTest::PrevSong() {
  if (songs.empty()) return;
  // The size is added before the modulo because C++ gives -1 % 3 as -1; from song 0 of three, (0 -
  // 1 + 3) % 3 is 2.
  songIdx = (songIdx - 1 + static_cast<int>(songs.size())) % static_cast<int>(songs.size());
  PlayCurrent();
}

void MusicTest::PlayCurrent() {
  if (songs.empty() || songIdx < 0 || songIdx >= static_cast<int>(songs.size()) || !songs[songIdx]) return;
  if (songNameText) songNameText->text(songs[songIdx]->name);
  if (audioSource) {
    audioSource->clip = songs[songIdx];
    audioSource->Play();
  }
}
