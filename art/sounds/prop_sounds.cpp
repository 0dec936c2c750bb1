// The stage props: a geyser's rushing jet and a magnet's hum (both loops), a
// tree that creaks and tips or snaps off its stump, and a haystack's straw.
#include <cstdint>

#include "art/sounds/clip_makers.h"
#include "art/sounds/sound_bank.h"

namespace art::sounds {

using detail::Finish;
using detail::Level;

namespace {

// A knock of wood on the ground: a low thump under a short burst of noise.
void Thud(Synth& s, float at, float gain) {
  s.Add({.wave = Wave::Sine,
         .startHz = 90,
         .endHz = 45,
         .duration = 0.35f,
         .attack = 0.002f,
         .decay = 0.12f,
         .sustain = 0.3f,
         .release = 0.2f,
         .gain = gain,
         .delay = at});
  s.Add({.wave = Wave::Noise,
         .duration = 0.12f,
         .attack = 0.001f,
         .decay = 0.05f,
         .sustain = 0.2f,
         .release = 0.06f,
         .gain = gain * 0.6f,
         .delay = at});
}

// The trunk's groan as it leans: a low saw sliding down with a slow wobble.
void Creak(Synth& s, float at, float seconds, float fromHz) {
  s.Add({.wave = Wave::Saw,
         .startHz = fromHz,
         .endHz = fromHz * 0.7f,
         .duration = seconds,
         .attack = 0.05f,
         .decay = 0.1f,
         .sustain = 0.5f,
         .release = 0.15f,
         .gain = 0.25f,
         .delay = at,
         .vibratoHz = 7,
         .vibratoDepth = 0.04f});
}

// Leaves rushing past on the way down.
void Swish(Synth& s, float at, float seconds) {
  s.Add({.wave = Wave::Noise,
         .duration = seconds,
         .attack = seconds * 0.6f,
         .decay = 0.05f,
         .sustain = 0.8f,
         .release = seconds * 0.3f,
         .gain = 0.35f,
         .delay = at});
}

}  // namespace

engine::AudioClipRef MakeGeyserLoop() {
  // Water rushing up a vent: filtered noise with a bubbling low gurgle; the
  // tail is folded onto the start, so the loop has no seam.
  constexpr float kSeconds = 2;
  Synth s(5101);
  s.Add({.wave = Wave::Noise, .duration = kSeconds, .attack = 0, .decay = 0, .sustain = 1, .release = 0, .gain = 0.7f});
  s.LowPass(1800);
  s.HighPass(180);
  Synth bubbles(5102);
  uint32_t seed = 733;
  for (int i = 0; i < 26; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float at = static_cast<float>(seed >> 8) / 16777216.f * kSeconds;
    const float hz = 140 + static_cast<float>(seed % 160);
    bubbles.Add({.wave = Wave::Sine,
                 .startHz = hz,
                 .endHz = hz * 1.8f,
                 .duration = 0.07f,
                 .attack = 0.005f,
                 .decay = 0.03f,
                 .sustain = 0.3f,
                 .release = 0.03f,
                 .gain = 0.3f,
                 .delay = at});
  }
  s.Mix(bubbles);
  s.FoldIntoLoop(kSeconds);
  s.LowPassLoop(4000);
  return Finish(s, "geyser_loop", Level::Loop);
}

engine::AudioClipRef MakeMagnetLoop() {
  // An electric hum: a low tone with its partials and a faint buzz. Each
  // repeats a whole number of times in the loop, so it has no seam.
  constexpr float kSeconds = 1;
  Synth s(5201);
  for (auto [hz, gain] : {std::pair{60.f, 0.6f}, {120.f, 0.35f}, {180.f, 0.25f}, {300.f, 0.12f}}) {
    s.Add({.wave = Wave::Sine,
           .startHz = hz,
           .endHz = hz,
           .duration = kSeconds,
           .attack = 0,
           .decay = 0,
           .sustain = 1,
           .release = 0,
           .gain = gain});
  }
  s.Add({.wave = Wave::Triangle,
         .startHz = 240,
         .endHz = 240,
         .duration = kSeconds,
         .attack = 0,
         .decay = 0,
         .sustain = 1,
         .release = 0,
         .gain = 0.06f});
  s.FoldIntoLoop(kSeconds);
  return Finish(s, "magnet_loop", Level::Loop);
}

engine::AudioClipRef MakeTreeFallFront() {
  // Tipping over on its hinge: a long creak, the crown's rush, then the crash.
  Synth s(5301);
  Creak(s, 0, 0.9f, 130);
  Swish(s, 0.5f, 0.7f);
  Thud(s, 1.15f, 0.9f);
  Thud(s, 1.3f, 0.4f);
  s.LowPass(5000);
  return Finish(s, "tree_fall_front", Level::Impact);
}

engine::AudioClipRef MakeTreeFallBack() {
  // Snapped off its stump: a sharp crack of splitting wood, a short rush, the crash.
  Synth s(5302);
  for (int k = 0; k < 5; ++k) {
    s.Add({.wave = Wave::Noise,
           .duration = 0.03f,
           .attack = 0.001f,
           .decay = 0.01f,
           .sustain = 0.3f,
           .release = 0.015f,
           .gain = 0.9f - 0.12f * static_cast<float>(k),
           .delay = 0.02f * static_cast<float>(k)});
  }
  s.Add({.wave = Wave::Triangle,
         .startHz = 320,
         .endHz = 180,
         .duration = 0.15f,
         .attack = 0.001f,
         .decay = 0.05f,
         .sustain = 0.2f,
         .release = 0.06f,
         .gain = 0.6f});
  Swish(s, 0.2f, 0.45f);
  Thud(s, 0.7f, 1);
  s.LowPass(6000);
  return Finish(s, "tree_fall_back", Level::Impact);
}

engine::AudioClipRef MakeStraw() {
  // A haystack giving way: a soft, dry rustle.
  Synth s(5401);
  for (int k = 0; k < 6; ++k) {
    s.Add({.wave = Wave::Noise,
           .duration = 0.12f,
           .attack = 0.02f,
           .decay = 0.04f,
           .sustain = 0.4f,
           .release = 0.08f,
           .gain = 0.5f - 0.05f * static_cast<float>(k),
           .delay = 0.06f * static_cast<float>(k)});
  }
  s.HighPass(1500);
  s.LowPass(7000);
  return Finish(s, "straw", Level::Impact);
}

}  // namespace art::sounds
