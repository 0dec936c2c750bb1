/*
 * Runs the survivors' part of a stage: the marker that points to the tower, the countdown until
 * they are lost, and the scene in which the car stops to pick them up. Start reads the stored
 * state and opens the wait, hides a finished group or lets a running wait go on. Update then moves
 * the marker and ends the wait when its time is up. The car's arrival comes in through
 * CarReachedSurvivorsGroup, which starts the Cutscene routine. The starting level and section IDs
 * are the key to the stored state throughout.
 */
#include "world/survivors/survivors_level_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/audio/level_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/startup/delayed_call.h"
#include "core/util/log.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "stage/car/car_controller.h"
#include "stage/hud/level_ui_controller.h"
#include "stage/run/autoplay_driver.h"
#include "stage/run/camera_follow.h"
#include "stage/run/level_controller.h"
#include "store/ads/ad_manager.h"
#include "world/survivors/survivors_group.h"
#include "world/survivors/survivors_level_marker.h"
#include "world/survivors/survivors_level_window.h"
#include "world/survivors/survivors_manager.h"

namespace Survivors {

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(SurvivorsLevelManager::I);

namespace {

using State = SurvivorsManager::SurvivorsState;

bool RunLost() { return LevelController::gameLost; }

}  // namespace

void SurvivorsLevelManager::Awake() {
  I = this;
  // IDs already given through SetStage stand; otherwise they come from the game data.
  if (GameDataManager::I && !stageSet_) {
    startingLevelID = GameDataManager::I->LevelID();
    startingSectionID = GameDataManager::I->SectionID();
  }
  CarController::rescueSceneRunning = [] { return I && I->isInCutscene; };
  LevelUIController::survivorsWindowOpen = [] { return I && I->levelWindow && I->levelWindow->IsOpen(); };
  // The bot reads the call for help like a player would, then closes it.
  AutoplayDriver::openWindow = [](bool close) {
    if (!I || !I->levelWindow || !I->levelWindow->IsOpen()) return false;
    if (close) I->levelWindow->HideWindow();
    return true;
  };
  // The wait stands still while the player looks at the pause menu.
  LevelUIController::PauseMenuOpened.Subscribe(*this, [] { SurvivorsManager::PauseTimer(); });
  LevelUIController::PauseMenuClosed.Subscribe(*this, [] { SurvivorsManager::ResumeTimer(); });
  // And while a video plays; the game is handed back a few frames after the video closes.
  AdManager::OnGamePausedForAd.Subscribe(*this, [] { SurvivorsManager::PauseTimer(); });
  AdManager::OnGameResumedAfterAd.Subscribe(*this, [this] {
    DelayedCall::CallAfterFrames(
        *this, [] { SurvivorsManager::ResumeTimer(); }, kResumeFramesAfterVideo);
  });
}

void SurvivorsLevelManager::SetStage(int levelID, int sectionID) {
  startingLevelID = levelID;
  startingSectionID = sectionID;
  stageSet_ = true;
}

void SurvivorsLevelManager::ShowWindow(bool shown) {
  if (levelWindow) levelWindow->gameObject().SetActive(shown);
}

void SurvivorsLevelManager::Start() {
  // The pause flag is static and can outlive a stage; left set, it would keep UpdateMarker from
  // checking the countdown.
  SurvivorsManager::ClearPause();
  // The stage's set-up may still write the record after the objects wake.
  if (GameDataManager::I) recordSectionAtStart_ = GameDataManager::I->SectionID();
  SurvivorsGroup* group = SurvivorsGroup::I.get();
  isThereGroupInLevel = group != nullptr;
  if (marker) {
    marker->gameObject().SetActive(isThereGroupInLevel);
    if (group) marker->target = group->towerPosition;
    marker->Fade(1);
  }
  ShowWindow(isThereGroupInLevel);
  if (!group) return;
  const State state = SurvivorsManager::GetSurvivorsState(startingLevelID, startingSectionID);
  if (state == State::NotLocatedYet) {
    // The start time is stored before the state, so a stage marked Waiting has a time to count
    // from. A stage that is already Waiting takes neither branch, and its countdown runs on from
    // the stored start.
    SurvivorsManager::SetSurvivorsWaitStart(startingLevelID, startingSectionID, engine::Clock::LocalNow());
    SurvivorsManager::SetSurvivorsState(startingLevelID, startingSectionID, State::Waiting);
    SurvivorsManager::HasSeenPopup(true);
    if (levelWindow) levelWindow->ShowWindow();
  } else if (state == State::Rescued || state == State::EatenAlive) {
    group->SetEmpty();
    if (marker) marker->gameObject().SetActive(false);
    ShowWindow(false);
  }
}

void SurvivorsLevelManager::OnDestroy() {
  // If another manager has taken over I, the hooks now serve that one and must not be cleared.
  if (I.get() != this) return;
  I = nullptr;
  LevelUIController::survivorsWindowOpen = nullptr;
  AutoplayDriver::openWindow = nullptr;
}

void SurvivorsLevelManager::Update() {
  if (!isThereGroupInLevel) return;
  // Once the game data moves on to another section, the marker and the countdown of this stage
  // stand still.
  if (GameDataManager::I && GameDataManager::I->SectionID() != recordSectionAtStart_) return;
  UpdateMarker();
}

// Until its x reaches the tower, the marker keeps that x, follows the tower's height between the
// two limits and checks the countdown. From then on it hangs 4.4 above the tower and shows only
// the distance, and the countdown is no longer checked.
void SurvivorsLevelManager::UpdateMarker() {
  SurvivorsGroup* group = SurvivorsGroup::I.get();
  if (!marker || !group || !group->towerPosition) return;
  engine::Transform& mt = marker->transform();
  const engine::Vec2 tower = group->towerPosition->position();
  const float carX = CarController::I ? CarController::I->transform().position().x : mt.position().x;
  const std::string distance = SurvivorsLevelMarker::DistanceText(tower.x - carX);
  if (currentMarkerPosition == MarkerPosition::Tower) {
    if (marker->distanceText) marker->distanceText->text(distance);
    const engine::Vec2 above{tower.x, tower.y + 4.4f};
    // A frame of 0.02 s covers a tenth of the height still to go. The clamp keeps a frame longer
    // than 0.2 s from overshooting. The x is set straight to the tower's, so only the height
    // eases.
    const float t = std::clamp(5 * engine::time().deltaTime, 0.f, 1.f);
    const engine::Vec2 at{tower.x, mt.position().y};
    mt.position({at.x + (above.x - at.x) * t, at.y + (above.y - at.y) * t});
    return;
  }
  float y = tower.y;
  if (markerMinPos && markerMaxPos) y = std::clamp(y, markerMinPos->position().y, markerMaxPos->position().y);
  mt.position({mt.position().x, y});
  // The time is read on every fifth frame, so the wait can end a few frames late, and it can't end
  // while paused.
  if (engine::time().frameCount % 5 == 0 && !SurvivorsManager::isPaused) {
    const double left = SurvivorsManager::GetSurvivorsRemainingTime(startingLevelID, startingSectionID).count();
    if (marker->timeText) marker->timeText->text(SurvivorsLevelMarker::CountdownText(left));
    if (left < 0) {
      TimeRanOut();
      return;
    }
  }
  if (marker->distanceText) marker->distanceText->text(distance);
  CopyTextsToWindow();
  if (mt.position().x >= tower.x) currentMarkerPosition = MarkerPosition::Tower;
}

void SurvivorsLevelManager::CopyTextsToWindow() {
  SurvivorsLevelMarker* copy = levelWindow ? levelWindow->marker.get() : nullptr;
  if (!copy || !marker) return;
  if (copy->timeText && marker->timeText) copy->timeText->text(marker->timeText->text());
  if (copy->distanceText && marker->distanceText) copy->distanceText->text(marker->distanceText->text());
}

void SurvivorsLevelManager::TimeRanOut() {
  // Stops Update from calling UpdateMarker again, so the loss is handled once. SetEmpty then
  // closes the group to the trigger at its foot.
  isThereGroupInLevel = false;
  SurvivorsManager::SetSurvivorsState(startingLevelID, startingSectionID, State::EatenAlive);
  if (SurvivorsGroup::I) SurvivorsGroup::I->SetEmpty();
  if (marker) marker->gameObject().SetActive(false);
}

void SurvivorsLevelManager::CarReachedSurvivorsGroup(SurvivorsGroup* group) {
  // Stored before the routine starts, because both Cutscene and PushCar read the group from here.
  currentSurvivorsGroup = group;
  StartRoutine(Cutscene());
}

void SurvivorsLevelManager::DisableTurbo() {
  CarController* car = CarController::I.get();
  if (!car) return;
  if (car->thrusterParticleSystem) car->thrusterParticleSystem->Stop();
  if (car->hasMoreThrusterPS) {
    for (auto& ps : car->moreThrusterParticleSystems) {
      if (ps) ps->Stop();
    }
  }
  // The flag is tested before it is cleared below, so the sound is stopped only if the turbo was
  // on.
  if (car->isTurboEnabled) car->StopTurboSound();
  car->isTurboEnabled = false;
}

// Moves the camera's extra height from its present value to the given one over 2 s, slow at both
// ends. From 0 to 5 it stands at 0.3125 after half a second, at 2.5 after one second and at 5
// after two.
void SurvivorsLevelManager::TweenCamHeightForSurvivors(float height) {
  if (!cameraFollow) return;
  const float from = cameraFollow->camHeightForSurvivorsToAdd;
  auto elapsed = std::make_shared<float>(0);
  DelayedCall::CallEveryFrame(*cameraFollow, 2, [cam = cameraFollow, from, height, elapsed] {
    if (!cam) return;
    *elapsed = std::min(2.f, *elapsed + engine::time().deltaTime);
    const float t = *elapsed / 2;
    const float eased = t < 0.5f ? 4 * t * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) * (-2 * t + 2) / 2;
    cam->camHeightForSurvivorsToAdd = from + (height - from) * eased;
  });
}

