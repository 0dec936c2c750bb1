#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "stage/run/drive_recording.h"

class CarController;

/// A simple bot for headless runs and tests: holds the gas, fires the turbo on
/// climbs (and when the fuel is gone), and leans to keep the car level in the
/// air, matched to the ground below it, and off its back wheels on the ground.
class AutoplayDriver : public engine::Component {
 public:
  /// The car driven; the stage car when empty.
  engine::Ref<CarController> car;
  /// Turbo on climbs steeper than this many degrees.
  float turboClimbAngle = 12;
  /// Use the turbo at all.
  bool useTurbo = true;
  /// Lean only when the car is off by more than this many degrees.
  float tiltDeadZone = 6;
  /// When set, every change of the buttons is written here (a run to replay).
  std::shared_ptr<DriveRecording> recording;
  /// A window of the stage the bot must read and close, as a player would:
  /// whether one is open now, closing it when asked (set by its owner; unset: none).
  static inline std::function<bool(bool close)> openWindow;
  /// How long the bot looks at such a window before closing it, game seconds.
  static constexpr float kWindowReadSeconds = 2.5f;

  void Update() override;

 private:
  float TargetAngle(const CarController& c) const;

  /// Holds the wheel while a window is open; true while it does.
  bool WaitForWindow(CarController& c);

  CarButtons buttons_;
  float windowOpenFor_ = 0;
};
