// Stage sounds: the car, the gun, zombies, water and mud, and the result cues.
#include "art/sounds/clip_makers.h"
#include "art/sounds/sound_bank.h"

namespace art::sounds {

using detail::Finish;
using detail::Level;

// 20 cycles at 40 Hz last 0.5 s, or 22050 samples. The voices at 40, 80, 120 and 20 Hz then make
// 20, 40, 60 and 10 whole cycles. The 20 Hz voice needs kCycles to stay even: 21 would leave it
// half way through a cycle at the joint.
engine::AudioClipRef MakeEngineLoop() {
  // Firing pulses at 40 Hz with harmonics: whole cycles only, so the loop has no seam.
  constexpr float kBase = 40;
  constexpr int kCycles = 20;  // half a second
  const float duration = kCycles / kBase;
  Synth s;
  auto steady = [&](Wave w, float hz, float gain) {
    // No attack, decay or release and a sustain of 1 give a flat envelope, so the level at the end
    // matches the level at the start.
    Tone t{w, hz, hz, duration, 0, 0, 1, 0, gain};
    s.Add(t);
  };
  steady(Wave::Saw, kBase, 0.5f);
  steady(Wave::Square, kBase * 2, 0.25f);
  steady(Wave::Sine, kBase * 3, 0.2f);
  steady(Wave::Triangle, kBase * 0.5f, 0.3f);
  // The length is fixed before filtering, because LowPassLoop treats the whole buffer as one lap.
  // Cutting or padding afterwards would break the joint it has just smoothed.
  s.Resize(static_cast<size_t>(duration * kRate));
  s.LowPassLoop(900);
  return Finish(s, "engine_loop", Level::Loop);
}

// 33 cycles at 55 Hz last 0.6 s, and the sine at four times that pitch fits 132 cycles. The noise
// does not repeat, so its ends meet only through LowPassLoop, which carries the filter's state
// from the last sample into the first.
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
  return Finish(s, "turbo_loop", Level::Loop);
}