engine::Routine SurvivorsLevelManager::PushCar() {
  CarController* car = CarController::I.get();
  SurvivorsGroup* group = currentSurvivorsGroup;
  if (!car || !group || !group->carStopPosition) co_return;
  car->maxSpeedInFinish = 4;
  const float stopX = group->carStopPosition->position().x;
  float spent = 0;
  Log::State("Survivors: rolling the car to the stop mark");
  // The time limit keeps a stuck car from holding up the scene; the rescue then goes on from where
  // the car is.
  while (CarController::I && car->transform().position().x < stopX && spent < kPushTimeout && !RunLost()) {
    car->FIXEDUPDATE_GoForwardHalfSpeed();
    co_await engine::FixedStep{};
    spent += engine::time().fixedDeltaTime;
  }
  if (spent >= kPushTimeout) Log::Warning("Survivors: the car never reached the stop mark; stopping it where it is");
  Log::State("Survivors: slowing the car down");
  while (CarController::I && car->_rigidbody2D && std::abs(car->_rigidbody2D->velocity().x) > car->maxSpeedInFinish &&
         !RunLost()) {
    // Each step divides the speed by 1.2, so 10 falls to about 8.3, 6.9, 5.8, 4.8, 4.0 and 3.3,
    // and the loop ends after six steps, below the limit of 4.
    car->_rigidbody2D->velocity(car->_rigidbody2D->velocity() / 1.2f);
    co_await engine::FixedStep{};
  }
  if (CarController::I && !RunLost()) car->ForceStopCarWithBrake();
  Log::State("Survivors: the car stands at the tower");
}

