#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace art::sounds {

inline constexpr int kRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// One voice of a sound: a wave whose pitch slides from `startHz` to `endHz`,
/// shaped by an attack-decay-sustain-release envelope (seconds, sustain 0..1).
struct Tone {
  Wave wave = Wave::Sine;
  float startHz = 440, endHz = 440;
  float duration = 0.2f;
  float attack = 0.005f, decay = 0.05f, sustain = 0.6f, release = 0.05f;
  float gain = 1;
  /// Seconds into the sound where this voice begins.
  float delay = 0;
  /// A wobble of the pitch: this many times a second, by this fraction of it.
  float vibratoHz = 0, vibratoDepth = 0;
};

/// The frequency of a MIDI note number (69 is A4, 440 Hz).
float NoteHz(int midiNote);

/// A small additive synthesiser: tones are mixed into one buffer of floats.
class Synth {
 public:
  /// While one lives on a thread, the synths made there only work out how
  /// long their sound is, making no samples: so the length of a clip is known
  /// from its own recipe, at a tiny part of the cost of making it.
  class MeasureOnly {
   public:
    MeasureOnly();
    ~MeasureOnly();
    MeasureOnly(const MeasureOnly&) = delete;
    MeasureOnly& operator=(const MeasureOnly&) = delete;

   private:
    bool outer_;
  };

  explicit Synth(uint32_t noiseSeed = 12345);
  /// Mixes a tone in; the buffer grows to hold it.
  void Add(const Tone& t);
  /// Mixes another buffer in, `gain` times, starting `delay` seconds in.
  void Mix(const Synth& other, float gain = 1, float delay = 0);
  /// Scales the whole buffer so its loudest sample reaches `peak`.
  void Normalize(float peak);
  /// Scales the buffer to a loudness (root mean square), but never past `maxPeak`:
  /// clips of one kind then sound equally loud whatever their shape.
  void NormalizeLoudness(float rms, float maxPeak);
  /// A one-pole low-pass over the buffer (cutoff in hertz).
  void LowPass(float cutoffHz);
  /// A one-pole high-pass (keeps what is above the cutoff).
  void HighPass(float cutoffHz);
  /// The same for a loop: the filter starts where the loop's end leaves it, so the seam stays smooth.
  void LowPassLoop(float cutoffHz);
  /// Makes a loop of `seconds`: whatever rings past the end is folded onto the start.
  void FoldIntoLoop(float seconds);
  /// Soft saturation that keeps peaks round (drive > 1 adds grit).
  void Saturate(float drive);
  /// Empty while measuring.
  const std::vector<float>& samples() const { return pcm_; }
  /// Samples long, measuring or not.
  size_t size() const { return size_; }
  bool measuring() const { return measuring_; }
  void Resize(size_t n);
  float Rms() const;
  float Peak() const;

 private:
  float Noise();
  /// At least n samples long.
  void Reach(size_t n);
  std::vector<float> pcm_;
  size_t size_ = 0;
  uint32_t noise_;
  bool measuring_;
};

}  // namespace art::sounds
