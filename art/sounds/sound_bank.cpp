/*
 * Maps clip names to the recipes that synthesise them and hands out the resulting clips. GetClip
 * first runs a recipe in measuring mode, where Finish returns only a length, then keeps a deferred
 * clip that runs the same recipe again when its samples are wanted. On that second run Finish
 * levels the sound by its kind and returns real samples. MakeClip skips the cache and runs the
 * recipe directly. Both look names up in one table, which is built on first use and not changed
 * afterwards.
 */
#include "art/sounds/sound_bank.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>

#include "art/sounds/clip_makers.h"

namespace art::sounds {

namespace detail {

// These recipes are defined in other source files, so each declaration must match its definition
// in namespace and parameters, or the link fails.
engine::AudioClipRef MakePopUp();
engine::AudioClipRef MakeGem();
engine::AudioClipRef MakeKatching();
engine::AudioClipRef MakeDrill();
engine::AudioClipRef MakeLockUnlock();
engine::AudioClipRef MakeCoverOff();
engine::AudioClipRef MakeCarDrop();
engine::AudioClipRef MakeMapCheckpoint();
engine::AudioClipRef MakeChestRewardClaim();
engine::AudioClipRef MakeQuestClaim();
engine::AudioClipRef MakeBoxOpen();
engine::AudioClipRef MakeLogoSting();
engine::AudioClipRef MakeQuestCount();
engine::AudioClipRef MakeBoxAmbient();
engine::AudioClipRef MakeZombieSplat();
engine::AudioClipRef MakeWaterDive();
engine::AudioClipRef MakeBalloonPop(const char* name, float pitchHz, uint32_t seed);
engine::AudioClipRef MakeCarDoorSlam();
engine::AudioClipRef MakeOutOfFuel();
engine::AudioClipRef MakeRedEyes();
engine::AudioClipRef MakeStageCompleted();
engine::AudioClipRef MakeDoubleReward();
engine::AudioClipRef MakeChestCollected();
engine::AudioClipRef MakeTurbo();
engine::AudioClipRef MakeExplosion();
engine::AudioClipRef MakeCrateBreak();
engine::AudioClipRef MakeBarrelBreak();
engine::AudioClipRef MakeMenuMusic();
engine::AudioClipRef MakeStageMusic();

// The last step of a recipe, after filters and mixing, so the gains inside a recipe set only the
// balance between its layers. It rescales the synth it is given.
engine::AudioClipRef Finish(Synth& s, std::string name, Level level) {
  // Loudness (RMS) per kind, each capped at a peak that leaves headroom for a
  // few sounds at once over the music.
  struct Target {
    float rms, peak;
  };
  // Each Level passed in needs an entry here, since at() throws on a missing key.
  static const std::map<Level, Target> targets = {{Level::Blip, {0.11f, 0.5f}},
                                                  {Level::Cue, {0.13f, 0.55f}},
                                                  {Level::Impact, {0.17f, 0.65f}},
                                                  {Level::Loop, {0.12f, 0.5f}},
                                                  {Level::Music, {0.12f, 0.45f}}};
  // Leaves before any levelling, as only the length matters while measuring. The clip gets no
  // function to make samples, and GetClip reads nothing from it but its sample count.
  if (s.measuring()) return engine::AudioClip::Deferred(std::move(name), kRate, s.size(), nullptr);
  const Target& t = targets.at(level);
  s.NormalizeLoudness(t.rms, t.peak);
  return engine::AudioClip::FromFloats(std::move(name), s.samples(), kRate);
}

}  // namespace detail

namespace {

using Maker = std::function<engine::AudioClipRef()>;

// A local static is built at the first call, so lookups do not depend on the order in which
// globals start up. std::less<> lets find take a string_view without building a string. Recipes
// with parameters are wrapped in lambdas that repeat the key as the clip's name, so change both
// together.
const std::map<std::string, Maker, std::less<>>& Makers() {
  using namespace detail;
  static const std::map<std::string, Maker, std::less<>> makers = {
      {"click", MakeClick},
      {"coin", MakeCoin},
      {"pop_up", MakePopUp},
      {"gem", MakeGem},
      {"katching", MakeKatching},
      {"drill", MakeDrill},
      {"lock_unlock", MakeLockUnlock},
      {"cover_off", MakeCoverOff},
      {"car_drop", MakeCarDrop},
      {"map_checkpoint", MakeMapCheckpoint},
      {"chest_reward_claim", MakeChestRewardClaim},
      {"quest_claim", MakeQuestClaim},
      {"box_open", MakeBoxOpen},
      {"logo_sting", MakeLogoSting},
      {"quest_count", MakeQuestCount},
      {"box_ambient", MakeBoxAmbient},
      {"engine_loop", MakeEngineLoop},
      {"turbo_loop", MakeTurboLoop},
      {"chest_collected", MakeChestCollected},
      {"zombie_roar_1", [] { return MakeRoar("zombie_roar_1", 120, 80, 301); }},
      {"zombie_roar_2", [] { return MakeRoar("zombie_roar_2", 95, 60, 302); }},
      {"zombie_death_1", [] { return MakeDeath("zombie_death_1", 170, 60, 303); }},
      {"zombie_death_2", [] { return MakeDeath("zombie_death_2", 140, 50, 304); }},
      {"zombie_splat", MakeZombieSplat},
      {"shot_1", [] { return MakeShot("shot_1", 1100, 305); }},
      {"shot_2", [] { return MakeShot("shot_2", 850, 306); }},
      {"water_dive", MakeWaterDive},
      {"balloon_pop_1", [] { return MakeBalloonPop("balloon_pop_1", 520, 311); }},
      {"balloon_pop_2", [] { return MakeBalloonPop("balloon_pop_2", 430, 312); }},
      {"mud_dive_1", [] { return MakeMud("mud_dive_1", 9, 307); }},
      {"mud_dive_2", [] { return MakeMud("mud_dive_2", 13, 308); }},
      {"car_door_slam", MakeCarDoorSlam},
      {"out_of_fuel", MakeOutOfFuel},
      {"red_eyes", MakeRedEyes},
      {"stage_completed", MakeStageCompleted},
      {"double_reward", MakeDoubleReward},
      {"turbo", MakeTurbo},
      {"explosion", MakeExplosion},
      {"crate_break", MakeCrateBreak},
      {"barrel_break", MakeBarrelBreak},
      {"music_menu", MakeMenuMusic},
      {"music_stage", MakeStageMusic},
      {"rain_loop", MakeRainLoop},
      {"geyser_loop", MakeGeyserLoop},
      {"magnet_loop", MakeMagnetLoop},
      {"tree_fall_front", MakeTreeFallFront},
      {"tree_fall_back", MakeTreeFallBack},
      {"straw", MakeStraw},
      {"beam_fall", MakeBeamFall},
      {"beam_break", MakeBeamBreak},
      {"distress_loop", MakeDistressLoop},
  };
  return makers;
}

}  // namespace

// The lock is held through lookup, measuring and storing, so two threads asking for a new name get
// the same clip. A recipe must not call GetClip itself, because this mutex cannot be locked twice
// by one thread. Unknown names are not stored.
engine::AudioClipRef GetClip(std::string_view name) {
  static std::mutex lock;
  static std::map<std::string, engine::AudioClipRef, std::less<>> made;
  std::lock_guard<std::mutex> guard(lock);
  if (auto it = made.find(name); it != made.end()) return it->second;
  auto maker = Makers().find(name);
  if (maker == Makers().end()) return nullptr;
  // The recipe run once without making samples gives the length; the samples
  // come when something needs them (the mixer, a test), or ahead of that on
  // the sound worker while a device is in use.
  size_t length = 0;
  {
    // The inner braces end measuring before the deferred clip is built.
    Synth::MeasureOnly measuring;
    length = maker->second()->sampleCount();
  }
  // The recipe is copied into the closure and runs a second time there, so it must give the same
  // length on both runs.
  engine::AudioClipRef clip = engine::AudioClip::Deferred(std::string(name), kRate, length,
                                                          [make = maker->second] { return make()->samples(); });
  made.emplace(std::string(name), clip);
  return clip;
}

// Takes no lock and stores nothing, so each call with a known name runs the whole recipe again.
engine::AudioClipRef MakeClip(std::string_view name) {
  auto maker = Makers().find(name);
  return maker == Makers().end() ? nullptr : maker->second();
}

// Names come out in alphabetical order, since the table is a sorted map, and no recipe is run.
std::vector<std::string> ClipNames() {
  std::vector<std::string> names;
  for (auto& [name, maker] : Makers()) names.push_back(name);
  return names;
}

// This list is kept by hand, so a new loop must be added here as well as to the table. The ending
// of a name is not enough to go by: "quest_count" and "box_ambient" are loops too. Unknown names
// give false.
bool IsLoop(std::string_view name) {
  return name == "engine_loop" || name == "turbo_loop" || name == "quest_count" || name == "box_ambient" ||
         name == "music_menu" || name == "music_stage" || name == "rain_loop" || name == "distress_loop" ||
         name == "geyser_loop" || name == "magnet_loop";
}

}  // namespace art::sounds