namespace detail {

// The square runs an octave below the saw. Their vibrato rates differ, 11 and 7 a second, so the
// two wobbles drift against each other instead of moving as one. A depth of 0.12 swings a 100 Hz
// pitch between 88 and 112 Hz. The seed changes only the noise voice.
engine::AudioClipRef MakeRoar(const char* name, float fromHz, float toHz, uint32_t seed) {
  // A throaty growl: a rough saw that shudders, with breath through it.
  Synth s(seed);
  s.Add({.wave = Wave::Saw,
         .startHz = fromHz,
         .endHz = toHz,
         .duration = 0.75f,
         .attack = 0.08f,
         .decay = 0.15f,
         .sustain = 0.7f,
         .release = 0.3f,
         .gain = 0.7f,
         .vibratoHz = 11,
         .vibratoDepth = 0.12f});
  s.Add({.wave = Wave::Square,
         .startHz = fromHz * 0.5f,
         .endHz = toHz * 0.5f,
         .duration = 0.7f,
         .attack = 0.08f,
         .decay = 0.15f,
         .sustain = 0.6f,
         .release = 0.3f,
         .gain = 0.25f,
         .vibratoHz = 7,
         .vibratoDepth = 0.1f});
  s.Add({.wave = Wave::Noise,
         .duration = 0.75f,
         .attack = 0.05f,
         .decay = 0.2f,
         .sustain = 0.5f,
         .release = 0.3f,
         .gain = 0.35f});
  // Filtering first softens the saw and square edges; the saturation then adds harmonics of its
  // own, which this filter no longer removes. Swapping the two would give a duller growl.
  s.LowPass(1100);
  s.Saturate(2);
  return Finish(s, name, Level::Cue);
}

// The breath stops at 0.4 s while the groan runs to 0.65 s, so the end is the falling pitch alone.
// After attack and decay the groan holds for 0.12 s, then spends its last 0.3 s fading.
engine::AudioClipRef MakeDeath(const char* name, float fromHz, float toHz, uint32_t seed) {
  // A groan that sinks away.
  Synth s(seed);
  s.Add({.wave = Wave::Saw,
         .startHz = fromHz,
         .endHz = toHz,
         .duration = 0.65f,
         .attack = 0.03f,
         .decay = 0.2f,
         .sustain = 0.5f,
         .release = 0.3f,
         .gain = 0.7f,
         .vibratoHz = 6,
         .vibratoDepth = 0.06f});
  s.Add({.wave = Wave::Noise,
         .duration = 0.4f,
         .attack = 0.02f,
         .decay = 0.15f,
         .sustain = 0.3f,
         .release = 0.2f,
         .gain = 0.25f});
  s.LowPass(800);
  return Finish(s, name, Level::Cue);
}

// Three layers: filtered noise, a square that drops to a fifth of crackHz in 50 ms, and a low sine
// thump. The attack of 0.0005 s is about 22 samples, short enough to stay sharp while still rising
// from zero.
engine::AudioClipRef MakeShot(const char* name, float crackHz, uint32_t seed) {
  // A sharp crack and a short tail; the snap on top is what carries.
  Synth s(seed);
  s.Add({.wave = Wave::Noise,
         .duration = 0.16f,
         .attack = 0.0005f,
         .decay = 0.04f,
         .sustain = 0.2f,
         .release = 0.1f,
         .gain = 1});
  // A filter works on what is already in the buffer, so this one dulls the noise alone. Moved
  // below the next two tones, it would also round off the square's snap.
  s.LowPass(5500);
  s.Add({.wave = Wave::Square,
         .startHz = crackHz,
         .endHz = crackHz * 0.2f,
         .duration = 0.05f,
         .attack = 0.0005f,
         .decay = 0.02f,
         .sustain = 0.3f,
         .release = 0.02f,
         .gain = 0.4f});
  s.Add({.wave = Wave::Sine,
         .startHz = 160,
         .endHz = 60,
         .duration = 0.1f,
         .attack = 0.001f,
         .decay = 0.04f,
         .sustain = 0.3f,
         .release = 0.05f,
         .gain = 0.6f});
  // Comes last so it acts on the sum of the layers. Their gains add up to 2, and the tanh curve
  // holds such a pile-up to about 1.01.
  s.Saturate(2.5f);
  return Finish(s, name, Level::Impact);
}

// The wobble depth of 0.25 is wide: at 100 Hz the pitch swings from 75 to 125 Hz, wobbleHz times a
// second.
engine::AudioClipRef MakeMud(const char* name, float wobbleHz, uint32_t seed) {
  // A thick squelch: a dull plop that wobbles.
  Synth s(seed);
  s.Add({.wave = Wave::Sine,
         .startHz = 190,
         .endHz = 70,
         .duration = 0.3f,
         .attack = 0.005f,
         .decay = 0.1f,
         .sustain = 0.4f,
         .release = 0.15f,
         .gain = 0.8f,
         .vibratoHz = wobbleHz,
         .vibratoDepth = 0.25f});
  // The noise has a synth of its own so that its 500 Hz low-pass leaves the sine alone. It lasts
  // 0.35 s against the sine's 0.3 s, and Mix lengthens the buffer to fit.
  Synth goo(seed + 1);
  goo.Add({.wave = Wave::Noise,
           .duration = 0.35f,
           .attack = 0.005f,
           .decay = 0.12f,
           .sustain = 0.3f,
           .release = 0.18f,
           .gain = 0.6f});
  goo.LowPass(500);
  s.Mix(goo);
  return Finish(s, name, Level::Impact);
}

engine::AudioClipRef MakeZombieSplat() {
  Synth s(61);
  s.Add({.wave = Wave::Noise,
         .duration = 0.2f,
         .attack = 0.001f,
         .decay = 0.06f,
         .sustain = 0.25f,
         .release = 0.1f,
         .gain = 1});
  // Only the noise is in the buffer here. The sine added next, falling two octaves from 220 to 55
  // Hz, keeps its full level.
  s.LowPass(1600);
  s.Add({.wave = Wave::Sine,
         .startHz = 220,
         .endHz = 55,
         .duration = 0.18f,
         .attack = 0.001f,
         .decay = 0.06f,
         .sustain = 0.3f,
         .release = 0.08f,
         .gain = 0.8f});
  s.Saturate(1.8f);
  return Finish(s, "zombie_splat", Level::Impact);
}

engine::AudioClipRef MakeBalloonPop(const char* name, float pitchHz, uint32_t seed) {
  // A sharp crack of air and the rubber's short snap.
  Synth s(seed);
  s.Add({.wave = Wave::Noise,
         .duration = 0.09f,
         .attack = 0.0005f,
         .decay = 0.03f,
         .sustain = 0.15f,
         .release = 0.05f,
         .gain = 1});
  // Takes the low end out of the noise before the pitched snap goes in. Run after it, the filter
  // would thin out the part of the snap's slide that lies below 900 Hz.
  s.HighPass(900);
  s.Add({.wave = Wave::Triangle,
         .startHz = pitchHz,
         .endHz = pitchHz * 0.4f,
         .duration = 0.06f,
         .attack = 0.0005f,
         .decay = 0.02f,
         .sustain = 0.2f,
         .release = 0.03f,
         .gain = 0.5f});
  return Finish(s, name, Level::Impact);
}

engine::AudioClipRef MakeWaterDive() {
  // The splash, then bubbles rising.
  Synth s(71);
  s.Add({.wave = Wave::Noise,
         .duration = 0.7f,
         .attack = 0.004f,
         .decay = 0.2f,
         .sustain = 0.3f,
         .release = 0.4f,
         .gain = 1});
  // The two filters leave a band of noise between roughly 150 and 2200 Hz. The thump is added
  // afterwards because it starts at 120 Hz, below the high-pass cutoff, and would be weakened by
  // it.
  s.LowPass(2200);
  s.HighPass(150);
  s.Add({.wave = Wave::Sine,
         .startHz = 120,
         .endHz = 50,
         .duration = 0.25f,
         .attack = 0.002f,
         .decay = 0.1f,
         .sustain = 0.3f,
         .release = 0.1f,
         .gain = 0.6f});
  // Each pair is a start time in seconds and a starting pitch in hertz. The pitch climbs by 1.8
  // times in 50 ms, so the first bubble goes from 420 to 756 Hz. The last ends at 0.65 s, inside
  // the 0.7 s splash, so the bubbles do not lengthen the clip.
  const float bubbles[][2] = {{0.22f, 420}, {0.3f, 560}, {0.36f, 380}, {0.45f, 640}, {0.52f, 500}, {0.6f, 720}};
  for (auto& b : bubbles) {
    s.Add({.wave = Wave::Sine,
           .startHz = b[1],
           .endHz = b[1] * 1.8f,
           .duration = 0.05f,
           .attack = 0.002f,
           .decay = 0.02f,
           .sustain = 0.4f,
           .release = 0.02f,
           .gain = 0.25f,
           .delay = b[0]});
  }
  return Finish(s, "water_dive", Level::Impact);
}

engine::AudioClipRef MakeCarDoorSlam() {
  Synth s(81);
  s.Add({.wave = Wave::Sine,
         .startHz = 130,
         .endHz = 60,
         .duration = 0.3f,
         .attack = 0.001f,
         .decay = 0.1f,
         .sustain = 0.25f,
         .release = 0.15f,
         .gain = 1});
  // The noise is built apart so its low-pass does not touch the body sine already in the buffer.
  // The click added after the mix, 60 ms in, also stays unfiltered and bright.
  Synth thud(82);
  thud.Add({.wave = Wave::Noise,
            .duration = 0.12f,
            .attack = 0.001f,
            .decay = 0.04f,
            .sustain = 0.2f,
            .release = 0.06f,
            .gain = 0.7f});
  thud.LowPass(1800);
  s.Mix(thud);
  s.Add({.wave = Wave::Square,
         .startHz = 2400,
         .endHz = 1600,
         .duration = 0.025f,
         .attack = 0.001f,
         .decay = 0.01f,
         .sustain = 0.2f,
         .release = 0.01f,
         .gain = 0.2f,
         .delay = 0.06f});
  s.Saturate(1.5f);
  return Finish(s, "car_door_slam", Level::Impact);
}

// The first beep ends at 0.12 s and the second starts at 0.17 s, leaving a gap of 50 ms that keeps
// them apart. The clip lasts 0.35 s.
engine::AudioClipRef MakeOutOfFuel() {
  // Two insistent beeps, the second lower.
  Synth s;
  s.Add({.wave = Wave::Square,
         .startHz = 988,
         .endHz = 988,
         .duration = 0.12f,
         .attack = 0.003f,
         .decay = 0.02f,
         .sustain = 0.8f,
         .release = 0.03f,
         .gain = 0.4f});
  s.Add({.wave = Wave::Square,
         .startHz = 740,
         .endHz = 740,
         .duration = 0.18f,
         .attack = 0.003f,
         .decay = 0.02f,
         .sustain = 0.8f,
         .release = 0.05f,
         .gain = 0.4f,
         .delay = 0.17f});
  s.LowPass(5000);
  return Finish(s, "out_of_fuel", Level::Cue);
}

engine::AudioClipRef MakeRedEyes() {
  // A creepy sting for the horde's glowing eyes: a low minor second that swells, and a hiss.
  Synth s(91);
  // Notes 40 and 41 are about 82.4 and 87.3 Hz, so they beat against each other nearly five times
  // a second. Note 52 doubles the lower one an octave up.
  for (int n : {40, 41, 52}) {
    float hz = NoteHz(n);
    s.Add({.wave = Wave::Saw,
           .startHz = hz,
           .endHz = hz * 0.98f,
           .duration = 1.1f,
           .attack = 0.15f,
           .decay = 0.3f,
           .sustain = 0.6f,
           .release = 0.5f,
           .gain = 0.35f,
           .vibratoHz = 5,
           .vibratoDepth = 0.01f});
  }
  s.LowPass(900);
  // The hiss needs its own synth: a 3000 Hz high-pass on the shared buffer would strip out the
  // chord, which has just been low-passed at 900 Hz.
  Synth hiss(92);
  hiss.Add({.wave = Wave::Noise,
            .duration = 0.8f,
            .attack = 0.3f,
            .decay = 0.2f,
            .sustain = 0.4f,
            .release = 0.3f,
            .gain = 0.2f});
  hiss.HighPass(3000);
  s.Mix(hiss);
  return Finish(s, "red_eyes", Level::Cue);
}

namespace {
// Starts a note every `step` seconds, each doubled by a triangle an octave lower. Notes before the
// last run 1.2 steps, so they overlap the next by a fifth of a step; the last one rings for `last`
// seconds. An empty list adds nothing. Attack, decay and release take 0.105 s of a short note, so
// `step` must be at least 0.0875 s, or the release would begin part-way through its fade and the
// level would jump.
void Fanfare(Synth& s, std::initializer_list<int> notes, float step, float last, float gain) {
  int i = 0;
  int n = static_cast<int>(notes.size());
  for (int note : notes) {
    float hz = NoteHz(note);
    bool final = i == n - 1;
    float len = final ? last : step * 1.2f;
    s.Add({.wave = Wave::Square,
           .startHz = hz,
           .endHz = hz,
           .duration = len,
           .attack = 0.005f,
           .decay = 0.06f,
           .sustain = 0.6f,
           .release = final ? last * 0.5f : 0.04f,
           .gain = gain,
           .delay = step * i});
    s.Add({.wave = Wave::Triangle,
           .startHz = hz / 2,
           .endHz = hz / 2,
           .duration = len,
           .attack = 0.005f,
           .decay = 0.06f,
           .sustain = 0.6f,
           .release = final ? last * 0.5f : 0.04f,
           .gain = gain * 0.8f,
           .delay = step * i});
    ++i;
  }
}
}  // namespace

engine::AudioClipRef MakeStageCompleted() {
  Synth s;
  Fanfare(s, {72, 76, 79, 84}, 0.12f, 0.8f, 0.25f);
  // These two join the fanfare's last note, 84, to make a major chord. Their delay of 0.36 s is
  // three steps of 0.12 s, and they last 0.8 s as it does, so a change to the fanfare's timing has
  // to be repeated here.
  for (int n : {76, 79}) {
    float hz = NoteHz(n);
    s.Add({.wave = Wave::Square,
           .startHz = hz,
           .endHz = hz,
           .duration = 0.8f,
           .attack = 0.005f,
           .decay = 0.06f,
           .sustain = 0.6f,
           .release = 0.4f,
           .gain = 0.15f,
           .delay = 0.36f});
  }
  s.LowPass(6000);
  return Finish(s, "stage_completed", Level::Cue);
}

engine::AudioClipRef MakeDoubleReward() {
  Synth s;
  Fanfare(s, {79, 84, 79, 88}, 0.09f, 0.5f, 0.25f);
  // Alternates notes 96 and 99, starting at 0.30, 0.36, 0.42 and 0.48 s. The fanfare's last note
  // sounds from 0.27 to 0.77 s, so this sparkle plays wholly on top of it.
  for (int k = 0; k < 4; ++k) {
    float hz = NoteHz(96 + (k % 2) * 3);
    s.Add({.wave = Wave::Sine,
           .startHz = hz,
           .endHz = hz,
           .duration = 0.15f,
           .attack = 0.002f,
           .decay = 0.04f,
           .sustain = 0.3f,
           .release = 0.08f,
           .gain = 0.15f,
           .delay = 0.3f + 0.06f * k});
  }
  s.LowPass(7000);
  return Finish(s, "double_reward", Level::Cue);
}

engine::AudioClipRef MakeChestCollected() {
  Synth s;
  // Climbs in steps of three semitones: 84, 87, 90, 93. Each note lasts 0.3 s but the next begins
  // after 50 ms, so all four ring together before the clip ends at 0.45 s.
  for (int k = 0; k < 4; ++k) {
    float hz = NoteHz(84 + 3 * k);
    s.Add({.wave = Wave::Triangle,
           .startHz = hz,
           .endHz = hz,
           .duration = 0.3f,
           .attack = 0.002f,
           .decay = 0.05f,
           .sustain = 0.35f,
           .release = 0.2f,
           .gain = 0.35f,
           .delay = 0.05f * k});
  }
  return Finish(s, "chest_collected", Level::Cue);
}

engine::AudioClipRef MakeTurbo() {
  // A jet's rush: rising filtered noise with a whine on top.
  Synth s(101);
  s.Add({.wave = Wave::Noise,
         .duration = 0.9f,
         .attack = 0.1f,
         .decay = 0.2f,
         .sustain = 0.7f,
         .release = 0.35f,
         .gain = 0.8f});
  // Shapes the noise into a band before the whine is added, so the whine's climb from 300 to 900
  // Hz is left unfiltered.
  s.LowPass(3000);
  s.HighPass(250);
  s.Add({.wave = Wave::Saw,
         .startHz = 300,
         .endHz = 900,
         .duration = 0.9f,
         .attack = 0.15f,
         .decay = 0.2f,
         .sustain = 0.5f,
         .release = 0.35f,
         .gain = 0.15f});
  return Finish(s, "turbo", Level::Impact);
}

// The noise holds for only about 0.1 s after its decay; the 0.9 s release is what makes the tail.
// The sine goes in after the low-pass and supplies the deep part of the boom.
engine::AudioClipRef MakeExplosion() {
  // A boom with a long rumbling tail.
  Synth s(111);
  s.Add({.wave = Wave::Noise,
         .duration = 1.3f,
         .attack = 0.002f,
         .decay = 0.3f,
         .sustain = 0.35f,
         .release = 0.9f,
         .gain = 1});
  s.LowPass(900);
  s.Add({.wave = Wave::Sine,
         .startHz = 80,
         .endHz = 30,
         .duration = 0.8f,
         .attack = 0.002f,
         .decay = 0.3f,
         .sustain = 0.3f,
         .release = 0.4f,
         .gain = 0.9f});
  // Lifts quiet samples more than loud ones: 0.2 becomes about 0.47 while 1 stays 1. The tail
  // therefore gains weight against the first hit.
  s.Saturate(2.5f);
  return Finish(s, "explosion", Level::Impact);
}

engine::AudioClipRef MakeCrateBreak() {
  // Splintering wood: a knock and a few cracks.
  Synth s(121);
  s.Add({.wave = Wave::Triangle,
         .startHz = 240,
         .endHz = 160,
         .duration = 0.12f,
         .attack = 0.001f,
         .decay = 0.05f,
         .sustain = 0.2f,
         .release = 0.05f,
         .gain = 0.8f});
  // The cracks start at 0.03, 0.075, 0.12 and 0.165 s with gains of 0.7, 0.58, 0.46 and 0.34. Each
  // continues the same noise sequence, so no crack is a copy of the one before. The gain would
  // fall below zero from a seventh crack on.
  for (int k = 0; k < 4; ++k) {
    s.Add({.wave = Wave::Noise,
           .duration = 0.05f,
           .attack = 0.001f,
           .decay = 0.02f,
           .sustain = 0.2f,
           .release = 0.02f,
           .gain = 0.7f - 0.12f * k,
           .delay = 0.03f + 0.045f * k});
  }
  s.LowPass(3500);
  return Finish(s, "crate_break", Level::Impact);
}

engine::AudioClipRef MakeBarrelBreak() {
  // Struck metal: inharmonic partials that ring and fade.
  Synth s(131);
  // The ratios are not whole numbers, so the partials, about 180, 418, 571 and 828 Hz, do not
  // blend into one clear note. Dividing the gain by the ratio makes the higher ones quieter, from
  // 0.4 down to about 0.09.
  for (float ratio : {1.f, 2.32f, 3.17f, 4.6f}) {
    float hz = 180 * ratio;
    s.Add({.wave = Wave::Sine,
           .startHz = hz,
           .endHz = hz * 0.98f,
           .duration = 0.7f,
           .attack = 0.001f,
           .decay = 0.1f,
           .sustain = 0.25f,
           .release = 0.5f,
           .gain = 0.4f / ratio});
  }
  s.Add({.wave = Wave::Noise,
         .duration = 0.08f,
         .attack = 0.001f,
         .decay = 0.03f,
         .sustain = 0.2f,
         .release = 0.04f,
         .gain = 0.5f});
  return Finish(s, "barrel_break", Level::Impact);
}

}  // namespace detail
}  // namespace art::sounds
