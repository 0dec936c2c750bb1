#include "art/sounds/sound_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "art/sounds/synth.h"

namespace art::sounds {
namespace {

TEST(SoundBank, ClipsAreShortCleanAndKept) {
  struct Case {
    const char* name;
    float minSeconds, maxSeconds;
  };
  for (const Case& c : {Case{"click", 0.02f, 0.1f}, Case{"coin", 0.2f, 0.6f}, Case{"engine_loop", 0.3f, 1.f}}) {
    auto clip = GetClip(c.name);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip, GetClip(c.name));
    EXPECT_EQ(clip->frequency, kRate);
    EXPECT_GE(clip->length(), c.minSeconds) << c.name;
    EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
    int peak = 0;
    for (int16_t v : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 32767 / 4) << c.name << " is audible";
    EXPECT_LT(peak, 32767 * 0.7) << c.name << " leaves headroom";
  }
  EXPECT_EQ(GetClip("no such sound"), nullptr);
}

TEST(SoundBank, EngineLoopHasNoSeam) {
  auto clip = GetClip("engine_loop");
  const auto& s = clip->samples;
  // The step from the last sample to the first is no bigger than steps inside the clip.
  int biggest = 0;
  for (size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), biggest);
}

}  // namespace
}  // namespace art::sounds
