#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// Mono 16-bit PCM. Clips are shared and never change once made, so the mixer
/// thread can read them while the game plays them.
///
/// A deferred clip knows its length at once and makes its samples on first
/// need: play state advances by length alone, so a run without a sound device
/// never makes them and goes exactly as one with a device would. While a
/// device is in use, deferred clips start being made on the sound worker
/// thread as soon as they exist, so they are ready before they play.
class AudioClip {
 public:
  using Maker = std::function<std::vector<int16_t>()>;

  AudioClip() = default;
  AudioClip(std::string name, int frequency, std::vector<int16_t> samples);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  std::string name;
  int frequency = 44100;

  /// Converts floats (clamped to -1..1) into a clip.
  static std::shared_ptr<const AudioClip> FromFloats(std::string name, const std::vector<float>& pcm, int frequency);
  /// A clip of `sampleCount` samples that `make` makes when first needed.
  static std::shared_ptr<const AudioClip> Deferred(std::string name, int frequency, size_t sampleCount, Maker make);
  /// Whether new deferred clips are made ahead on the worker (the audio system sets this with its device).
  static void MakeAhead(bool on);

  size_t sampleCount() const { return count_; }
  int samplesCount() const { return static_cast<int>(count_); }
  /// Seconds.
  float length() const { return frequency > 0 ? static_cast<float>(count_) / static_cast<float>(frequency) : 0; }
  /// The samples, made now if need be (waiting for the worker when it is making them).
  const std::vector<int16_t>& samples() const;
  bool made() const { return made_.load(std::memory_order_acquire); }

 private:
  void Make() const;

  size_t count_ = 0;
  Maker make_;
  mutable std::vector<int16_t> samples_;
  mutable std::atomic<bool> made_{true};
  mutable std::once_flag once_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
