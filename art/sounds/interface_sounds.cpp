// Interface sounds: short, bright and clean, so they read over music.
#include "art/sounds/clip_makers.h"
#include "art/sounds/sound_bank.h"

namespace art::sounds {

using detail::Finish;
using detail::Level;

// Synthesises one short sound per function: voices with their own pitch slide, envelope, gain and
// delay are added to a Synth, which is then filtered or mixed with another and passed to Finish
// under a clip name and a loudness level. No state is shared between sounds. The order of calls
// matters: a filter goes after the voices it should shape and before those it should spare, and
// Finish comes last. Layers that need a filter of their own are built on a second Synth and mixed
// in.
engine::AudioClipRef MakeClick() {
  Synth s;
  s.Add({Wave::Square, 1800, 900, 0.035f, 0.001f, 0.01f, 0.3f, 0.015f, 0.5f});
  s.Add({Wave::Noise, 0, 0, 0.02f, 0.001f, 0.005f, 0.2f, 0.01f, 0.25f});
  s.LowPass(6000);
  return Finish(s, "click", Level::Blip);
}

engine::AudioClipRef MakeCoin() {
  // Two bright notes a fourth apart, the second ringing out.
  Synth s;
  // The fields are wave, start and end pitch, duration, attack, decay, sustain, release, gain and
  // delay. The second note starts at 0.07 s, 0.01 s before the first one's 0.08 s are up, so no
  // gap is heard between them.
  s.Add({Wave::Square, 988, 988, 0.08f, 0.002f, 0.02f, 0.5f, 0.02f, 0.35f});
  s.Add({Wave::Square, 1319, 1319, 0.32f, 0.002f, 0.05f, 0.45f, 0.22f, 0.35f, 0.07f});
  // Doubles the second note an octave up, 2 x 1319 = 2638 Hz, with the same delay so that the two
  // are heard as one.
  s.Add({Wave::Sine, 2638, 2638, 0.3f, 0.002f, 0.05f, 0.3f, 0.2f, 0.15f, 0.07f});
  s.LowPass(9000);
  return Finish(s, "coin", Level::Blip);
}

namespace detail {

engine::AudioClipRef MakePopUp() {
  // A round bubble that rises, with a breath of air under it.
  Synth s;
  s.Add({.wave = Wave::Sine,
         .startHz = 320,
         .endHz = 980,
         .duration = 0.11f,
         .attack = 0.004f,
         .decay = 0.04f,
         .sustain = 0.5f,
         .release = 0.05f,
         .gain = 0.8f});
  // Follows the first voice exactly an octave higher, 640 to 1960 Hz against 320 to 980, and ends
  // a little sooner. Changing one slide without the other would pull them apart into two sounds.
  s.Add({.wave = Wave::Triangle,
         .startHz = 640,
         .endHz = 1960,
         .duration = 0.09f,
         .attack = 0.004f,
         .decay = 0.03f,
         .sustain = 0.3f,
         .release = 0.04f,
         .gain = 0.25f});
  // The noise has its own synth so that the low-pass dulls it without touching the bubble.
  Synth air(7);
  air.Add({.wave = Wave::Noise,
           .duration = 0.16f,
           .attack = 0.03f,
           .decay = 0.05f,
           .sustain = 0.4f,
           .release = 0.07f,
           .gain = 0.18f});
  air.LowPass(2500);
  s.Mix(air);
  return Finish(s, "pop_up", Level::Blip);
}

engine::AudioClipRef MakeGem() {
  // Glassy: high sines with a bell-like overtone that rings on.
  Synth s;
  for (int i = 0; i < 3; ++i) {
    // Note numbers 88, 92 and 96, each starting 0.05 s after the one before.
    float hz = NoteHz(88 + 4 * i);
    s.Add({.wave = Wave::Sine,
           .startHz = hz,
           .endHz = hz,
           .duration = 0.45f,
           .attack = 0.002f,
           .decay = 0.08f,
           .sustain = 0.35f,
           .release = 0.3f,
           .gain = 0.5f,
           .delay = 0.05f * i});
    // 2.76 is not a whole multiple, so this partial does not melt into the note as a harmonic
    // would; that gives the struck, metallic colour. It shares its note's delay but is shorter and
    // much quieter, so the plain note is what rings on.
    s.Add({.wave = Wave::Sine,
           .startHz = hz * 2.76f,
           .endHz = hz * 2.76f,
           .duration = 0.25f,
           .attack = 0.002f,
           .decay = 0.06f,
           .sustain = 0.2f,
           .release = 0.15f,
           .gain = 0.15f,
           .delay = 0.05f * i});
  }
  return Finish(s, "gem", Level::Blip);
}

engine::AudioClipRef MakeKatching() {
  // The till: a metal clack, the drawer's bell, then coins.
  Synth s(21);
  // The clack is noise and a low square together at time 0. The rest is placed by delays: the bell
  // at 0.06 s, the coins at 0.18 and 0.25 s.
  s.Add({.wave = Wave::Noise,
         .duration = 0.05f,
         .attack = 0.001f,
         .decay = 0.03f,
         .sustain = 0.1f,
         .release = 0.01f,
         .gain = 0.6f});
  s.Add({.wave = Wave::Square,
         .startHz = 400,
         .endHz = 300,
         .duration = 0.05f,
         .attack = 0.001f,
         .decay = 0.03f,
         .sustain = 0.1f,
         .release = 0.01f,
         .gain = 0.3f});
  // The three pitches stand close to 4 : 5 : 6, a major chord, and start together so that they
  // sound as a single bell.
  for (float hz : {2093.f, 2637.f, 3136.f}) {
    s.Add({.wave = Wave::Sine,
           .startHz = hz,
           .endHz = hz,
           .duration = 0.6f,
           .attack = 0.002f,
           .decay = 0.1f,
           .sustain = 0.35f,
           .release = 0.4f,
           .gain = 0.35f,
           .delay = 0.06f});
  }
  s.Add({.wave = Wave::Square,
         .startHz = 1319,
         .endHz = 1319,
         .duration = 0.07f,
         .attack = 0.002f,
         .decay = 0.02f,
         .sustain = 0.5f,
         .release = 0.02f,
         .gain = 0.22f,
         .delay = 0.18f});
  // Starts at 0.25 s, just as the first coin's 0.07 s from 0.18 s are up. The step from 1319 to
  // 1760 Hz is a fourth, as in MakeCoin.
  s.Add({.wave = Wave::Square,
         .startHz = 1760,
         .endHz = 1760,
         .duration = 0.25f,
         .attack = 0.002f,
         .decay = 0.05f,
         .sustain = 0.4f,
         .release = 0.15f,
         .gain = 0.22f,
         .delay = 0.25f});
  s.LowPass(8000);
  return Finish(s, "katching", Level::Cue);
}

engine::AudioClipRef MakeDrill() {
  // A power drill lowering the car: a buzzing motor that winds up and down.
  Synth s(5);
  // The 34 Hz vibrato is too fast to be heard as a wobble and roughens the tone into a motor's
  // buzz.
  s.Add({.wave = Wave::Saw,
         .startHz = 140,
         .endHz = 190,
         .duration = 0.8f,
         .attack = 0.06f,
         .decay = 0.1f,
         .sustain = 0.8f,
         .release = 0.15f,
         .gain = 0.6f,
         .vibratoHz = 34,
         .vibratoDepth = 0.08f});
  // An octave above the saw, with the same duration and vibrato, so the two bend as one motor.
  // Change their timing together, and the noise's below with it.
  s.Add({.wave = Wave::Square,
         .startHz = 280,
         .endHz = 380,
         .duration = 0.8f,
         .attack = 0.06f,
         .decay = 0.1f,
         .sustain = 0.7f,
         .release = 0.15f,
         .gain = 0.2f,
         .vibratoHz = 34,
         .vibratoDepth = 0.08f});
  s.Add({.wave = Wave::Noise,
         .duration = 0.8f,
         .attack = 0.06f,
         .decay = 0.1f,
         .sustain = 0.6f,
         .release = 0.15f,
         .gain = 0.15f});
  s.LowPass(2600);
  return Finish(s, "drill", Level::Cue);
}

engine::AudioClipRef MakeLockUnlock() {
  // The shackle clicks, the lock clacks open, a small bell says it is free.
  Synth s(9);
  // Two identical clicks, each a burst of noise with a falling square for its pitch. The second is
  // over by 0.14 s, before the bell comes in at 0.16 s.
  for (float at : {0.f, 0.11f}) {
    s.Add({.wave = Wave::Noise,
           .duration = 0.03f,
           .attack = 0.001f,
           .decay = 0.02f,
           .sustain = 0.1f,
           .release = 0.008f,
           .gain = 0.7f,
           .delay = at});
    s.Add({.wave = Wave::Square,
           .startHz = 2200,
           .endHz = 1400,
           .duration = 0.03f,
           .attack = 0.001f,
           .decay = 0.02f,
           .sustain = 0.1f,
           .release = 0.008f,
           .gain = 0.3f,
           .delay = at});
  }
  s.Add({.wave = Wave::Triangle,
         .startHz = 1568,
         .endHz = 1568,
         .duration = 0.4f,
         .attack = 0.003f,
         .decay = 0.08f,
         .sustain = 0.4f,
         .release = 0.25f,
         .gain = 0.4f,
         .delay = 0.16f});
  // A fourth above the first bell note and 0.06 s later, while that one still sounds, so they ring
  // together.
  s.Add({.wave = Wave::Triangle,
         .startHz = 2093,
         .endHz = 2093,
         .duration = 0.45f,
         .attack = 0.003f,
         .decay = 0.08f,
         .sustain = 0.4f,
         .release = 0.3f,
         .gain = 0.35f,
         .delay = 0.22f});
  s.LowPass(9000);
  return Finish(s, "lock_unlock", Level::Cue);
}

engine::AudioClipRef MakeCoverOff() {
  // A tarpaulin pulled off the car: a rising swish of cloth.
  Synth s(33);
  // The attack takes 0.25 s of the 0.55 s, so the noise swells instead of striking; this is what
  // makes it a swish.
  s.Add({.wave = Wave::Noise,
         .duration = 0.55f,
         .attack = 0.25f,
         .decay = 0.1f,
         .sustain = 0.6f,
         .release = 0.18f,
         .gain = 0.8f});
  // Both filters run before the flap is mixed in. Its 60 to 90 Hz lie far below the 400 Hz
  // high-pass and would be all but lost if it were added first.
  s.HighPass(400);
  s.LowPass(3200);
  Synth flap(34);
  flap.Add({.wave = Wave::Sine,
            .startHz = 90,
            .endHz = 60,
            .duration = 0.12f,
            .attack = 0.005f,
            .decay = 0.05f,
            .sustain = 0.3f,
            .release = 0.05f,
            .gain = 0.5f});
  s.Mix(flap, 1, 0.4f);
  return Finish(s, "cover_off", Level::Cue);
}

engine::AudioClipRef MakeCarDrop() {
  // The car lands on the garage floor: a heavy thump, a bounce and a rattle.
  Synth s(41);
  s.Add({.wave = Wave::Sine,
         .startHz = 110,
         .endHz = 38,
         .duration = 0.45f,
         .attack = 0.002f,
         .decay = 0.15f,
         .sustain = 0.3f,
         .release = 0.25f,
         .gain = 1});
  // The bounce comes 0.16 s after the landing with less than half its length and gain, so it is
  // heard as a lighter second hit.
  s.Add({.wave = Wave::Sine,
         .startHz = 90,
         .endHz = 50,
         .duration = 0.2f,
         .attack = 0.002f,
         .decay = 0.08f,
         .sustain = 0.2f,
         .release = 0.1f,
         .gain = 0.4f,
         .delay = 0.16f});
  // Kept apart so that its low-pass works on the noise alone.
  Synth rattle(42);
  rattle.Add({.wave = Wave::Noise,
              .duration = 0.3f,
              .attack = 0.001f,
              .decay = 0.1f,
              .sustain = 0.25f,
              .release = 0.15f,
              .gain = 0.5f});
  rattle.LowPass(1400);
  s.Mix(rattle);
  // Saturation follows the mix so that thump and rattle are driven together; before it, the rattle
  // would stay undistorted.
  s.Saturate(1.5f);
  return Finish(s, "car_drop", Level::Impact);
}

engine::AudioClipRef MakeMapCheckpoint() {
  // The map's marker hops: a soft tick and a ding a fifth up.
  Synth s;
  s.Add({.wave = Wave::Triangle,
         .startHz = 880,
         .endHz = 880,
         .duration = 0.08f,
         .attack = 0.002f,
         .decay = 0.03f,
         .sustain = 0.4f,
         .release = 0.04f,
         .gain = 0.5f});
  // 1319 Hz is one and a half times the tick's 880 Hz, the fifth. It starts 0.01 s before the
  // tick's duration is up, and the sine below adds its octave at the same moment.
  s.Add({.wave = Wave::Triangle,
         .startHz = 1319,
         .endHz = 1319,
         .duration = 0.3f,
         .attack = 0.002f,
         .decay = 0.06f,
         .sustain = 0.35f,
         .release = 0.2f,
         .gain = 0.5f,
         .delay = 0.07f});
  s.Add({.wave = Wave::Sine,
         .startHz = 2637,
         .endHz = 2637,
         .duration = 0.2f,
         .attack = 0.002f,
         .decay = 0.05f,
         .sustain = 0.2f,
         .release = 0.12f,
         .gain = 0.15f,
         .delay = 0.07f});
  return Finish(s, "map_checkpoint", Level::Blip);
}

// An arpeggio up the notes, each a square with a sine an octave above.
void Arpeggio(Synth& s, std::initializer_list<int> notes, float step, float ring, float gain, float start = 0) {
  // Counts the notes for their start times, as the loop itself yields just the note numbers.
  int i = 0;
  for (int n : notes) {
    float hz = NoteHz(n);
    // Notes start step seconds apart and each lasts ring seconds, so a ring longer than the step
    // makes them overlap. With step 0.07 and ring 0.3, four notes start at 0, 0.07, 0.14 and 0.21
    // s. An empty list adds nothing.
    float at = start + step * static_cast<float>(i++);
    // The release grows with ring while attack and decay stay at 0.053 s together, so a longer
    // ring gives a longer tail and the same strike.
    s.Add({.wave = Wave::Square,
           .startHz = hz,
           .endHz = hz,
           .duration = ring,
           .attack = 0.003f,
           .decay = 0.05f,
           .sustain = 0.4f,
           .release = ring * 0.5f,
           .gain = gain,
           .delay = at});
    s.Add({.wave = Wave::Sine,
           .startHz = hz * 2,
           .endHz = hz * 2,
           .duration = ring,
           .attack = 0.003f,
           .decay = 0.05f,
           .sustain = 0.3f,
           .release = ring * 0.5f,
           .gain = gain * 0.5f,
           .delay = at});
  }
}

engine::AudioClipRef MakeChestRewardClaim() {
  Synth s;
  Arpeggio(s, {72, 76, 79, 84}, 0.07f, 0.3f, 0.3f);
  // Starts at 4 x 0.07 = 0.28 s, where a fifth note of the arpeggio would fall, and is 12 note
  // numbers above its last. A change in the number of notes or the step has to be carried over to
  // this delay.
  s.Add({.wave = Wave::Sine,
         .startHz = NoteHz(96),
         .endHz = NoteHz(96),
         .duration = 0.5f,
         .attack = 0.01f,
         .decay = 0.1f,
         .sustain = 0.3f,
         .release = 0.3f,
         .gain = 0.2f,
         .delay = 0.28f});
  s.LowPass(7000);
  return Finish(s, "chest_reward_claim", Level::Cue);
}

engine::AudioClipRef MakeQuestClaim() {
  // Two quick steps up and a bright chord that rings.
  Synth s;
  Arpeggio(s, {67, 71}, 0.08f, 0.14f, 0.3f);
  // The chord enters at 2 x 0.08 = 0.16 s, the next beat after the two steps. Each voice has a
  // gain of 0.18 against the steps' 0.3, because three of them sound at once.
  for (int n : {74, 79, 83}) {
    float hz = NoteHz(n);
    s.Add({.wave = Wave::Square,
           .startHz = hz,
           .endHz = hz,
           .duration = 0.5f,
           .attack = 0.004f,
           .decay = 0.08f,
           .sustain = 0.4f,
           .release = 0.3f,
           .gain = 0.18f,
           .delay = 0.16f});
  }
  s.LowPass(6000);
  return Finish(s, "quest_claim", Level::Cue);
}

engine::AudioClipRef MakeBoxOpen() {
  // The lid flies off with a whoosh, then sparkles tumble down.
  Synth s(55);
  s.Add({.wave = Wave::Noise,
         .duration = 0.35f,
         .attack = 0.12f,
         .decay = 0.08f,
         .sustain = 0.5f,
         .release = 0.12f,
         .gain = 0.5f});
  // Filters the whoosh alone. The sine sweep is added afterwards, since it starts at 200 Hz, well
  // under this high-pass.
  s.HighPass(700);
  s.LowPass(5000);
  s.Add({.wave = Wave::Sine,
         .startHz = 200,
         .endHz = 900,
         .duration = 0.3f,
         .attack = 0.05f,
         .decay = 0.1f,
         .sustain = 0.5f,
         .release = 0.1f,
         .gain = 0.3f});
  Synth sparkle;
  // Arpeggio plays the list in the order given, so falling numbers make it tumble down. On its own
  // synth the run can be placed after the whoosh as a whole.
  Arpeggio(sparkle, {96, 91, 88, 84, 79}, 0.05f, 0.25f, 0.15f);
  s.Mix(sparkle, 1, 0.28f);
  return Finish(s, "box_open", Level::Cue);
}

engine::AudioClipRef MakeLogoSting() {
  // The splash: a soft boom under a chord that blooms upwards, and a shimmer.
  Synth s(77);
  s.Add({.wave = Wave::Sine,
         .startHz = 90,
         .endHz = 45,
         .duration = 0.9f,
         .attack = 0.005f,
         .decay = 0.3f,
         .sustain = 0.2f,
         .release = 0.5f,
         .gain = 0.9f});
  // Index of the note, used by both voices to stagger their entry; it is raised at the end of the
  // loop so that they share a value.
  int i = 0;
  for (int n : {48, 55, 60, 64, 67, 72}) {
    float hz = NoteHz(n);
    // Each note enters 0.06 s later and is 0.06 s shorter, so the triangles all finish at 1.6 s:
    // the last starts at 0.3 s and lasts 1.3 s.
    s.Add({.wave = Wave::Triangle,
           .startHz = hz,
           .endHz = hz,
           .duration = 1.6f - 0.06f * i,
           .attack = 0.02f,
           .decay = 0.3f,
           .sustain = 0.5f,
           .release = 0.8f,
           .gain = 0.3f,
           .delay = 0.06f * i});
    // Tuned 0.3% sharp of the triangle, about 5 cents, which makes the pair beat slowly and sound
    // wider. A larger factor would sound out of tune.
    s.Add({.wave = Wave::Saw,
           .startHz = hz * 1.003f,
           .endHz = hz * 1.003f,
           .duration = 1.4f,
           .attack = 0.1f,
           .decay = 0.3f,
           .sustain = 0.3f,
           .release = 0.7f,
           .gain = 0.08f,
           .delay = 0.06f * i});
    ++i;
  }
  // Softens boom and chord before the shimmer is mixed in, so the shimmer keeps its brightness.
  s.LowPass(3500);
  Synth shimmer(78);
  for (int k = 0; k < 8; ++k) {
    // Cycles through the notes 91, 96 and 101, so the eight voices end on 96. They start 0.09 s
    // apart, from 0.35 to 0.98 s, over the ringing chord.
    float hz = NoteHz(91 + (k % 3) * 5);
    shimmer.Add({.wave = Wave::Sine,
                 .startHz = hz,
                 .endHz = hz,
                 .duration = 0.3f,
                 .attack = 0.005f,
                 .decay = 0.05f,
                 .sustain = 0.3f,
                 .release = 0.2f,
                 .gain = 0.12f,
                 .delay = 0.35f + 0.09f * k});
  }
  s.Mix(shimmer);
  return Finish(s, "logo_sting", Level::Music);
}

engine::AudioClipRef MakeQuestCount() {
  // A ticking counter, ten ticks a second; 0.5 s loops without a seam.
  Synth s;
  // The ticks fall at 0, 0.1, 0.2, 0.3 and 0.4 s.
  for (int k = 0; k < 5; ++k) {
    s.Add({.wave = Wave::Sine,
           .startHz = 1760,
           .endHz = 1500,
           .duration = 0.03f,
           .attack = 0.001f,
           .decay = 0.01f,
           .sustain = 0.3f,
           .release = 0.015f,
           .gain = 0.5f,
           .delay = 0.1f * k});
    // A much shorter, quiet square gives the tick its hard edge; the sine above gives it its body.
    s.Add({.wave = Wave::Square,
           .startHz = 3520,
           .endHz = 3520,
           .duration = 0.012f,
           .attack = 0.001f,
           .decay = 0.005f,
           .sustain = 0.2f,
           .release = 0.005f,
           .gain = 0.1f,
           .delay = 0.1f * k});
  }
  // The length must be the number of ticks times 0.1 s. With 0.5 s the pause from the last tick to
  // the first of the next round is 0.1 s, like the others; any other length would make the count
  // stumble.
  s.FoldIntoLoop(0.5f);
  return Finish(s, "quest_count", Level::Blip);
}

engine::AudioClipRef MakeBoxAmbient() {
  // A magic hum around the closed box: two slightly detuned pads breathing
  // against each other, in whole cycles of their beat so the loop has no seam.
  Synth s;
  const float seconds = 2;
  for (float hz : {220.f, 330.f, 440.f}) {
    // With no attack, decay or release the tone holds the same level from start to end, so the
    // loop's ends meet at full volume.
    s.Add({.wave = Wave::Sine,
           .startHz = hz,
           .endHz = hz,
           .duration = seconds,
           .attack = 0,
           .decay = 0,
           .sustain = 1,
           .release = 0,
           .gain = 0.3f});
    // One hertz above its partner, so the pair beats once a second, twice in the loop. Whole hertz
    // over 2 s also give whole cycles, 440 for 220 Hz and 442 for 221 Hz; a pitch that is not a
    // multiple of 0.5 Hz would click at the seam.
    s.Add({.wave = Wave::Sine,
           .startHz = hz + 1,
           .endHz = hz + 1,
           .duration = seconds,
           .attack = 0,
           .decay = 0,
           .sustain = 1,
           .release = 0,
           .gain = 0.25f});
  }
  // Fits the loop as well: 1760 cycles of the tone and 4 of its 2 Hz vibrato in 2 s.
  s.Add({.wave = Wave::Triangle,
         .startHz = 880,
         .endHz = 880,
         .duration = seconds,
         .attack = 0,
         .decay = 0,
         .sustain = 1,
         .release = 0,
         .gain = 0.05f,
         .vibratoHz = 2,
         .vibratoDepth = 0.004f});
  // Sets the length to exactly 2 s of samples, since surplus samples at the end would break the
  // match between end and start.
  s.Resize(static_cast<size_t>(seconds * kRate));
  return Finish(s, "box_ambient", Level::Loop);
}

}  // namespace detail
}  // namespace art::sounds
