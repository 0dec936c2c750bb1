/*
 * Gathers device input as it arrives and settles it once per frame for the rest of the engine. SDL
 * events come in through OnSdlEvent, which passes nearly everything on to the same Inject calls
 * that code can use directly. PollEvents then latches the buttons, steps the virtual cursor,
 * builds the pointer list and updates the actions. That order matters, since each step reads what
 * the one before it settled. The free functions at the top answer even when there is no input
 * system.
 */
#include "engine/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_action.h"
#include "engine/platform/sdl_events.h"

namespace engine {
namespace {

const std::vector<PointerSample> kNoPointers;
const ButtonState kNoButton;

// Each sign is divided by its own limit, as Sint16 runs from -32768 to 32767, so both ends reach
// exactly 1. A raw 3276 is about 0.1 and becomes 0, while 16384 stays about 0.5: the range past
// the dead zone is not stretched.
float StickValue(Sint16 raw, bool flip) {
  float v = raw >= 0 ? raw / 32767.f : raw / 32768.f;
  if (std::fabs(v) < 0.15f) v = 0;  // dead zone of worn sticks
  return flip ? -v : v;
}

}  // namespace

// The reference is to the system's own list, which BuildPointers refills in place each frame, so
// copy a sample to keep it longer.
const std::vector<PointerSample>& ActivePointers() {
  auto* input = InputSystem::Find();
  return input ? input->pointers() : kNoPointers;
}

bool InputBlocked() {
  auto* input = InputSystem::Find();
  return input && input->blocked();
}

InputSystem::InputSystem() {
  listener_ = platform::AddSdlEventListener([this](const SDL_Event& e) { OnSdlEvent(e); });
}

InputSystem::~InputSystem() {
  // The listener captured this, so it has to go before the object does.
  platform::RemoveSdlEventListener(listener_);
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

InputSystem& InputSystem::Get() { return Engine::Current().GetSystem<InputSystem>(); }

InputSystem* InputSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<InputSystem>() : nullptr;
}

const ButtonState& InputSystem::key(Key k) const {
  int i = static_cast<int>(k);
  // Index 0 and values outside the table read as an untouched button, so a caller may pass any
  // number cast to Key.
  return i > 0 && i < kKeyCount ? keys_[static_cast<size_t>(i)] : kNoButton;
}

void InputSystem::OpenControllers() {
  // Gamepads come with a window; headless runs have none.
  if (controllersOpened_ || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  // Set before the attempt, so that a failing init is logged once and not at every frame start.
  controllersOpened_ = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    LogWarning(std::string("[Input] no gamepad support: ") + SDL_GetError());
  }
  // Pads already plugged in arrive as device-added events.
}

void InputSystem::OnSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;
      InjectKey(static_cast<Key>(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
      InjectMouseMove(ToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // Other buttons become -1: they still report the position but press nothing.
      int b = e.button.button == SDL_BUTTON_LEFT     ? 0
              : e.button.button == SDL_BUTTON_RIGHT  ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                     : -1;
      InjectMouseMove(ToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
      if (b >= 0) InjectMouseButton(static_cast<MouseButton>(b), e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      pendingScroll_ += Vec2{static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
      lastDevice_ = DeviceKind::Mouse;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Fingers come in 0..1 of the window; pointers are in window pixels like the mouse.
      Vec2 size = screenSize;
      // If the window is unknown or has no size, screenSize stands in. In an 800 by 600 window a
      // finger at 0.5, 0.25 gives 400, 150 before ToScreen.
      if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(win, &w, &h);
        if (w > 0 && h > 0) size = {static_cast<float>(w), static_cast<float>(h)};
      }
      InjectTouch(static_cast<int>(e.tfinger.fingerId), ToScreen({e.tfinger.x * size.x, e.tfinger.y * size.y}),
                  e.type != SDL_FINGERUP);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        // In the added event the id is a device index, in the removed event an instance id. The
        // map is keyed by the instance id, so it is looked up here.
        int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (controllers_.count(id)) {
          // SDL counts the opens of a device, so this gives back the extra one and leaves a single
          // open to be closed later.
          SDL_GameControllerClose(pad);
        } else {
          controllers_[id] = pad;
          LogInfo(std::string("[Input] gamepad connected: ") +
                  (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        controllers_.erase(it);
        LogInfo("[Input] gamepad disconnected");
        // With no pad left nobody will send the releases, so they are made here, through
        // InjectGamepadButton to keep padHeld_ and anyPad_ in step.
        if (controllers_.empty()) {
          for (int b = 0; b < kGamepadButtonCount; ++b) InjectGamepadButton(static_cast<GamepadButton>(b), false);
          axes_.fill(0);
        }
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button < kGamepadButtonCount) {
        InjectGamepadButton(static_cast<GamepadButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      int a = e.caxis.axis;
      if (a < 0 || a >= kGamepadAxisCount) break;
      bool trigger = a >= static_cast<int>(GamepadAxis::LeftTrigger);
      bool flip = a == static_cast<int>(GamepadAxis::LeftY) || a == static_cast<int>(GamepadAxis::RightY);
      // Triggers rest at 0 and get no dead zone. SDL counts stick down as positive, so both Y axes
      // are flipped to make up positive.
      float v = trigger ? std::max(0.f, e.caxis.value / 32767.f) : StickValue(e.caxis.value, flip);
      InjectGamepadAxis(static_cast<GamepadAxis>(a), v);
      break;
    }
    default:
      break;
  }
}

void InputSystem::InjectKey(Key k, bool down) {
  int i = static_cast<int>(k);
  if (i <= 0 || i >= kKeyCount) return;
  ButtonState& s = keys_[static_cast<size_t>(i)];
  // Stopping when nothing changes keeps keysHeld_ equal to the number of keys held; a second down
  // for the same key would otherwise count twice.
  if (s.held == down) return;
  s.Set(down);
  // The flag keeps a key that goes down and up between two latches from being listed twice.
  if (!keyListed_[static_cast<size_t>(i)]) {
    keyListed_[static_cast<size_t>(i)] = true;
    keysToLatch_.push_back(static_cast<uint16_t>(i));
  }
  keysHeld_ += down ? 1 : -1;
  anyKey_.Set(keysHeld_ > 0);
  if (down && anyKey_.presses == 0) anyKey_.presses = 1;  // each new key is a press of "any key"
  lastDevice_ = DeviceKind::Keyboard;
}

void InputSystem::InjectMouseButton(MouseButton b, bool down) {
  mouse_[static_cast<size_t>(b)].Set(down);
  mouseSeen_ = true;
  lastDevice_ = DeviceKind::Mouse;
}

Vec2 InputSystem::ToScreen(Vec2 windowPoint) const {
  return windowToScreen ? windowToScreen(windowPoint) : windowPoint;
}

void InputSystem::InjectMouseMove(Vec2 position) {
  // A report of the same position, as a click in place sends, is no movement and does not by
  // itself make the mouse the last device.
  if (position != mousePos_) lastDevice_ = DeviceKind::Mouse;
  mousePos_ = position;
  mouseSeen_ = true;
}

void InputSystem::InjectMouseScroll(Vec2 notches) {
  pendingScroll_ += notches;
  lastDevice_ = DeviceKind::Mouse;
}

void InputSystem::InjectGamepadButton(GamepadButton b, bool down) {
  ButtonState& s = pad_[static_cast<size_t>(b)];
  if (s.held == down) return;
  s.Set(down);
  padHeld_ += down ? 1 : -1;
  anyPad_.Set(padHeld_ > 0);
  if (down && anyPad_.presses == 0) anyPad_.presses = 1;
  lastDevice_ = DeviceKind::Gamepad;
}

void InputSystem::InjectGamepadAxis(GamepadAxis a, float value) {
  float& v = axes_[static_cast<size_t>(a)];
  // Small jitter of a stick must not take over as the last device. The step is measured from the
  // stored value: 0 to 0.3 counts, 0.3 to 0.4 does not.
  if (std::fabs(value - v) > 0.2f) lastDevice_ = DeviceKind::Gamepad;
  v = value;
}

// Finds the finger or adds one. The reference points into fingers_, so it holds only until a
// finger is added or erased.
InputSystem::Finger& InputSystem::FingerById(int id) {
  for (Finger& f : fingers_) {
    if (f.id == id) return f;
  }
  fingers_.push_back(Finger{id, {}, {}, {}});
  return fingers_.back();
}

void InputSystem::InjectTouch(int finger, Vec2 position, bool down) {
  Finger& f = FingerById(finger);
  // A new touch starts from its own position, so its first delta does not include a jump from
  // elsewhere.
  if (!f.state.held && down) f.last = position;
  f.position = position;
  f.state.Set(down);
  lastDevice_ = DeviceKind::Touch;
}

void InputSystem::Latch() {
  // Only keys that changed, or still show last frame's press or release, have anything to latch.
  size_t kept = 0;
  for (uint16_t i : keysToLatch_) {
    ButtonState& s = keys_[i];
    s.Latch();
    // A key that shows a press or release stays listed because it needs another Latch to clear
    // that flag. The kept ones are packed to the front of the same vector, which works as kept
    // never passes the element being read.
    if (s.pressedThisFrame || s.releasedThisFrame) {
      keysToLatch_[kept++] = i;
    } else {
      keyListed_[i] = false;
    }
  }
  keysToLatch_.resize(kept);
  anyKey_.Latch();
  for (ButtonState& s : mouse_) s.Latch();
  for (ButtonState& s : pad_) s.Latch();
  anyPad_.Latch();
  mouseDelta_ = mousePos_ - mouseLast_;
  mouseLast_ = mousePos_;
  scroll_ = pendingScroll_;
  pendingScroll_ = {};
  for (Finger& f : fingers_) f.state.Latch();
  // Fingers lifted before last frame are gone now.
  std::erase_if(fingers_, [](const Finger& f) {
    return !f.state.held && !f.state.pressedThisFrame && !f.state.releasedThisFrame;
  });
}

void InputSystem::StepVirtualCursor(float dt) {
  // The cursor's button is the pad's south button while the cursor is on.
  const ButtonState& south = pad_[static_cast<size_t>(GamepadButton::South)];
  if (cursor_.enabled) {
    cursorButton_ = south;
  } else {
    // Turning the cursor off in mid-press gives one frame of release, which BuildPointers still
    // reports, so that the UI is not left with a pointer held down. On the next call held is
    // already false and the release ends.
    cursorButton_.releasedThisFrame = cursorButton_.held;
    cursorButton_.held = cursorButton_.pressedThisFrame = false;
    return;
  }
  Vec2 stick{axes_[0], -axes_[1]};  // screen y runs down
  // A held D-pad direction overrides the stick on its axis at full speed. At speed 1200 and a step
  // of 1/60 s that is 20 pixels.
  if (pad_[static_cast<size_t>(GamepadButton::DpadLeft)].held) stick.x = -1;
  if (pad_[static_cast<size_t>(GamepadButton::DpadRight)].held) stick.x = 1;
  if (pad_[static_cast<size_t>(GamepadButton::DpadUp)].held) stick.y = -1;
  if (pad_[static_cast<size_t>(GamepadButton::DpadDown)].held) stick.y = 1;
  cursor_.position += stick * (cursor_.speed * dt);
}

void InputSystem::BuildPointers() {
  pointers_.clear();
  if (mouseSeen_) {
    const ButtonState& left = mouse_[0];
    pointers_.push_back({kMousePointerId, PointerKind::Mouse, mousePos_, mouseDelta_, left.held, left.pressedThisFrame,
                         left.releasedThisFrame});
  }
  for (Finger& f : fingers_) {
    pointers_.push_back({f.id, PointerKind::Touch, f.position, f.position - f.last, f.state.held,
                         f.state.pressedThisFrame, f.state.releasedThisFrame});
    // Moved on only after the sample is built, so the next delta covers all movement between two
    // frames.
    f.last = f.position;
  }
  if (cursor_.enabled || cursorButton_.releasedThisFrame) {
    pointers_.push_back({kVirtualCursorPointerId, PointerKind::VirtualCursor, cursor_.position,
                         cursor_.position - cursorLast_, cursorButton_.held, cursorButton_.pressedThisFrame,
                         cursorButton_.releasedThisFrame});
  }
  // Kept up to date while the cursor is off too, so a position set in the meantime does not show
  // up as movement in a later frame.
  cursorLast_ = cursor_.position;
}

void InputSystem::PollEvents() {
  OpenControllers();
  // The frame counter still holds the previous frame here, hence the + 1. The hook runs before
  // Latch so that what it injects shows in this very frame.
  if (beforeLatch) beforeLatch(time().frameCount + 1);
  Latch();
  // A frame without elapsed time steps the cursor as if 1/60 s had passed.
  StepVirtualCursor(time().unscaledDeltaTime > 0 ? time().unscaledDeltaTime : 1 / 60.f);
  BuildPointers();
  for (auto& a : actions_) a->Update(*this);
  // Compared once per frame, so of several devices used in one frame only the last is reported.
  if (lastDevice_ != reportedDevice_) {
    reportedDevice_ = lastDevice_;
    deviceKindChanged.Invoke(lastDevice_);
  }
}

InputAction& InputSystem::AddAction(const std::string& name) {
  if (InputAction* a = FindAction(name)) return *a;
  // Each action has its own allocation, so references handed out earlier stay valid when the
  // vector grows.
  actions_.push_back(std::make_unique<InputAction>(name));
  return *actions_.back();
}

InputAction* InputSystem::FindAction(std::string_view name) const {
  for (auto& a : actions_) {
    if (a->name() == name) return a.get();
  }
  return nullptr;
}

}  // namespace engine
