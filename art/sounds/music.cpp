// The two music loops, written on a step grid: drums, bass, chords and a lead.
// Notes that ring past the end fold back onto the start, so each loop is seamless.
#include <array>
#include <vector>

#include "art/sounds/clip_makers.h"

namespace art::sounds::detail {
namespace {

// Converts musical time to seconds, counting four beats to a bar. At 104 bpm a beat lasts about
// 0.577 s, so the menu loop's 16 beats last about 9.23 s.
struct Grid {
  float bpm;
  int bars;
  float Seconds(float beats) const { return beats * 60.f / bpm; }
  float length() const { return Seconds(4.f * bars); }
};

// Hits gather in three separate synths so that the high-pass filters in MixInto reach only the
// noise and the hats, leaving the low end of the kick and the snare's tone whole.
struct Drums {
  Synth body{201};
  Synth noise{202};
  Synth hats{203};

  void Kick(const Grid& g, float beat, float gain = 1) {
    body.Add({.wave = Wave::Sine,
              .startHz = 150,
              .endHz = 42,
              .duration = 0.22f,
              .attack = 0.001f,
              .decay = 0.12f,
              .sustain = 0.2f,
              .release = 0.08f,
              .gain = gain,
              .delay = g.Seconds(beat)});
  }
  // Two layers struck at the same moment: a short falling tone in body and a longer hiss in noise.
  // The gain scales both, so a softer hit keeps its balance: 0.7 gives 0.245 and 0.385.
  void Snare(const Grid& g, float beat, float gain = 1) {
    body.Add({.wave = Wave::Triangle,
              .startHz = 240,
              .endHz = 170,
              .duration = 0.09f,
              .attack = 0.001f,
              .decay = 0.04f,
              .sustain = 0.2f,
              .release = 0.04f,
              .gain = 0.35f * gain,
              .delay = g.Seconds(beat)});
    noise.Add({.wave = Wave::Noise,
               .duration = 0.16f,
               .attack = 0.001f,
               .decay = 0.05f,
               .sustain = 0.25f,
               .release = 0.08f,
               .gain = 0.55f * gain,
               .delay = g.Seconds(beat)});
  }
  void Hat(const Grid& g, float beat, float gain) {
    hats.Add({.wave = Wave::Noise,
              .duration = 0.04f,
              .attack = 0.001f,
              .decay = 0.015f,
              .sustain = 0.15f,
              .release = 0.02f,
              .gain = gain,
              .delay = g.Seconds(beat)});
  }
  // Call once, after the last hit: the filters work in place on what the synths hold by then, and
  // a second call would filter and add the drums again.
  void MixInto(Synth& out) {
    noise.HighPass(1200);
    hats.HighPass(6500);
    out.Mix(body);
    out.Mix(noise);
    out.Mix(hats);
  }
};

void Note(Synth& s, const Grid& g, Wave w, int midi, float beat, float beats, float gain, float attack = 0.005f,
          float sustain = 0.6f) {
  float hz = NoteHz(midi);
  float len = g.Seconds(beats);
  s.Add({.wave = w,
         .startHz = hz,
         .endHz = hz,
         .duration = len,
         .attack = attack,
         .decay = len * 0.3f,
         .sustain = sustain,
         .release = std::min(0.08f, len * 0.4f),
         .gain = gain,
         .delay = g.Seconds(beat)});
}

/// A lead line: (beat, beats, note) steps within one pass of the loop.
struct Step {
  float beat, beats;
  int note;
};

}  // namespace

engine::AudioClipRef MakeMenuMusic() {
  // The garage: a bouncy major groove, C Am F G.
  const Grid g{104, 4};
  // Indexed by bar, like the roots below, so both need an entry for every bar of the grid; raising
  // the bar count alone would read past their ends.
  const std::array<std::array<int, 3>, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
  const std::array<int, 4> roots{36, 33, 29, 31};
  Synth s(210);
  Drums d;
  Synth chordsBus(211), bass(212), lead(213);
  for (int bar = 0; bar < g.bars; ++bar) {
    float b0 = 4.f * bar;
    d.Kick(g, b0);
    d.Kick(g, b0 + 2);
    d.Kick(g, b0 + 2.5f, 0.6f);
    d.Snare(g, b0 + 1, 0.7f);
    d.Snare(g, b0 + 3, 0.7f);
    // Odd steps fall between the beats and are louder, landing together with the chord stabs.
    for (int e = 0; e < 8; ++e) d.Hat(g, b0 + 0.5f * e, e % 2 ? 0.3f : 0.16f);
    // Off-beat chord stabs.
    for (int k = 0; k < 4; ++k) {
      for (int n : chords[bar]) Note(chordsBus, g, Wave::Saw, n, b0 + k + 0.5f, 0.35f, 0.12f, 0.004f, 0.3f);
    }
    int r = roots[bar];
    // The bass moves root, root, fifth, octave, fifth; in the first bar that is 36, 36, 43, 48,
    // 43.
    Note(bass, g, Wave::Triangle, r, b0, 1, 0.5f);
    Note(bass, g, Wave::Triangle, r, b0 + 1.5f, 0.5f, 0.45f);
    Note(bass, g, Wave::Triangle, r + 7, b0 + 2, 1, 0.45f);
    Note(bass, g, Wave::Triangle, r + 12, b0 + 3, 0.5f, 0.4f);
    Note(bass, g, Wave::Triangle, r + 7, b0 + 3.5f, 0.5f, 0.4f);
  }
  // Beats count from the start of the loop, not of the bar, so 4 opens the second bar. The last
  // note ends at 15.5, leaving half a beat of rest before the repeat.
  const Step melody[] = {{0, 0.5f, 76},     {0.5f, 0.5f, 79}, {1, 1, 81},        {2.5f, 0.5f, 79}, {3, 1, 76},
                         {4, 0.5f, 72},     {4.5f, 0.5f, 76}, {5, 1.5f, 79},     {7, 1, 76},       {8, 0.5f, 77},
                         {8.5f, 0.5f, 76},  {9, 1, 72},       {10.5f, 0.5f, 69}, {11, 1, 72},      {12, 0.5f, 74},
                         {12.5f, 0.5f, 76}, {13, 0.5f, 79},   {13.5f, 0.5f, 81}, {14, 1.5f, 79}};
  for (const Step& st : melody) {
    Note(lead, g, Wave::Square, st.note, st.beat, st.beats, 0.16f, 0.004f, 0.45f);
    Note(lead, g, Wave::Sine, st.note + 12, st.beat, st.beats, 0.07f, 0.004f, 0.4f);
  }
  // Each part is filtered while it is still alone; after the mix, the same cutoff would dull the
  // drums too.
  chordsBus.LowPass(2200);
  bass.LowPass(1200);
  lead.LowPass(4200);
  d.MixInto(s);
  s.Mix(chordsBus);
  s.Mix(bass);
  s.Mix(lead);
  // Folding follows the last Mix so that the tails of all parts wrap round, and precedes Normalize
  // because the overlap can change the peaks.
  s.FoldIntoLoop(g.length());
  s.Normalize(1);
  s.Saturate(1.6f);  // rounds the kick's peaks so the groove sits at a steady level
  return Finish(s, "music_menu", Level::Music);
}

engine::AudioClipRef MakeStageMusic() {
  // The road: a driving minor rock loop, Am F C G, eighth-note bass and a riff.
  const Grid g{140, 4};
  const std::array<int, 4> roots{33, 29, 36, 31};
  const std::array<std::array<int, 3>, 4> chords{{{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}};
  Synth s(220);
  Drums d;
  Synth bass(221), power(222), lead(223);
  for (int bar = 0; bar < g.bars; ++bar) {
    float b0 = 4.f * bar;
    for (int k = 0; k < 4; ++k) d.Kick(g, b0 + k, 0.9f);
    d.Snare(g, b0 + 1);
    d.Snare(g, b0 + 3);
    // A fill leads into the repeat, with extra snares at beats 15.5 and 15.75. The last starts at
    // 6.75 s, so its 0.16 s of noise crosses the loop's end at about 6.857 s and the rest lands on
    // the start.
    if (bar == g.bars - 1) {
      d.Snare(g, b0 + 3.5f, 0.6f);
      d.Snare(g, b0 + 3.75f, 0.7f);
    }
    // Sixteenth steps, where the remainder 2 picks the half-beats 0.5, 1.5, 2.5 and 3.5 for the
    // louder hat.
    for (int e = 0; e < 16; ++e) d.Hat(g, b0 + 0.25f * e, e % 4 == 2 ? 0.32f : 0.16f);
    for (int e = 0; e < 8; ++e) {
      // The bar's last eighth jumps up an octave, from 33 to 45 in the first bar.
      int n = roots[bar] + (e == 7 ? 12 : 0);
      Note(bass, g, Wave::Saw, n, b0 + 0.5f * e, 0.45f, 0.35f, 0.003f, 0.7f);
    }
    // Chugging power chords on the beat, ringing longer on the bar's first.
    for (int k = 0; k < 4; ++k) {
      float len = k == 0 ? 0.9f : 0.3f;
      for (int n : {chords[bar][0], chords[bar][0] + 7}) Note(power, g, Wave::Square, n, b0 + k, len, 0.09f);
    }
  }
  const Step riff[] = {{0, 0.5f, 69},    {0.5f, 0.5f, 72}, {1, 0.5f, 76},     {1.5f, 1, 74},  {3, 0.5f, 72},
                       {3.5f, 0.5f, 69}, {4, 0.5f, 65},    {4.5f, 0.5f, 69},  {5, 1, 72},     {6.5f, 0.5f, 69},
                       {7, 1, 67},       {8, 0.5f, 72},    {8.5f, 0.5f, 76},  {9, 0.5f, 79},  {9.5f, 1, 76},
                       {11, 1, 74},      {12, 0.5f, 71},   {12.5f, 0.5f, 74}, {13, 0.5f, 79}, {13.5f, 0.5f, 74},
                       {14, 1.5f, 71}};
  for (const Step& st : riff) {
    Note(lead, g, Wave::Saw, st.note, st.beat, st.beats, 0.13f, 0.004f, 0.55f);
    Note(lead, g, Wave::Square, st.note - 12, st.beat, st.beats, 0.05f, 0.004f, 0.5f);
  }
  bass.LowPass(700);
  power.LowPass(1800);
  // Saturating after the low-pass lets the distortion add overtones above the cutoff; in the other
  // order the filter would remove much of them.
  power.Saturate(2);
  lead.LowPass(3200);
  d.MixInto(s);
  s.Mix(bass);
  s.Mix(power);
  s.Mix(lead, 0.9f);
  s.FoldIntoLoop(g.length());
  // Saturation depends on the input level, so the peak is set first; Finish then sets the loudness
  // of the result.
  s.Normalize(1);
  s.Saturate(1.6f);
  return Finish(s, "music_stage", Level::Music);
}

}  // namespace art::sounds::detail
