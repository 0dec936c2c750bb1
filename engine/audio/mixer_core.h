#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

/// What the game thread tells the mixer.
struct MixerCommand {
  enum class Kind : uint8_t { Play, Stop, Set, Pause, Resume, Master, PauseAll, ResumeAll } kind = Kind::Stop;
  uint32_t voice = 0;
  const AudioClip* clip = nullptr;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  /// Clip samples into the clip to start from.
  double start = 0;
};

/// The voices and their mixing, on whichever thread renders: linear
/// resampling for pitch (pitch 2 plays a clip in half its length), volume,
/// looping. Owned by one thread at a time; commands arrive through Apply.
class MixerCore {
 public:
  static constexpr int kVoices = 64;
  explicit MixerCore(int outputRate) : rate_(outputRate) {}

  void Apply(const MixerCommand& c);
  /// Adds `frames` mono samples into `out` (which the caller cleared).
  void Render(float* out, int frames);
  int activeVoices() const;
  int outputRate() const { return rate_; }
  bool allPaused() const { return allPaused_; }

 private:
  struct Voice {
    uint32_t id = 0;
    const AudioClip* clip = nullptr;
    double pos = 0;
    float volume = 1, pitch = 1;
    bool loop = false, paused = false;
  };
  Voice* Find(uint32_t id);

  int rate_;
  float master_ = 1;
  bool allPaused_ = false;
  std::array<Voice, kVoices> voices_{};
};

}  // namespace engine::audio
