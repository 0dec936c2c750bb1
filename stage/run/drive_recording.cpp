/*
 * CarButtons compares the wanted button state with the last one, passes on only the differences
 * and can log them under the current frame number. RecordedDriver counts its own updates and feeds
 * such a log back through a CarButtons of its own. Both reach the car through Presser, which
 * prefers the HUD. Whoever records must call BeginFrame before Set, or changes land under the
 * previous frame.
 */
#include "stage/run/drive_recording.h"

#include "core/ui/ui_animation.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "stage/car/car_controller.h"
#include "stage/hud/level_ui_controller.h"
#include "stage/run/level_controller.h"

namespace {

// The stage's buttons as the HUD presses them (its tutorial steps included), or the car's own without a HUD.
struct Presser {
  CarController& car;
  LevelUIController* hud;
  void Gas(bool down) const {
    if (hud) return down ? hud->GasDown() : hud->GasUp();
    down ? car.GasDown() : car.GasUp();
  }
  void Turbo(bool down) const {
    if (hud) return down ? hud->TurboDown() : hud->TurboUp();
    down ? car.TurboDown() : car.TurboUp();
  }
  void Tilt(int tilt) const {
    // Going straight from +1 to −1 sends only the new direction, with no release in between.
    if (tilt > 0) return hud ? hud->TurnLeft() : car.RotateLeftDown();
    if (tilt < 0) return hud ? hud->TurnRight() : car.RotateRightDown();
    hud ? hud->TurnUp() : car.RotateUp();
  }
};

}  // namespace

bool CloseChestWindow() {
  LevelController* level = LevelController::I.get();
  LevelUIController* hud = level ? level->levelUIController.get() : nullptr;
  // A window that is still moving is refused; the false result tells the caller that nothing was
  // pressed.
  if (!hud || !hud->ChestWindowOpen() || UIAnimation::IsMoving(*hud->chestOnboardingWindow)) return false;
  auto* button = hud->chestOnboardingWindow->gameObject().GetComponentInChildren<engine::ui::Button>();
  if (!button) return false;
  button->Press();
  return true;
}

void CarButtons::ChestWindowClosed() {
  if (recording) recording->chestWindowCloses.push_back(frame_);
}

void CarButtons::Set(CarController& car, bool gas, bool turbo, int tilt) {
  bool changed = gas != gas_ || turbo != turbo_ || tilt != tilt_;
  LevelUIController* hud = LevelUIController::I.get();
  // A HUD that exists but is disabled counts as none, and the car is pressed directly.
  Presser press{car, hud && hud->isActiveAndEnabled() ? hud : nullptr};
  if (gas != gas_) press.Gas(gas);
  if (turbo != turbo_) press.Turbo(turbo);
  if (tilt != tilt_) press.Tilt(tilt);
  gas_ = gas;
  turbo_ = turbo;
  tilt_ = tilt;
  // The entry holds the full state, so several buttons changing in one frame need just one.
  if (changed && recording) recording->changes.push_back({frame_, gas, turbo, tilt});
}

void RecordedDriver::Update() {
  CarController* car = CarController::I.get();
  long frame = frame_++;
  if (!recording) return;
  const std::vector<long>& closes = recording->chestWindowCloses;
  // Frames are matched by equality, so entries must be in ascending order. Closes come before the
  // car check and need no car.
  while (nextClose_ < closes.size() && closes[nextClose_] == frame) {
    ++nextClose_;
    CloseChestWindow();
  }
  if (!car) return;
  while (next_ < recording->changes.size() && recording->changes[next_].frame == frame) {
    const DriveRecording::Change& c = recording->changes[next_++];
    buttons_.Set(*car, c.gas, c.turbo, c.tilt);
  }
}
