// Ambience: the rain over the ruined city, and the survivors' call for help.
#include "art/sounds/clip_makers.h"
#include "art/sounds/sound_bank.h"

namespace art::sounds {

using detail::Finish;
using detail::Level;

engine::AudioClipRef MakeRainLoop() {
  // A soft hiss of noise with drops pattering through it; what rings past the
  // end is folded onto the start, so the loop has no seam.
  constexpr float kSeconds = 2;
  Synth s(9071);
  s.Add({Wave::Noise, 0, 0, kSeconds, 0, 0, 1, 0, 0.6f});
  s.LowPass(2600);
  s.HighPass(300);
  Synth drops(4413);
  uint32_t seed = 977;
  for (int i = 0; i < 38; ++i) {
    seed = seed * 1664525u + 1013904223u;
    float at = static_cast<float>(seed >> 8) / 16777216.f * kSeconds;
    float hz = 1800 + static_cast<float>(seed % 1400);
    drops.Add({Wave::Sine, hz, hz * 0.6f, 0.04f, 0.001f, 0.03f, 0, 0.01f, 0.18f, at});
  }
  s.Mix(drops);
  s.FoldIntoLoop(kSeconds);
  s.LowPassLoop(5000);
  return Finish(s, "rain_loop", Level::Loop);
}

engine::AudioClipRef MakeDistressLoop() {
  // A far-off hand siren rising and falling once a loop, with a radio's three
  // short pips on top; what rings past the end folds onto the start.
  constexpr float kSeconds = 2;
  Synth s(5113);
  s.Add({Wave::Triangle, 520, 860, 0.95f, 0.25f, 0.1f, 1, 0.05f, 0.5f, 0});
  s.Add({Wave::Triangle, 860, 520, 0.95f, 0.02f, 0.1f, 1, 0.25f, 0.5f, 0.95f});
  for (int i = 0; i < 3; ++i)
    s.Add({Wave::Square, 1320, 1320, 0.06f, 0.004f, 0.02f, 0.8f, 0.02f, 0.16f, 0.3f + 0.14f * i});
  s.LowPass(3200);
  s.FoldIntoLoop(kSeconds);
  return Finish(s, "distress_loop", Level::Loop);
}

}  // namespace art::sounds
