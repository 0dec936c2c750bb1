/*
 * Keeps a fixed set of voices that commands edit and that rendering sums into a float buffer.
 * Apply changes the voices, the master gain or the global pause; Render reads that state, moves
 * each voice's position on and ends a finished voice by nulling its clip. A null clip is what
 * marks a slot as free, so lookup, allocation and counting all test it.
 */
#include "engine/audio/mixer_core.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

MixerCore::Voice* MixerCore::Find(uint32_t id) {
  for (Voice& v : voices_) {
    if (v.clip && v.id == id) return &v;
  }
  return nullptr;
}

void MixerCore::Apply(const MixerCommand& c) {
  using K = MixerCommand::Kind;
  if (c.kind == K::Master) {
    master_ = std::max(c.volume, 0.f);
    return;
  }
  if (c.kind == K::PauseAll || c.kind == K::ResumeAll) {
    allPaused_ = c.kind == K::PauseAll;
    return;
  }
  Voice* v = Find(c.voice);
  switch (c.kind) {
    case K::Play:
      // Refusing empty clips keeps n above zero in Render, where the fmod and the sample reads
      // depend on it.
      if (!c.clip || c.clip->sampleCount() == 0) return;
      // An id that is already sounding restarts in its own slot, so no id holds two voices.
      if (!v) {
        for (Voice& free : voices_) {
          if (!free.clip) {
            v = &free;
            break;
          }
        }
      }
      if (!v) return;  // every voice busy: the newest sound is the one dropped
      *v = Voice{c.voice, c.clip, std::max(0.0, c.start), c.volume, std::clamp(c.pitch, 0.1f, 3.f), c.loop, false};
      break;
    case K::Stop:
      if (v) v->clip = nullptr;
      break;
    case K::Set:
      if (v) {
        v->volume = c.volume;
        v->pitch = std::clamp(c.pitch, 0.1f, 3.f);
        v->loop = c.loop;
      }
      break;
    case K::Pause:
      if (v) v->paused = true;
      break;
    case K::Resume:
      if (v) v->paused = false;
      break;
    case K::Master:
    case K::PauseAll:
    case K::ResumeAll:
      break;
  }
}

void MixerCore::Render(float* out, int frames) {
  if (allPaused_) return;
  for (Voice& v : voices_) {
    if (!v.clip || v.paused) continue;
    const int16_t* s = v.clip->samples().data();
    const double n = static_cast<double>(v.clip->sampleCount());
    // Clip samples per output sample: a 22050 Hz clip at pitch 2 on a 44100 Hz output advances by
    // 1.
    const double step = v.pitch * v.clip->frequency / static_cast<double>(rate_);
    const float gain = v.volume * master_ / 32768.f;
    for (int i = 0; i < frames; ++i) {
      if (v.pos >= n) {
        if (!v.loop) {
          v.clip = nullptr;
          break;
        }
        // Keeps the overshoot so a loop stays in time: position 10.5 in a 10-sample clip resumes
        // at 0.5.
        v.pos = std::fmod(v.pos, n);
      }
      size_t i0 = static_cast<size_t>(v.pos);
      size_t i1 = i0 + 1 < v.clip->sampleCount() ? i0 + 1 : (v.loop ? 0 : i0);
      float t = static_cast<float>(v.pos - static_cast<double>(i0));
      out[i] += (s[i0] + (s[i1] - s[i0]) * t) * gain;
      v.pos += step;
    }
  }
}

int MixerCore::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

}  // namespace engine::audio
