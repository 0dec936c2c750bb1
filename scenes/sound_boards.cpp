/*
 * Builds the menu's and the level's sound boards from tables that pair a clip name with the board
 * member it fills. Build walks a board's tables to create its audio sources and assign its clips;
 * Prepare walks the same tables and merely asks for the clips, ahead of time. A row added to a
 * table is therefore both prepared and assigned with no other change. The level's mud sounds are
 * the exception: they go into a list, so they have a name array and loops of their own.
 */
#include "scenes/sound_boards.h"

#include <string>

#include "art/sounds/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace scenes {
namespace {

using art::sounds::GetClip;

// Each board's clips by name, so building the board and preparing its sounds read one list.
template <class Board>
struct Slot {
  const char* clip;
  // A pointer to member: it names which field of the board receives the clip, without needing a
  // board yet.
  engine::AudioClipRef Board::*field;
};

// Its sources: an object each, looping beds starting silent.
template <class Board>
struct SourceSlot {
  const char* object;
  const char* clip;  // or null
  // Decides the starting volume as well: Build silences the looping sources and leaves the others
  // at their default.
  bool loop;
  engine::Ref<engine::AudioSource> Board::*field;
};

using Menu = MenuMusicController;
// "Sound" has no clip of its own and does not loop, so it starts empty, ready for whatever clip it
// is given to play.
constexpr SourceSlot<Menu> kMenuSources[] = {{"Music", "music_menu", true, &Menu::musicSource},
                                             {"Sound", nullptr, false, &Menu::soundSource},
                                             {"QuestCount", "quest_count", true, &Menu::soundSourceQuestCount},
                                             {"BoxAmbient", "box_ambient", true, &Menu::soundSourceBoxAmbient}};
// Clip names and field names need not match: "coin" fills coin1 and "cover_off" fills plachta. The
// name has to be one the sound bank knows, the field one of the board's clip members.
constexpr Slot<Menu> kMenuClips[] = {{"click", &Menu::buttonClick},
                                     {"katching", &Menu::katching},
                                     {"drill", &Menu::drill},
                                     {"coin", &Menu::coin1},
                                     {"lock_unlock", &Menu::lockUnlock},
                                     {"cover_off", &Menu::plachta},
                                     {"car_drop", &Menu::carDrop},
                                     {"pop_up", &Menu::popUp},
                                     {"map_checkpoint", &Menu::mapCheckpoint},
                                     {"chest_reward_claim", &Menu::chestRewardClaim},
                                     {"quest_claim", &Menu::questClaim},
                                     {"box_open", &Menu::boxOpen}};

using Level = LevelMusicController;
constexpr SourceSlot<Level> kLevelSources[] = {{"Music", "music_stage", true, &Level::musicSource},
                                               {"Sound", nullptr, false, &Level::soundSource},
                                               {"QuestCount", "quest_count", true, &Level::soundSourceQuestCount}};
constexpr Slot<Level> kLevelClips[] = {{"click", &Level::buttonClick},
                                       {"chest_collected", &Level::chestCollected},
                                       {"zombie_roar_1", &Level::zombieRoar1},
                                       {"zombie_roar_2", &Level::zombieRoar2},
                                       {"zombie_death_1", &Level::zombieDeath1},
                                       {"zombie_death_2", &Level::zombieDeath2},
                                       {"zombie_splat", &Level::zombieSplat},
                                       {"shot_1", &Level::shot1},
                                       {"shot_2", &Level::shot2},
                                       {"coin", &Level::coin1},
                                       {"water_dive", &Level::waterDive},
                                       {"car_door_slam", &Level::survivorsCarDoorSlam},
                                       {"out_of_fuel", &Level::outOfFuel},
                                       {"red_eyes", &Level::redEyes},
                                       {"stage_completed", &Level::stageCompleted},
                                       {"pop_up", &Level::popUp},
                                       {"double_reward", &Level::doubleReward}};
// Kept out of the Slot table because both clips go into one list, mudDives, while a Slot fills a
// single field.
constexpr const char* kMudDives[] = {"mud_dive_1", "mud_dive_2"};

// The array sizes S and C are deduced from the tables, so rows can be added without a count to
// update. Board is deduced too, and a menu table passed with a level table does not compile.
template <class Board, size_t S, size_t C>
Board& Build(engine::Scene& scene, const char* name, const SourceSlot<Board> (&sources)[S],
             const Slot<Board> (&clips)[C]) {
  auto& go = scene.CreateGameObject(name);
  auto& board = go.AddComponent<Board>();
  for (const auto& s : sources) {
    // Each source sits on a child of the board's object, so it goes when the board does. For the
    // menu's "Music" row this makes a child "Music" with the music_menu clip, looping, at volume
    // 0, stored in musicSource.
    auto& source = scene.CreateGameObject(s.object, &go.transform()).template AddComponent<engine::AudioSource>();
    if (s.clip) source.clip = GetClip(s.clip);
    source.loop(s.loop);
    if (s.loop) source.volume(0);  // the board fades its beds in
    // Reads as board.*(s.field): the plain dot binds tighter, so the row's member pointer is
    // fetched first and then applied to the board.
    board.*s.field = source;
  }
  for (const auto& c : clips) board.*c.field = GetClip(c.clip);
  return board;
}

// Takes the same tables as Build but needs no scene or board. The returned clips are dropped on
// purpose; the calls matter only for having GetClip start on each name early.
template <class Board, size_t S, size_t C>
void Prepare(const SourceSlot<Board> (&sources)[S], const Slot<Board> (&clips)[C]) {
  for (const auto& s : sources) {
    // Rows without a clip are skipped here just as in Build, so GetClip is not handed a null name.
    if (s.clip) GetClip(s.clip);
  }
  for (const auto& c : clips) GetClip(c.clip);
}

}  // namespace

MenuMusicController& AddMenuSoundBoard(engine::Scene& scene) {
  return Build(scene, "MenuMusicController", kMenuSources, kMenuClips);
}

LevelMusicController& AddLevelSoundBoard(engine::Scene& scene) {
  auto& board = Build(scene, "LevelMusicController", kLevelSources, kLevelClips);
  // Appends in table order, after Build has filled the single fields.
  for (const char* mud : kMudDives) board.mudDives.push_back(GetClip(mud));
  return board;
}

void PrepareMenuSounds() { Prepare(kMenuSources, kMenuClips); }

void PrepareLevelSounds() {
  Prepare(kLevelSources, kLevelClips);
  // The mud clips are outside the tables Prepare reads, so they are asked for separately.
  for (const char* mud : kMudDives) GetClip(mud);
}

}  // namespace scenes
