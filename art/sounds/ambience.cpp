// Ambience: the rain over the ruined city.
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

}  // namespace art::sounds
