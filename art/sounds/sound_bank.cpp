#include "art/sounds/sound_bank.h"

#include <map>
#include <string>

#include "art/sounds/synth.h"

namespace art::sounds {

engine::AudioClipRef MakeClick() {
  Synth s;
  s.Add({Wave::Square, 1800, 900, 0.035f, 0.001f, 0.01f, 0.3f, 0.015f, 0.5f});
  s.Add({Wave::Noise, 0, 0, 0.02f, 0.001f, 0.005f, 0.2f, 0.01f, 0.25f});
  s.LowPass(6000);
  s.Normalize(0.5f);
  return engine::AudioClip::FromFloats("click", s.samples(), kRate);
}

engine::AudioClipRef MakeCoin() {
  // Two bright notes a fourth apart, the second ringing out.
  Synth s;
  s.Add({Wave::Square, 988, 988, 0.08f, 0.002f, 0.02f, 0.5f, 0.02f, 0.35f});
  s.Add({Wave::Square, 1319, 1319, 0.32f, 0.002f, 0.05f, 0.45f, 0.22f, 0.35f, 0.07f});
  s.Add({Wave::Sine, 2638, 2638, 0.3f, 0.002f, 0.05f, 0.3f, 0.2f, 0.15f, 0.07f});
  s.LowPass(9000);
  s.Normalize(0.6f);
  return engine::AudioClip::FromFloats("coin", s.samples(), kRate);
}

engine::AudioClipRef MakeEngineLoop() {
  // Firing pulses at 40 Hz with harmonics: whole cycles only, so the loop has no seam.
  constexpr float kBase = 40;
  constexpr int kCycles = 20;  // half a second
  const float duration = kCycles / kBase;
  Synth s;
  auto steady = [&](Wave w, float hz, float gain) {
    Tone t{w, hz, hz, duration, 0, 0, 1, 0, gain};
    s.Add(t);
  };
  steady(Wave::Saw, kBase, 0.5f);
  steady(Wave::Square, kBase * 2, 0.25f);
  steady(Wave::Sine, kBase * 3, 0.2f);
  steady(Wave::Triangle, kBase * 0.5f, 0.3f);
  s.Resize(static_cast<size_t>(duration * kRate));
  s.LowPassLoop(900);
  s.Normalize(0.5f);
  return engine::AudioClip::FromFloats("engine_loop", s.samples(), kRate);
}

engine::AudioClipRef MakeTurboLoop() {
  constexpr float kBase = 55;
  constexpr int kCycles = 33;  // about 0.6 s of whole hum cycles, so the loop has no seam
  const float duration = kCycles / kBase;
  Synth s;
  s.Add({Wave::Noise, 0, 0, duration, 0, 0, 1, 0, 0.8f});
  s.Add({Wave::Saw, kBase, kBase, duration, 0, 0, 1, 0, 0.35f});
  s.Add({Wave::Sine, kBase * 4, kBase * 4, duration, 0, 0, 1, 0, 0.15f});
  s.Resize(static_cast<size_t>(duration * kRate));
  s.LowPassLoop(2200);
  s.Normalize(0.45f);
  return engine::AudioClip::FromFloats("turbo_loop", s.samples(), kRate);
}

engine::AudioClipRef GetClip(std::string_view name) {
  static std::map<std::string, engine::AudioClipRef, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  engine::AudioClipRef clip;
  if (name == "click") clip = MakeClick();
  if (name == "coin") clip = MakeCoin();
  if (name == "engine_loop") clip = MakeEngineLoop();
  if (name == "turbo_loop") clip = MakeTurboLoop();
  if (clip) made.emplace(std::string(name), clip);
  return clip;
}

}  // namespace art::sounds
