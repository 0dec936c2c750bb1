#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/input/devices.h"

namespace engine {

/// A gamepad made in software through SDL's virtual joystick, for checking the
/// real pad path in a window: it is plugged in like a pad, and what it is told
/// travels through SDL's events as a real pad's presses do. It is told by lines
/// read from a file or named pipe: "button south 1", "axis leftx 0.5" (sticks
/// -1 to 1 with y up, triggers 0 to 1).
class VirtualGamepad : public EngineSystem {
 public:
  struct Command {
    bool isAxis = false;
    int code = 0;
    float value = 0;
  };
  static VirtualGamepad& Get();
  ~VirtualGamepad() override;

  /// After the input system has opened SDL's pads.
  int order() const override { return -850; }
  void PollEvents() override;
  void Shutdown() override;

  /// Reads commands from this file from now on; false when it cannot be opened.
  bool Listen(const std::string& path);
  /// One command line, or nothing when it is not one.
  static std::optional<Command> Parse(std::string_view line);
  bool attached() const { return joystick_ != nullptr; }

 private:
  void Attach();
  void Apply(const Command& c);
  void Detach();

  int fd_ = -1;
  std::string pending_;
  int deviceIndex_ = -1;
  void* joystick_ = nullptr;  // SDL_Joystick*
};

}  // namespace engine
