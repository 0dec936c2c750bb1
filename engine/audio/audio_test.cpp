/*
 * Tests sound at several levels: the mixer core fed with commands by hand, sources and the audio
 * system run by frames without a device, the same with the device setting on, and deferred clips.
 * The expected times take a headless frame as a sixtieth of a second. The device setting is shared
 * by the whole process, so a test that turns it on turns it off again at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_core.h"
#include "engine/testing/headless_world.h"

namespace engine {
namespace {

AudioClipRef Tone(int samples, int rate = 44100) {
  // A constant level means each sample differs from silence and the output can be foretold: 0.5 at
  // volume 0.5 gives 0.25.
  std::vector<float> pcm(static_cast<size_t>(samples), 0.5f);
  return AudioClip::FromFloats("tone", pcm, rate);
}

// Renders until the voice falls silent; returns how many output samples it sounded.
int SoundedLength(const AudioClip& clip, float pitch, int outputRate) {
  audio::MixerCore core(outputRate);
  audio::MixerCommand play;
  play.kind = audio::MixerCommand::Kind::Play;
  play.voice = 1;
  play.clip = &clip;
  play.pitch = pitch;
  core.Apply(play);
  std::vector<float> out(256);
  int sounded = 0;
  // The cap on blocks ends the loop even if a voice never falls silent. The longest case below,
  // 8820 samples, needs only 35 blocks.
  for (int block = 0; block < 1000 && core.activeVoices() > 0; ++block) {
    // Cleared for each block, so values left from the last one aren't counted again past the
    // clip's end.
    std::fill(out.begin(), out.end(), 0.f);
    core.Render(out.data(), 256);
    for (float v : out) sounded += v != 0 ? 1 : 0;
  }
  return sounded;
}

TEST(Mixer, PitchResamplesToTheExpectedLength) {
  struct Case {
    float pitch;
    int clipRate, outRate, expected;
  };
  // Expected length is 4410 * outRate / clipRate / pitch: a 22050 Hz clip at pitch 1 gives 4410 *
  // 2 = 8820. The last case shows the mixer's own limit on pitch, since 1470 is 4410 / 3, not 4410
  // / 5.
  for (const Case& c : {Case{1, 44100, 44100, 4410}, Case{0.5f, 44100, 44100, 8820}, Case{2, 44100, 44100, 2205},
                        Case{1, 22050, 44100, 8820}, Case{2, 22050, 44100, 4410}, Case{5, 44100, 44100, 1470}}) {
    auto clip = Tone(4410, c.clipRate);
    EXPECT_NEAR(SoundedLength(*clip, c.pitch, c.outRate), c.expected, 2) << "pitch " << c.pitch;
  }
}

TEST(Mixer, LoopsVolumesAndMissingClips) {
  auto clip = Tone(100);
  audio::MixerCore core(44100);
  audio::MixerCommand play;
  play.kind = audio::MixerCommand::Kind::Play;
  play.voice = 7;
  play.clip = clip.get();
  play.loop = true;
  play.volume = 0.5f;
  core.Apply(play);
  std::vector<float> out(1000, 0.f);
  core.Render(out.data(), 1000);
  EXPECT_EQ(core.activeVoices(), 1);
  // The 100-sample clip has to go round ten times to reach this sample, so a voice that didn't
  // loop would leave 0 here.
  EXPECT_NEAR(out[999], 0.25f, 1e-3);
  audio::MixerCommand stop;
  stop.kind = audio::MixerCommand::Kind::Stop;
  stop.voice = 7;
  core.Apply(stop);
  EXPECT_EQ(core.activeVoices(), 0);
  // Neither a null clip nor one without samples may take up a voice.
  play.clip = nullptr;
  core.Apply(play);
  EXPECT_EQ(core.activeVoices(), 0);
  AudioClip empty;
  play.clip = &empty;
  core.Apply(play);
  EXPECT_EQ(core.activeVoices(), 0);
  // More sounds than voices: the extra ones are dropped, nothing breaks.
  play.clip = clip.get();
  // A hundred plays, each under its own voice number. Voice 7 was stopped above, so all the voices
  // counted below come from this loop.
  for (uint32_t v = 100; v < 200; ++v) {
    play.voice = v;
    core.Apply(play);
  }
  EXPECT_EQ(core.activeVoices(), audio::MixerCore::kVoices);
}

TEST(AudioSource, PlaysForTheClipLengthOverPitchWithoutADevice) {
  testing::HeadlessWorld w;
  GameObject& o = w.CreateGameObject("speaker");
  auto& src = o.AddComponent<AudioSource>();
  src.clip = Tone(44100);  // one second
  src.pitch(2);
  src.Play();
  EXPECT_FALSE(AudioSystem::Get().hasDevice());
  EXPECT_TRUE(src.isPlaying());
  // 27 frames are 0.45 s of real time, and at pitch 2 that is 0.9 s of the clip.
  w.RunFrames(27);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 0.9f, 0.02f);
  // 32 frames in all make about 1.07 s of the clip, just past its end.
  w.RunFrames(5);
  EXPECT_FALSE(src.isPlaying());
  // Looping keeps going; pause holds the place.
  src.loop(true);
  src.pitch(1);
  src.Play();
  // 1.5 s of a looping one-second clip: one full lap and half of the next.
  w.RunFrames(90);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 0.5f, 0.02f);
  src.Pause();
  w.RunFrames(30);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_NEAR(src.time(), 0.5f, 0.02f);
  src.UnPause();
  EXPECT_TRUE(src.isPlaying());
  src.pitch(50);
  EXPECT_FLOAT_EQ(src.pitch(), 3);
  src.pitch(0);
  EXPECT_FLOAT_EQ(src.pitch(), 0.1f);
  // Disabling the object reaches OnDisable, which stops the source although it loops.
  o.SetActive(false);
  EXPECT_FALSE(src.isPlaying());
}

TEST(AudioSource, OneShotsOverlap) {
  testing::HeadlessWorld w;
  GameObject& o = w.CreateGameObject("speaker");
  auto& src = o.AddComponent<AudioSource>();
  auto click = Tone(4410);  // 0.1 s
  src.PlayOneShot(click, 0.5f);
  src.PlayOneShot(click);
  // A null clip is ignored, so the count below stays at two.
  src.PlayOneShot(nullptr);
  EXPECT_EQ(AudioSystem::Get().oneShotsPlaying(), 2);
  EXPECT_FALSE(src.isPlaying());
  // Eight frames are about 0.13 s, longer than the 0.1 s click.
  w.RunFrames(8);
  EXPECT_EQ(AudioSystem::Get().oneShotsPlaying(), 0);
  src.Play();  // no clip: nothing
  EXPECT_FALSE(src.isPlaying());
}

TEST(AudioSystem, AGlobalPauseHoldsEverySoundInItsPlace) {
  testing::HeadlessWorld w;
  auto& music = w.CreateGameObject("music").AddComponent<AudioSource>();
  music.clip = Tone(44100);
  music.loop(true);
  music.Play();
  auto& engineSound = w.CreateGameObject("engine").AddComponent<AudioSource>();
  engineSound.clip = Tone(44100);
  engineSound.Play();
  engineSound.PlayOneShot(Tone(4410));  // 0.1 s
  // Half a second: both sources are in the middle of their clips and the one-shot is over.
  w.RunFrames(30);
  auto& audio = AudioSystem::Get();
  audio.paused(true);
  // Two seconds, longer than the whole engine clip, so a pause that let time pass would end that
  // sound.
  w.RunFrames(120);
  EXPECT_NEAR(music.time(), 0.5f, 0.02f);
  EXPECT_NEAR(engineSound.time(), 0.5f, 0.02f) << "a clip shorter than the pause is not over";
  EXPECT_TRUE(engineSound.isPlaying());
  EXPECT_EQ(audio.oneShotsPlaying(), 0) << "the one-shot had ended before the pause";
  engineSound.PlayOneShot(Tone(4410));
  // Half a second would be enough to finish this 0.1 s one-shot if it weren't held.
  w.RunFrames(30);
  EXPECT_EQ(audio.oneShotsPlaying(), 1) << "a sound started while paused waits";
  audio.paused(false);
  // A quarter of a second more brings the music from 0.5 to 0.75 s and outlasts the one-shot that
  // waited.
  w.RunFrames(15);
  EXPECT_NEAR(music.time(), 0.75f, 0.02f);
  EXPECT_EQ(audio.oneShotsPlaying(), 0);
}

TEST(Mixer, RendersSilenceWhilePausedAndGoesOnFromThePlace) {
  auto clip = AudioClip::FromFloats(
      "ramp",
      [] {
        std::vector<float> pcm(2000);
        // Sample i holds i / 2000, so an output value tells the place in the clip: 0.25 is sample
        // 500.
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<float>(i) / 2000.f;
        return pcm;
      }(),
      44100);
  audio::MixerCore core(44100);
  audio::MixerCommand c;
  c.kind = audio::MixerCommand::Kind::Play;
  c.voice = 1;
  c.clip = clip.get();
  core.Apply(c);
  std::vector<float> out(500, 0.f);
  core.Render(out.data(), 500);
  c.kind = audio::MixerCommand::Kind::PauseAll;
  core.Apply(c);
  // The buffer still holds the first part of the ramp; without clearing it the check for silence
  // would see old values.
  std::fill(out.begin(), out.end(), 0.f);
  core.Render(out.data(), 500);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.f);
  c.kind = audio::MixerCommand::Kind::ResumeAll;
  core.Apply(c);
  core.Render(out.data(), 1);
  EXPECT_NEAR(out[0], 0.25f, 2e-3) << "the ramp goes on from sample 500";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(AudioSystem, RealDeviceTakesCommandsFromTheQueue) {
  // Set before anything makes the audio system, as its constructor is where the device is opened.
  AudioSystem::UseDevice(true);  // the dummy SDL driver under tests
  testing::HeadlessWorld w;
  GameObject& o = w.CreateGameObject("speaker");
  auto& src = o.AddComponent<AudioSource>();
  src.clip = AudioClip::FromFloats("hum", std::vector<float>(4410, 0.2f), 44100);
  src.loop(true);
  src.Play();
  // Each call on a playing source sends one command. These twenty and the Play are far below the
  // queue's 1024 places, so none should be dropped even if the callback hasn't run yet.
  for (int i = 0; i < 20; ++i) src.volume(i / 20.f);
  w.RunFrames(10);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_EQ(AudioSystem::Get().droppedCommands(), 0);
  AudioSystem::UseDevice(false);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A deferred clip of a tenth of a second that counts how often it is made.
struct CountedClip {
  // The maker keeps a pointer to this struct, so the struct has to stay in place until the samples
  // are made. `madeLength` may differ from the promised 4410 to test cutting and padding.
  explicit CountedClip(size_t madeLength = 4410) {
    clip = AudioClip::Deferred("counted", 44100, 4410, [this, madeLength] {
      ++makes;
      return std::vector<int16_t>(madeLength, 1000);
    });
  }
  // Atomic, since the worker thread may count a make while the test reads it.
  std::atomic<int> makes{0};
  AudioClipRef clip;
};

TEST(DeferredClip, PlaysItsLengthOnTheNullDeviceWithoutBeingMade) {
  testing::HeadlessWorld w;
  CountedClip counted;
  auto& src = w.CreateGameObject("speaker").AddComponent<AudioSource>();
  src.clip = counted.clip;
  src.Play();
  src.PlayOneShot(counted.clip);
  w.RunFrames(5);  // 0.083 s of a 0.1 s clip
  EXPECT_TRUE(src.isPlaying());
  EXPECT_EQ(AudioSystem::Get().oneShotsPlaying(), 1);
  // Seven frames are about 0.117 s, past the end of the clip.
  w.RunFrames(2);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(AudioSystem::Get().oneShotsPlaying(), 0);
  // Play state used only the promised length, so both the source and the one-shot ended without
  // the maker being called.
  EXPECT_EQ(counted.makes, 0);
  // Asked for, the samples are made once.
  EXPECT_EQ(counted.clip->samples().size(), 4410u);
  EXPECT_EQ(counted.clip->samples()[0], 1000);
  EXPECT_EQ(counted.makes, 1);
}

TEST(DeferredClip, IsMadeBeforeADevicePlaysItAndAheadOnTheWorker) {
  AudioSystem::UseDevice(true);  // the dummy SDL driver under tests
  {
    // The inner block destroys the world before the device setting is turned off below.
    testing::HeadlessWorld w;
    CountedClip ahead;
    // Nobody asks: the worker makes it soon after it exists.
    for (int i = 0; i < 200 && !ahead.clip->made(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(ahead.clip->made());
    CountedClip played;
    auto& src = w.CreateGameObject("speaker").AddComponent<AudioSource>();
    src.clip = played.clip;
    src.Play();
    EXPECT_TRUE(played.clip->made()) << "made before the mixer hears of it";
    w.RunFrames(2);
    // One make each: the worker and Play may both ask for the samples of `played`, but only one of
    // them runs the maker.
    EXPECT_EQ(ahead.makes + played.makes, 2);
  }
  AudioSystem::UseDevice(false);
}

TEST(DeferredClip, KeepsTheLengthItPromisedWhateverItsMakerGives) {
  // Too short, exact and too long: 100 samples are padded with zeros, 9000 are cut, and the length
  // in seconds stays 4410 / 44100 = 0.1.
  for (size_t made : {100u, 4410u, 9000u}) {
    CountedClip c(made);
    EXPECT_EQ(c.clip->samples().size(), 4410u) << made;
    EXPECT_EQ(c.clip->length(), 0.1f);
  }
}

}  // namespace
}  // namespace engine
