/*
 * Breaks a chest at most once per stage by keeping a stored flag under a key made of level,
 * section and chest id. A placeholder reads the flag as it starts and removes itself if it is set;
 * a chest reads it before breaking and sets it once the break goes through. The key is built
 * afresh on each call from the current stage, so a flag must be read and written while its own
 * stage is being played.
 */
#include "world/obstacles/chest.h"

#include <exception>

#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/render/particle_system.h"
#include "progression/chests/chests_manager.h"
#include "stage/run/level_controller.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(Chest::OpenChestWindow);

std::string ChestKeyOfCurrentStage(int chestID) {
  int level = GameDataManager::I ? GameDataManager::I->LevelID() : 0;
  int section = GameDataManager::I ? GameDataManager::I->SectionID() : 0;
  return ChestsManager::ChestDestroyedKey(level, section, chestID);
}

void ChestID::Start() {
  if (ChestDestroyed()) engine::Destroy(gameObject());
}

bool ChestID::ChestDestroyed() const { return PlayerPrefsX::GetBool(ChestKeyOfCurrentStage(chestID), false); }

bool Chest::ChestDestroyed() const { return PlayerPrefsX::GetBool(ChestKeyOfCurrentStage(chestID), false); }
void Chest::ChestDestroyed(bool destroyed) { PlayerPrefsX::SetBool(ChestKeyOfCurrentStage(chestID), destroyed); }

// A pooled chest may come back from a break: it sparkles again.
void Chest::OnEnable() {
  if (particles && !isDestroyed) particles->Play();
}

void Chest::Destroy() {
  if (isDestroyed || ChestDestroyed()) return;
  try {
    CheckBreakable();
  } catch (const std::exception& e) {
    Log::Exeption(e, "Chest.Destroy");
    // The stored flag is still unset here, so a failed check pays nothing and does not use the
    // chest up.
    return;
  }
  if (coinParticles) coinParticles->Play();
  // Stored before the run counts it, so a crash in between never pays it twice.
  ChestDestroyed(true);
  if (PlayerPrefsBridge::GetInt("HasShowChestWindow", 0) == 0) {
    // Marked before the event goes out, so a listener that breaks another chest cannot raise it
    // again.
    PlayerPrefsBridge::SetInt("HasShowChestWindow", 1);
    OpenChestWindow.Invoke();
  }
  if (particles) particles->Stop();
  if (LevelController::I) LevelController::I->ChestHit();
  Obstacle::Destroy();
}
