#include "scenes/sound_boards.h"

#include <string>

#include "art/sounds/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace scenes {
namespace {

using art::sounds::GetClip;

engine::AudioSource& Source(engine::GameObject& board, const std::string& name, const char* clip = nullptr,
                            bool loop = false) {
  auto& go = board.scene().CreateGameObject(name, &board.transform());
  auto& source = go.AddComponent<engine::AudioSource>();
  if (clip) source.clip = GetClip(clip);
  source.loop(loop);
  // Looping beds start silent; the board fades them in.
  if (loop) source.volume(0);
  return source;
}

}  // namespace

MenuMusicController& AddMenuSoundBoard(engine::Scene& scene) {
  auto& go = scene.CreateGameObject("MenuMusicController");
  auto& board = go.AddComponent<MenuMusicController>();
  board.musicSource = Source(go, "Music", "music_menu", true);
  board.soundSource = Source(go, "Sound");
  board.soundSourceQuestCount = Source(go, "QuestCount", "quest_count", true);
  board.soundSourceBoxAmbient = Source(go, "BoxAmbient", "box_ambient", true);
  board.buttonClick = GetClip("click");
  board.katching = GetClip("katching");
  board.drill = GetClip("drill");
  board.coin1 = GetClip("coin");
  board.lockUnlock = GetClip("lock_unlock");
  board.plachta = GetClip("cover_off");
  board.carDrop = GetClip("car_drop");
  board.popUp = GetClip("pop_up");
  board.mapCheckpoint = GetClip("map_checkpoint");
  board.chestRewardClaim = GetClip("chest_reward_claim");
  board.questClaim = GetClip("quest_claim");
  board.boxOpen = GetClip("box_open");
  return board;
}

LevelMusicController& AddLevelSoundBoard(engine::Scene& scene) {
  auto& go = scene.CreateGameObject("LevelMusicController");
  auto& board = go.AddComponent<LevelMusicController>();
  board.musicSource = Source(go, "Music", "music_stage", true);
  board.soundSource = Source(go, "Sound");
  board.soundSourceQuestCount = Source(go, "QuestCount", "quest_count", true);
  board.buttonClick = GetClip("click");
  board.chestCollected = GetClip("chest_collected");
  board.zombieRoar1 = GetClip("zombie_roar_1");
  board.zombieRoar2 = GetClip("zombie_roar_2");
  board.zombieDeath1 = GetClip("zombie_death_1");
  board.zombieDeath2 = GetClip("zombie_death_2");
  board.zombieSplat = GetClip("zombie_splat");
  board.shot1 = GetClip("shot_1");
  board.shot2 = GetClip("shot_2");
  board.coin1 = GetClip("coin");
  board.waterDive = GetClip("water_dive");
  board.mudDives = {GetClip("mud_dive_1"), GetClip("mud_dive_2")};
  board.survivorsCarDoorSlam = GetClip("car_door_slam");
  board.outOfFuel = GetClip("out_of_fuel");
  board.redEyes = GetClip("red_eyes");
  board.stageCompleted = GetClip("stage_completed");
  board.popUp = GetClip("pop_up");
  board.doubleReward = GetClip("double_reward");
  return board;
}

}  // namespace scenes
