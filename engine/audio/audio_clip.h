#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Mono 16-bit PCM. Clips are shared and never change once made, so the mixer
/// thread can read them while the game plays them.
struct AudioClip {
  std::string name;
  int frequency = 44100;
  std::vector<int16_t> samples;

  int samplesCount() const { return static_cast<int>(samples.size()); }
  /// Seconds.
  float length() const {
    return frequency > 0 ? static_cast<float>(samples.size()) / static_cast<float>(frequency) : 0;
  }

  /// Converts floats (clamped to -1..1) into a clip.
  static std::shared_ptr<const AudioClip> FromFloats(std::string name, const std::vector<float>& pcm, int frequency);
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
