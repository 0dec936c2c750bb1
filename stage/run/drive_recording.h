#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

class CarController;

/// The driving buttons of a run as they changed, by the driver's frame: a run
/// replayed from it presses the same buttons in the same frames.
struct DriveRecording {
  struct Change {
    long frame = 0;
    bool gas = false;
    bool turbo = false;
    /// +1 lean back, −1 lean forward, 0 none.
    int tilt = 0;
  };
  std::vector<Change> changes;
  /// The frames in which the first chest's window was closed: it holds the
  /// run (time stands still behind it) until its button is pressed.
  std::vector<long> chestWindowCloses;
};

/// Presses the first chest's window button, as a player would once the window
/// has come in; whether it was pressed.
bool CloseChestWindow();

/// The state of the car's buttons as a driver holds them: each press or
/// release goes once to the stage's HUD (to the car when there is none), and
/// to a recording when there is one.
class CarButtons {
 public:
  void Set(CarController& car, bool gas, bool turbo, int tilt);
  /// The first chest's window was closed in this frame.
  void ChestWindowClosed();
  /// The driver's next frame begins: changes from here on are recorded under it.
  void BeginFrame() { frame_ = frames_++; }
  std::shared_ptr<DriveRecording> recording;

 private:
  long frames_ = 0;
  long frame_ = 0;
  bool gas_ = false;
  bool turbo_ = false;
  int tilt_ = 0;
};

/// Presses the stage car's buttons as a recording says, frame for frame.
class RecordedDriver : public engine::Component {
 public:
  std::shared_ptr<const DriveRecording> recording;
  void Update() override;

 private:
  CarButtons buttons_;
  size_t next_ = 0;
  size_t nextClose_ = 0;
  long frame_ = 0;
};
