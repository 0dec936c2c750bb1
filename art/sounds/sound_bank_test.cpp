/*
 * Walks the list from ClipNames and fetches each clip through GetClip, so a newly listed clip is
 * checked with no change here. The first test covers caching, name, rate, length and peak of each
 * clip. The next two compare loudness between clips and look at the joint of each loop. The last
 * one drives Synth directly, without the bank.
 */
#include "art/sounds/sound_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "art/sounds/synth.h"

namespace art::sounds {
namespace {

// Gives loudness as a fraction of full scale. The sum is a double because one squared sample can
// pass 1e9 and a float total would drop the small ones. The clip needs at least one sample, or
// this is 0/0.
float Rms(const engine::AudioClip& c) {
  double sum = 0;
  for (int16_t v : c.samples()) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / c.samples().size()) / 32767);
}

int Peak(const engine::AudioClip& c) {
  int peak = 0;
  for (int16_t v : c.samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// HILLHORDE_KEEP_SOUNDS=DIR writes every clip there as a WAV file for a person to listen to.
void KeepWav(const engine::AudioClip& c) {
  const char* keep = std::getenv("HILLHORDE_KEEP_SOUNDS");
  if (!keep) return;
  std::ofstream f(std::filesystem::path(keep) / (c.name + ".wav"), std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(c.samples().size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes: 36 bytes of header remain, then the data. A clip
  // of 1000 samples has 2000 data bytes and writes 2036.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  // Format 1 is plain PCM, followed by one channel. With 16-bit mono a frame is 2 bytes, hence the
  // byte rate of twice the frequency below.
  u16(1);
  u16(1);
  u32(c.frequency);
  u32(c.frequency * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(c.samples().data()), bytes);
}

TEST(SoundBank, EveryClipIsMadeOnceAudibleAndLeavesHeadroom) {
  auto names = ClipNames();
  EXPECT_GE(names.size(), 35u);
  for (const std::string& name : names) {
    auto clip = GetClip(name);
    ASSERT_TRUE(clip) << name;
    // Compares the pointers, so the second call must return the very same clip and not an equal
    // copy.
    EXPECT_EQ(clip, GetClip(name)) << name << " is kept";
    EXPECT_EQ(clip->name, name);
    EXPECT_EQ(clip->frequency, kRate);
    // Its length is known before it is made, from the recipe itself.
    EXPECT_EQ(clip->sampleCount(), MakeClip(name)->sampleCount()) << name;
    EXPECT_EQ(clip->samples().size(), clip->sampleCount()) << name;
    float seconds = clip->length();
    if (name.starts_with("music_")) {
      EXPECT_GE(seconds, 5.f) << name;
      EXPECT_LE(seconds, 12.f) << name;
    } else {
      EXPECT_GE(seconds, 0.02f) << name;
      EXPECT_LE(seconds, 2.f) << name << ": effects stay short";
    }
    EXPECT_GT(Peak(*clip), 32767 / 5) << name << " is audible";
    EXPECT_LT(Peak(*clip), 32767 * 0.7) << name << " leaves headroom";
    KeepWav(*clip);
  }
  EXPECT_EQ(GetClip("no such sound"), nullptr);
}

TEST(SoundBank, ClipsOfAKindAreEquallyLoudAndMusicSitsUnderEffects) {
  // Loudness within a kind stays within a factor of about two (6 dB), and no
  // loop or music track is louder than the loudest effects.
  float loudestEffect = 0, loudestBed = 0;
  float quietest = 1, loudest = 0;
  for (const std::string& name : ClipNames()) {
    float r = Rms(*GetClip(name));
    if (IsLoop(name)) {
      loudestBed = std::max(loudestBed, r);
    } else {
      loudestEffect = std::max(loudestEffect, r);
      quietest = std::min(quietest, r);
      loudest = std::max(loudest, r);
    }
  }
  EXPECT_LT(loudest / quietest, 2.5f);
  EXPECT_LE(loudestBed, loudestEffect);
}

TEST(SoundBank, LoopsHaveNoSeam) {
  for (const std::string& name : ClipNames()) {
    if (!IsLoop(name)) continue;
    // The handle from GetClip is gone after this statement, so the reference relies on the bank
    // keeping the clip.
    const auto& s = GetClip(name)->samples();
    // The step from the last sample to the first is no bigger than steps inside the clip.
    int biggest = 0;
    for (size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), biggest) << name;
  }
}

// The tone sounds from 0.8 s to 1.3 s, so folding at 1 s moves its last 0.3 s to the start. A full
// sine averages about 0.64 in magnitude, which clears the 0.5 asked of the first 0.2 s; unfolded,
// that stretch would be silent.
TEST(Synth, FoldIntoLoopCarriesTheTailToTheStart) {
  Synth s;
  s.Add({.wave = Wave::Sine,
         .startHz = 440,
         .endHz = 440,
         .duration = 0.5f,
         .attack = 0,
         .decay = 0,
         .sustain = 1,
         .release = 0,
         .gain = 1,
         .delay = 0.8f});
  s.FoldIntoLoop(1);
  ASSERT_EQ(s.samples().size(), static_cast<size_t>(kRate));
  float startEnergy = 0;
  for (int i = 0; i < kRate / 5; ++i) startEnergy += std::fabs(s.samples()[i]);
  EXPECT_GT(startEnergy, kRate / 5 * 0.5f) << "the part past 1 s now plays at the start";
}

}  // namespace
}  // namespace art::sounds
