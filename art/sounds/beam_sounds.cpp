// A beam giving way under the car: the groan of timber letting go, then the
// crack and clatter of a piece shattering on what it falls onto.
#include <cstdint>

#include "art/sounds/clip_makers.h"
#include "art/sounds/sound_bank.h"

namespace art::sounds {

using detail::Finish;
using detail::Level;

engine::AudioClipRef MakeBeamFall() {
  // A short creak sliding down, a hollow knock as the piece drops free.
  Synth s(5501);
  s.Add({.wave = Wave::Saw,
         .startHz = 210,
         .endHz = 120,
         .duration = 0.35f,
         .attack = 0.02f,
         .decay = 0.08f,
         .sustain = 0.5f,
         .release = 0.12f,
         .gain = 0.3f,
         .vibratoHz = 11,
         .vibratoDepth = 0.05f});
  s.Add({.wave = Wave::Sine,
         .startHz = 150,
         .endHz = 70,
         .duration = 0.25f,
         .attack = 0.002f,
         .decay = 0.08f,
         .sustain = 0.25f,
         .release = 0.12f,
         .gain = 0.8f,
         .delay = 0.28f});
  s.LowPass(3500);
  return Finish(s, "beam_fall", Level::Impact);
}

engine::AudioClipRef MakeBeamBreak() {
  // Splitting wood: a quick run of cracks over a thump, splinters rattling after.
  Synth s(5502);
  s.Add({.wave = Wave::Sine,
         .startHz = 110,
         .endHz = 50,
         .duration = 0.3f,
         .attack = 0.001f,
         .decay = 0.1f,
         .sustain = 0.3f,
         .release = 0.15f,
         .gain = 0.8f});
  uint32_t seed = 977;
  for (int k = 0; k < 7; ++k) {
    seed = seed * 1664525u + 1013904223u;
    const float at = 0.015f * static_cast<float>(k) + static_cast<float>(seed % 40) / 4000.f;
    s.Add({.wave = Wave::Noise,
           .duration = 0.035f,
           .attack = 0.001f,
           .decay = 0.012f,
           .sustain = 0.25f,
           .release = 0.02f,
           .gain = 0.85f - 0.08f * static_cast<float>(k),
           .delay = at});
  }
  for (int k = 0; k < 4; ++k) {
    s.Add({.wave = Wave::Triangle,
           .startHz = 900.f - 120.f * static_cast<float>(k),
           .endHz = 600.f - 80.f * static_cast<float>(k),
           .duration = 0.05f,
           .attack = 0.001f,
           .decay = 0.02f,
           .sustain = 0.2f,
           .release = 0.03f,
           .gain = 0.25f,
           .delay = 0.16f + 0.07f * static_cast<float>(k)});
  }
  s.LowPass(7000);
  return Finish(s, "beam_break", Level::Impact);
}

}  // namespace art::sounds
