/*
 * Implements development tools for test scenes: ghost car playback, switches for pillars and wind,
 * an upgrade reset and an explosion preview. The switches hold no state of their own: a toggle
 * writes the stored choice, and the refresh that follows reads it back for the objects and the
 * label colours alike. The ghost's path and the reset depend on GameDataManager and allow for its
 * absence.
 */
#include "stage/run/test_tools.h"

#include <fmt/format.h>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_x.h"
#include "core/util/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/render/clip_animator.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"

[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(GhostRaceRecorder::I, TestingResetUpgrades::UpgradesReset);

namespace {
constexpr const char* kPillarsKey = "Testing_Pillars";
constexpr const char* kWindKey = "Testing_Wind";
}  // namespace

std::string GhostRaceRecorder::ClipPathInResources() {
  // Without a progress record both numbers fall back to 0, giving "GhostsData/0_0"; level 3,
  // section 1 gives "GhostsData/3_1".
  int level = GameDataManager::I ? GameDataManager::I->LevelID() : 0;
  int section = GameDataManager::I ? GameDataManager::I->SectionID() : 0;
  return fmt::format("GhostsData/{}_{}", level, section);
}

void GhostRaceRecorder::StartRunning() {
  // Set ahead of the checks below, so the recorder counts as running even in record mode or when
  // no ghost can play.
  _running = true;
  if (_mode != Mode::Control || !ghostCar) return;
  // No stage ships a recording: without one the ghost stays parked.
  if (!Resources::Find(ClipPathInResources())) return;
  auto* player = ghostCar->GetComponent<engine::render::ClipAnimator>();
  // The lookup above only decides whether to go on; the clip that plays is the one already held in
  // _clip.
  if (!player || !_clip) return;
  player->AddClip(*_clip);
  player->Play(_clip->name);
}

void GhostRaceRecorder::LogRecordingBudget(const GameData& data) { data.CalcTotalDistance(RecordingFPS); }

// The default of true means that pillars and wind are on until a choice has been stored.
bool Testing_PillarsAndWind::PillarsOn() { return PlayerPrefsX::GetBool(kPillarsKey, true); }
bool Testing_PillarsAndWind::WindOn() { return PlayerPrefsX::GetBool(kWindKey, true); }

void Testing_PillarsAndWind::Start() {
  UpdatePillars();
  UpdateWind();
  UpdateColor();
}

void Testing_PillarsAndWind::TogglePillars() {
  PlayerPrefsX::SetBool(kPillarsKey, !PillarsOn());
  // Start doubles as the full refresh, so objects and labels both follow the value just written.
  Start();
}

void Testing_PillarsAndWind::ToggleWind() {
  PlayerPrefsX::SetBool(kWindKey, !WindOn());
  Start();
}

void Testing_PillarsAndWind::UpdatePillars() {
  for (auto& p : pillars) {
    if (p) p->SetActive(PillarsOn());
  }
}

void Testing_PillarsAndWind::UpdateWind() {
  for (auto& w : winds) {
    if (w) w->SetActive(WindOn());
  }
}

void Testing_PillarsAndWind::UpdateColor() {
  auto paint = [](engine::ui::Text* text, bool on) {
    float v = on ? 1.f : 0.f;
    // On gives {0, 1, 1, 1}, cyan; off gives {0, 0, 0, 1}, opaque black.
    if (text) text->color = {0, v, v, 1};
  };
  paint(pillars_text.get(), PillarsOn());
  paint(wind_text.get(), WindOn());
}

void TestingResetUpgrades::ResetUpgrades() {
  GameDataManager* data = GameDataManager::I.get();
  if (!data) return;
  // Replaces the current car's levels with kUpgradeCount zeros; this comes before the event so
  // that listeners read the new levels.
  data->SetUpgradeLevels(data->CarID(), std::vector<int>(GameDataManager::kUpgradeCount, 0));
  UpgradesReset.Invoke();
}

void Debug_Exploder::Explode() {
  if (sys1) sys1->Play();
  if (sys2) sys2->Play();
}