// Plays the whole rescue in order: camera up, car stopped, rescue stored, figures jumping, car
// released. The run can be lost during any wait, so RunLost is asked again before the rescue, in
// the jump wait and before the controls return.
engine::Routine SurvivorsLevelManager::Cutscene() {
  isInCutscene = true;
  TweenCamHeightForSurvivors(5);
  DisableTurbo();
  if (CarController::I) CarController::I->GasUp();
  if (LevelUIController::I) LevelUIController::I->FadeoutProgressbarAndPause(0);
  co_await PushCar();
  SurvivorsGroup* group = currentSurvivorsGroup;
  if (!RunLost() && group) {
    group->Survivors_SetDirection({1, 0});
    co_await engine::Seconds{0.2f};
    if (marker) marker->ShowRescued();
    // Stored, and the cards handed out, before the jump, so neither depends on which figures reach
    // the car in time.
    SurvivorsManager::SetSurvivorsState(startingLevelID, startingSectionID, State::Rescued);
    group->AddCollectibles();
    co_await engine::Seconds{0.5f};
    group->JumpOutSurvivors();
    // The figures have 2.5 s of game time to reach the car; the scene goes on without the slow ones.
    float waited = 0;
    while (!group->AreAllSurvivorsRescued() && waited <= 2.5f && !RunLost()) {
      co_await engine::NextFrame{};
      waited += engine::time().deltaTime;
    }
  }
  // Outside the RunLost checks, so the camera comes back down after a lost run too.
  TweenCamHeightForSurvivors(0);
  if (!RunLost()) {
    if (LevelUIController::I) LevelUIController::I->FadeoutProgressbarAndPause(1);
    if (CarController::I) CarController::I->UnbrakeCar();
    DelayedCall::Call(*this, 0.2f, [] {
      if (LevelMusicController::I) LevelMusicController::I->PlaySurvivorsCarDoorSlam();
    });
    co_await engine::Seconds{0.5f};
  }
  // Reached with or without a rescue; if it stayed set, rescueSceneRunning would go on reporting a
  // scene.
  isInCutscene = false;
}

}  // namespace Survivors
