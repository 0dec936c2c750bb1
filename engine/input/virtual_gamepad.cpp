/*
 * Turns text lines from a file or pipe into button and axis changes on an SDL virtual joystick.
 * Listen opens the source; after that PollEvents attaches the pad if there is none, gathers the
 * bytes that have arrived in pending_, cuts off whole lines and passes the parsed ones to Apply. A
 * negative fd_ means there is no source, a null joystick_ that there is no pad. Nothing is read
 * before the pad exists, so early commands wait in the source.
 */
#include "engine/input/virtual_gamepad.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/parse_number.h"

namespace engine {
namespace {

// In the order of GamepadButton and GamepadAxis, which is SDL's own for a virtual pad.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtons = {
    "south",      "east",         "west",          "north", "select", "guide",  "start",  "leftstick",
    "rightstick", "leftshoulder", "rightshoulder", "dpup",  "dpdown", "dpleft", "dpright"};
constexpr std::array<std::string_view, kGamepadAxisCount> kAxes = {"leftx",  "lefty",       "rightx",
                                                                   "righty", "lefttrigger", "righttrigger"};

// The position in the table is the number SDL is given, so "west" yields 2; -1 stands for an
// unknown name.
template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

SDL_Joystick* AsStick(void* joystick) { return static_cast<SDL_Joystick*>(joystick); }

}  // namespace

VirtualGamepad& VirtualGamepad::Get() { return Engine::Current().GetSystem<VirtualGamepad>(); }

VirtualGamepad::~VirtualGamepad() { Shutdown(); }

std::optional<VirtualGamepad::Command> VirtualGamepad::Parse(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::string kind, name, value, extra;
  // The fourth read has to fail: "axis leftx 0.5 now" fills extra and is refused, while spaces
  // around the words don't matter.
  if (!(in >> kind >> name >> value) || (in >> extra)) return std::nullopt;
  auto v = ParseNumber<float>(value);
  if (!v) return std::nullopt;
  if (kind == "button") {
    const int code = IndexOf(kButtons, name);
    if (code < 0 || (*v != 0 && *v != 1)) return std::nullopt;
    return Command{false, code, *v};
  }
  if (kind == "axis") {
    const int code = IndexOf(kAxes, name);
    // Triggers come last in the axis order, so one comparison tells them from sticks. An unknown
    // name is -1, passes for a stick here and is refused on the next line.
    const bool trigger = code >= static_cast<int>(GamepadAxis::LeftTrigger);
    if (code < 0 || *v > 1 || *v < (trigger ? 0 : -1)) return std::nullopt;
    return Command{true, code, *v};
  }
  return std::nullopt;
}

bool VirtualGamepad::Listen(const std::string& path) {
  if (fd_ >= 0) ::close(fd_);
  // Not blocking: a pipe with no writer yet reads as empty, and the frame goes on.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd_ < 0) LogWarning("[VirtualGamepad] cannot read " + path);
  return fd_ >= 0;
}

void VirtualGamepad::PollEvents() {
  if (fd_ < 0) return;
  // Tried again on each poll until SDL's joysticks are running.
  if (!joystick_) Attach();
  if (!joystick_) return;
  char buffer[512];
  for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) pending_.append(buffer, static_cast<size_t>(n));
  // A read can end in the middle of a line: "button sou" stays in pending_ until a later read
  // brings the rest and the newline.
  for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
    const std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    if (line.empty()) continue;
    if (auto c = Parse(line)) {
      Apply(*c);
    } else {
      LogWarning("[VirtualGamepad] not a command: " + line);
    }
  }
}

void VirtualGamepad::Attach() {
  // The pad needs SDL's joysticks, which the input system starts with a window.
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return;
  deviceIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, kGamepadAxisCount, kGamepadButtonCount, 0);
  // Giving up the source ends the attempts: with fd_ at -1 PollEvents returns at once until Listen
  // succeeds again.
  if (deviceIndex_ < 0) {
    LogWarning(std::string("[VirtualGamepad] cannot attach: ") + SDL_GetError());
    ::close(fd_);
    fd_ = -1;
    return;
  }
  joystick_ = SDL_JoystickOpen(deviceIndex_);
  LogInfo("[VirtualGamepad] attached");
}

void VirtualGamepad::Apply(const Command& c) {
  if (!c.isAxis) {
    SDL_JoystickSetVirtualButton(AsStick(joystick_), c.code, c.value != 0 ? SDL_PRESSED : SDL_RELEASED);
    return;
  }
  // SDL's sticks run with y down.
  const bool flip = c.code == static_cast<int>(GamepadAxis::LeftY) || c.code == static_cast<int>(GamepadAxis::RightY);
  const float v = flip ? -c.value : c.value;
  // Scales to SDL's 16-bit range: "axis lefty 0.5" is flipped to -0.5 and sent as -16383, the
  // fraction being cut off.
  SDL_JoystickSetVirtualAxis(AsStick(joystick_), c.code, static_cast<Sint16>(std::clamp(v, -1.f, 1.f) * 32767));
}

void VirtualGamepad::Detach() {
  if (joystick_) SDL_JoystickClose(AsStick(joystick_));
  joystick_ = nullptr;
  if (deviceIndex_ >= 0 && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickDetachVirtual(deviceIndex_);
  deviceIndex_ = -1;
}

// Puts the handles back to their empty values, so the destructor can run this again after an
// earlier shutdown.
void VirtualGamepad::Shutdown() {
  Detach();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
