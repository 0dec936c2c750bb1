#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_core.h"
#include "engine/audio/spsc_queue.h"
#include "engine/core/engine.h"

namespace engine {

class AudioSource;

/// The sound output. The game thread keeps every source's play state (so a
/// headless run without a device behaves the same) and hands commands to the
/// mixer, which runs on SDL's audio callback, through a lock-free queue.
class AudioSystem : public EngineSystem {
 public:
  /// Whether to open a real device; headless runs and tests leave it off and get the null device.
  static void UseDevice(bool on);

  AudioSystem();
  ~AudioSystem() override;
  static AudioSystem& Get();
  static AudioSystem* Find();

  void AfterLateUpdate(float unscaledDt) override;

  bool hasDevice() const { return device_ != 0; }
  /// Master volume, 0 to 1.
  float volume() const { return volume_; }
  void volume(float v);
  /// Every sound at once, sources and one-shots alike, each keeping its place;
  /// what starts while paused waits too. A full-screen video pauses the game's sound.
  bool paused() const { return paused_; }
  void paused(bool on);

  // Used by AudioSource.
  uint32_t NewVoice() { return ++nextVoice_; }
  /// Clips must be kept (Keep) before a command names them: the mixer reads them on its own thread.
  void Send(const audio::MixerCommand& c);
  void Keep(const AudioClipRef& clip);
  void Track(AudioSource& s);
  void Untrack(AudioSource& s);
  /// A one-shot: plays to its end on a voice of its own.
  void PlayOneShot(const AudioClipRef& clip, float volume, float pitch);
  int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }
  /// The names of the clips a listener hears now: playing sources with a
  /// volume above 0, unmuted, and one-shots above 0 (none while the master
  /// volume is 0 or everything is paused). Device or not, the same list.
  std::vector<std::string> Audible() const;
  int droppedCommands() const { return dropped_.load(); }

 private:
  struct OneShot {
    uint32_t voice;
    double remaining;  // seconds
    AudioClipRef clip;
    float volume;
  };
  static void Callback(void* self, uint8_t* stream, int len);

  uint32_t device_ = 0;
  std::unique_ptr<audio::MixerCore> core_;
  audio::SpscQueue<audio::MixerCommand, 1024> queue_;
  std::vector<float> scratch_;
  std::vector<AudioSource*> sources_;
  std::vector<OneShot> oneShots_;
  std::vector<AudioClipRef> kept_;  // clips the mixer may still read
  uint32_t nextVoice_ = 0;
  float volume_ = 1;
  bool paused_ = false;
  std::atomic<int> dropped_{0};
};

}  // namespace engine
