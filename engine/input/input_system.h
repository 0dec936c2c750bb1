#pragma once

#include <array>
#include <bitset>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/input/devices.h"
#include "engine/input/input_block.h"
#include "engine/input/keys.h"
#include "engine/input/pointers.h"

union SDL_Event;

namespace engine {

class InputAction;

/// A cursor for the UI steered by the gamepad's left stick; its south button presses.
struct VirtualCursor {
  bool enabled = false;
  Vec2 position{960, 540};
  /// Pixels per second at full stick.
  float speed = 1200;
};

/// Keyboard, mouse, touch and gamepads, read from the shared SDL event pump and
/// settled once at every frame start, then the named actions. Devices can be
/// driven from code too (the synthetic device of tests goes through here).
class InputSystem : public EngineSystem {
 public:
  InputSystem();
  ~InputSystem() override;
  /// The current engine's input, made on first use.
  static InputSystem& Get();
  static InputSystem* Find();
  Vec2 ToScreen(Vec2 windowPoint) const;

  int order() const override { return -900; }  // after the event pump
  void PollEvents() override;

  // ---- keyboard ----
  const ButtonState& key(Key k) const;
  bool anyKeyHeld() const { return anyKey_.held; }
  const ButtonState& anyKey() const { return anyKey_; }

  // ---- mouse ----
  const ButtonState& mouseButton(MouseButton b) const { return mouse_[static_cast<int>(b)]; }
  Vec2 mousePosition() const { return mousePos_; }
  /// Pixels moved this frame (y down).
  Vec2 mouseDelta() const { return mouseDelta_; }
  Vec2 mouseScroll() const { return scroll_; }
  bool mouseSeen() const { return mouseSeen_; }

  // ---- gamepads (every connected pad counts as one) ----
  const ButtonState& gamepadButton(GamepadButton b) const { return pad_[static_cast<int>(b)]; }
  float gamepadAxis(GamepadAxis a) const { return axes_[static_cast<int>(a)]; }
  const ButtonState& anyGamepadButton() const { return anyPad_; }
  int gamepadCount() const { return static_cast<int>(controllers_.size()); }

  DeviceKind lastDeviceKind() const { return lastDevice_; }
  /// Raised at a frame start when the kind of the device that sent the last
  /// input differs from the one of the frame before.
  Event<DeviceKind> deviceKindChanged;

  // ---- the input block ----
  /// A hold that keeps pointers off the UI and silences the actions that obey it.
  InputBlock Block() { return InputBlock(blockCount_); }
  bool blocked() const { return *blockCount_ > 0; }
  VirtualCursor& virtualCursor() { return cursor_; }
  /// Window size in pixels, for touch positions when SDL cannot name the window.
  Vec2 screenSize{1920, 1080};
  /// Maps a window point to the game's screen pixels (the letterboxed picture of
  /// a window); pointers report screen pixels. Identity when empty.
  std::function<Vec2(Vec2)> windowToScreen;
  const std::vector<PointerSample>& pointers() const { return pointers_; }

  // ---- actions ----
  /// Adds a named action, or returns the one of that name.
  InputAction& AddAction(const std::string& name);
  InputAction* FindAction(std::string_view name) const;

  // ---- driving devices from code ----
  void InjectKey(Key k, bool down);
  void InjectMouseButton(MouseButton b, bool down);
  void InjectMouseMove(Vec2 position);
  /// Wheel notches for the next frame (y up is away from the player, x right).
  void InjectMouseScroll(Vec2 notches);
  void InjectGamepadButton(GamepadButton b, bool down);
  void InjectGamepadAxis(GamepadAxis a, float value);
  void InjectTouch(int finger, Vec2 position, bool down);
  /// Runs at every frame start, before the devices settle (the synthetic device).
  std::function<void(long frame)> beforeLatch;
  /// One SDL event, as the shared pump hands it over.
  void OnSdlEvent(const SDL_Event& e);

 private:
  struct Finger {
    int id;
    Vec2 position, last;
    ButtonState state;
  };
  void OpenControllers();
  void Latch();
  void StepVirtualCursor(float dt);
  void BuildPointers();
  Finger& FingerById(int id);

  int listener_ = 0;
  std::array<ButtonState, kKeyCount> keys_{};
  std::vector<uint16_t> keysToLatch_;  // keys that changed since the last latch or still show a press or release
  std::bitset<kKeyCount> keyListed_;
  ButtonState anyKey_;
  int keysHeld_ = 0;
  std::array<ButtonState, kMouseButtonCount> mouse_{};
  Vec2 mousePos_, mouseLast_, mouseDelta_, scroll_, pendingScroll_;
  bool mouseSeen_ = false;
  std::array<ButtonState, kGamepadButtonCount> pad_{};
  ButtonState anyPad_;
  int padHeld_ = 0;
  std::array<float, kGamepadAxisCount> axes_{};
  std::map<int, void*> controllers_;  // instance id -> SDL_GameController*
  bool controllersOpened_ = false;
  std::vector<Finger> fingers_;
  VirtualCursor cursor_;
  ButtonState cursorButton_;
  Vec2 cursorLast_;
  DeviceKind lastDevice_ = DeviceKind::None;
  DeviceKind reportedDevice_ = DeviceKind::None;
  std::shared_ptr<int> blockCount_ = std::make_shared<int>(0);
  std::vector<PointerSample> pointers_;
  std::vector<std::unique_ptr<InputAction>> actions_;
};

}  // namespace engine
