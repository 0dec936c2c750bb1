#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace art::sounds {

/// The game's synthesised clips, each kept from its first request. A clip's
/// length is known at once; its samples are made when first needed (see
/// engine::AudioClip), so a scene pays only for the sounds it plays, and a
/// run without a sound device makes none. Unknown names give null.
///   interface  "click", "pop_up", "coin", "gem", "katching", "drill", "lock_unlock",
///              "cover_off", "car_drop", "map_checkpoint", "chest_reward_claim",
///              "quest_claim", "box_open", "logo_sting"
///   stage      "chest_collected", "zombie_roar_1", "zombie_roar_2", "zombie_death_1",
///              "zombie_death_2", "zombie_splat", "shot_1", "shot_2", "water_dive",
///              "balloon_pop_1", "balloon_pop_2",
///              "mud_dive_1", "mud_dive_2", "car_door_slam", "out_of_fuel", "red_eyes",
///              "stage_completed", "double_reward", "turbo", "explosion", "crate_break",
///              "barrel_break", "tree_fall_front", "tree_fall_back", "straw",
///              "beam_fall", "beam_break"
///   loops      "engine_loop", "turbo_loop", "quest_count", "box_ambient", "music_menu", "music_stage",
///              "rain_loop", "distress_loop", "geyser_loop", "magnet_loop"
engine::AudioClipRef GetClip(std::string_view name);
/// A new clip of that name, made now and not kept (benchmarks); null for an unknown name.
engine::AudioClipRef MakeClip(std::string_view name);
/// Every name GetClip knows.
std::vector<std::string> ClipNames();
/// Whether the clip is made to loop without a seam.
bool IsLoop(std::string_view name);

engine::AudioClipRef MakeClick();
engine::AudioClipRef MakeCoin();
/// A seamless loop of a small engine at idle; the car raises its pitch with speed.
engine::AudioClipRef MakeEngineLoop();
/// A seamless loop of the turbo's roar: filtered noise over a low hum.
engine::AudioClipRef MakeTurboLoop();
/// A seamless loop of steady rain.
engine::AudioClipRef MakeRainLoop();
/// A seamless loop of a far-off siren and radio pips: survivors calling for help.
engine::AudioClipRef MakeDistressLoop();
/// Seamless loops of a geyser's jet and a magnet's hum.
engine::AudioClipRef MakeGeyserLoop();
engine::AudioClipRef MakeMagnetLoop();
engine::AudioClipRef MakeTreeFallFront();
engine::AudioClipRef MakeTreeFallBack();
engine::AudioClipRef MakeStraw();
engine::AudioClipRef MakeBeamFall();
engine::AudioClipRef MakeBeamBreak();

}  // namespace art::sounds
