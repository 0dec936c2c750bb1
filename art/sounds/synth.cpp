/*
 * Builds a sound by adding enveloped tones into one float buffer and then reshaping that buffer in
 * place. Filters, saturation and scaling act on what has been mixed so far, so their order among
 * the Add and Mix calls changes the result. While measuring, only size_ grows and pcm_ stays
 * empty, so the loops over samples do nothing. Otherwise the two lengths agree.
 */
#include "art/sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace art::sounds {
namespace {

constexpr float kTau = 6.2831853f;

float Envelope(const Tone& t, float time) {
  if (time < t.attack) return t.attack > 0 ? time / t.attack : 1;
  time -= t.attack;
  if (time < t.decay) return 1 - (1 - t.sustain) * (time / t.decay);
  float releaseStart = t.duration - t.attack - t.decay - t.release;
  time -= t.decay;
  if (time < releaseStart || t.release <= 0) return t.sustain;
  return t.sustain * std::max(0.f, 1 - (time - releaseStart) / t.release);
}

thread_local bool t_measuring = false;

}  // namespace

// Only the outermost guard clears the flag, so a nested one ending early does not stop the
// measuring.
Synth::MeasureOnly::MeasureOnly() : outer_(!t_measuring) { t_measuring = true; }
Synth::MeasureOnly::~MeasureOnly() {
  if (outer_) t_measuring = false;
}

// The mode is read once here, and a synth keeps it for life.
Synth::Synth(uint32_t noiseSeed) : noise_(noiseSeed), measuring_(t_measuring) {}

void Synth::Reach(size_t n) {
  if (size_ >= n) return;
  size_ = n;
  if (!measuring_) pcm_.resize(n, 0.f);
}

void Synth::Resize(size_t n) {
  size_ = n;
  if (!measuring_) pcm_.resize(n, 0.f);
}

float Synth::Noise() {
  // xorshift: the same noise on every machine
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  // Maps the 32-bit state to -1..1. A state of zero would stay zero for good, so the seed must not
  // be zero.
  return static_cast<float>(noise_) / 2147483648.f - 1.f;
}

void Synth::Add(const Tone& t) {
  const size_t start = static_cast<size_t>(std::max(0.f, t.delay) * kRate);
  const size_t n = static_cast<size_t>(std::max(0.f, t.duration) * kRate);
  Reach(start + n);
  if (measuring_) return;
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    float time = static_cast<float>(i) / kRate;
    float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    float hz = t.startHz + (t.endHz - t.startHz) * u;
    if (t.vibratoDepth != 0) hz *= 1 + t.vibratoDepth * std::sin(kTau * t.vibratoHz * time);
    // Adding up the phase keeps the wave continuous while the pitch slides; hertz times time would
    // give the wrong pitch during a slide.
    phase += hz / kRate;
    phase -= std::floor(phase);
    float p = static_cast<float>(phase);
    float v = 0;
    switch (t.wave) {
      case Wave::Sine:
        v = std::sin(kTau * p);
        break;
      case Wave::Square:
        v = p < 0.5f ? 1.f : -1.f;
        break;
      case Wave::Saw:
        v = 2 * p - 1;
        break;
      case Wave::Triangle:
        v = 4 * std::fabs(p - 0.5f) - 1;
        break;
      case Wave::Noise:
        v = Noise();
        break;
    }
    pcm_[start + i] += v * Envelope(t, time) * t.gain;
  }
}

float NoteHz(int midiNote) { return 440.f * std::pow(2.f, (midiNote - 69) / 12.f); }

void Synth::Mix(const Synth& other, float gain, float delay) {
  const size_t start = static_cast<size_t>(std::max(0.f, delay) * kRate);
  Reach(start + other.size_);
  if (measuring_) return;
  for (size_t i = 0; i < other.pcm_.size(); ++i) pcm_[start + i] += other.pcm_[i] * gain;
}

float Synth::Rms() const {
  if (pcm_.empty()) return 0;
  double sum = 0;
  for (float v : pcm_) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(pcm_.size())));
}

float Synth::Peak() const {
  float most = 0;
  for (float v : pcm_) most = std::max(most, std::fabs(v));
  return most;
}

void Synth::NormalizeLoudness(float rms, float maxPeak) {
  float r = Rms(), p = Peak();
  if (r <= 0 || p <= 0) return;
  // The smaller gain wins. For rms 0.1 and peak 0.8 with targets 0.2 and 0.6, that is 0.75 rather
  // than 2.
  float k = std::min(rms / r, maxPeak / p);
  for (float& v : pcm_) v *= k;
}

void Synth::HighPass(float cutoffHz) {
  float a = 1 - std::exp(-kTau * cutoffHz / kRate);
  float low = 0;
  for (float& v : pcm_) {
    low += a * (v - low);
    v -= low;
  }
}

void Synth::FoldIntoLoop(float seconds) {
  const size_t n = static_cast<size_t>(seconds * kRate);
  if (n == 0) return;
  Reach(n);
  // The modulo lets a tail longer than one loop wrap round several times.
  for (size_t i = n; i < pcm_.size(); ++i) pcm_[i % n] += pcm_[i];
  Resize(n);
}

void Synth::Saturate(float drive) {
  if (drive <= 0) return;
  const float norm = std::tanh(drive);
  for (float& v : pcm_) v = std::tanh(v * drive) / norm;
}

void Synth::Normalize(float peak) {
  float most = 0;
  for (float v : pcm_) most = std::max(most, std::fabs(v));
  if (most <= 0) return;
  float k = peak / most;
  for (float& v : pcm_) v *= k;
}

void Synth::LowPass(float cutoffHz) {
  float a = 1 - std::exp(-kTau * cutoffHz / kRate);
  float y = 0;
  for (float& v : pcm_) {
    y += a * (v - y);
    v = y;
  }
}

void Synth::LowPassLoop(float cutoffHz) {
  float a = 1 - std::exp(-kTau * cutoffHz / kRate);
  float y = 0;
  for (float v : pcm_) y += a * (v - y);  // settle on one lap first
  for (float& v : pcm_) {
    y += a * (v - y);
    v = y;
  }
}

}  // namespace art::sounds
