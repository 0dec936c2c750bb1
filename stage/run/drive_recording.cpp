#include "stage/run/drive_recording.h"

#include "stage/car/car_controller.h"

void CarButtons::Set(CarController& car, bool gas, bool turbo, int tilt) {
  bool changed = gas != gas_ || turbo != turbo_ || tilt != tilt_;
  if (gas != gas_) gas ? car.GasDown() : car.GasUp();
  if (turbo != turbo_) turbo ? car.TurboDown() : car.TurboUp();
  if (tilt != tilt_) {
    if (tilt > 0) {
      car.RotateLeftDown();
    } else if (tilt < 0) {
      car.RotateRightDown();
    } else {
      car.RotateUp();
    }
  }
  gas_ = gas;
  turbo_ = turbo;
  tilt_ = tilt;
  if (changed && recording) recording->changes.push_back({frame_, gas, turbo, tilt});
}

void RecordedDriver::Update() {
  CarController* car = CarController::I.get();
  long frame = frame_++;
  if (!car || !recording) return;
  while (next_ < recording->changes.size() && recording->changes[next_].frame == frame) {
    const DriveRecording::Change& c = recording->changes[next_++];
    buttons_.Set(*car, c.gas, c.turbo, c.tilt);
  }
}
