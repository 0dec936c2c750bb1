/*
 * Answers key, mouse and axis questions from the input system's state for the current frame and
 * keeps no state of its own. The functions that read a device look the system up on each call, so
 * they may be called before it exists. Key codes are first turned into engine keys; the key and
 * mouse helpers then return a button state, or null, which the public methods turn into false.
 */
#include "core/ui/input.h"

#include <array>

#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"

namespace {

// Indexed by the number of the KeyCode, so the order must match the enum: a new code goes in the
// same place in both. KeyCodeToKey also looks keys up by these names, so changing one can break a
// key and not just its label.
constexpr std::array<std::string_view, 52> kNames = {
    "None",       "Escape",    "Tab",        "Return",      "Space",
    "Backspace",  "Alpha0",    "Alpha1",     "Alpha2",      "Alpha3",
    "Alpha4",     "Alpha5",    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "A",         "B",          "C",           "D",
    "E",          "F",         "G",          "H",           "I",
    "J",          "K",         "L",          "M",           "N",
    "O",          "P",         "Q",          "R",           "S",
    "T",          "U",         "V",          "W",           "X",
    "Y",          "Z",         "UpArrow",    "DownArrow",   "LeftArrow",
    "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt"};

const engine::ButtonState* KeyState(KeyCode code) {
  auto* input = engine::InputSystem::Find();
  engine::Key key = Input::KeyCodeToKey(code);
  if (!input || key == engine::Key::None) return nullptr;
  return &input->key(key);
}

const engine::ButtonState* MouseState(int button) {
  auto* input = engine::InputSystem::Find();
  // The range is checked before the cast, which relies on the engine numbering its buttons left,
  // right, middle from 0.
  if (!input || !input->mouseSeen() || button < 0 || button > 2) return nullptr;
  return &input->mouseButton(static_cast<engine::MouseButton>(button));
}

float Held(engine::Key k) {
  auto* input = engine::InputSystem::Find();
  return input && input->key(k).held ? 1.f : 0.f;
}

}  // namespace

std::string_view KeyCodeName(KeyCode code) {
  // A negative code becomes a huge unsigned number here, so the single upper bound check covers
  // both ends.
  auto i = static_cast<size_t>(code);
  return i < kNames.size() ? kNames[i] : "None";
}

engine::Key Input::KeyCodeToKey(KeyCode key) {
  using engine::Key;
  // Return needs its case: the engine calls that key Enter, and the rewriting below has no rule
  // for it.
  switch (key) {
    case KeyCode::None:
      return Key::None;
    case KeyCode::Escape:
      return Key::Escape;
    case KeyCode::Tab:
      return Key::Tab;
    case KeyCode::Return:
      return Key::Enter;
    case KeyCode::Space:
      return Key::Space;
    case KeyCode::Alpha0:
      return Key::Digit0;
    case KeyCode::Q:
      return Key::Q;
    case KeyCode::RightShift:
      return Key::RightShift;
    case KeyCode::LeftShift:
      return Key::LeftShift;
    case KeyCode::LeftControl:
      return Key::LeftCtrl;
    default:
      break;
  }
  // Every other code by its name among the key names; digits and controls have
  // names of their own there.
  std::string name(KeyCodeName(key));
  // "Alpha7" loses its first five letters and becomes "digit7".
  if (name.starts_with("Alpha")) name = "digit" + name.substr(5);
  // "Control" has seven letters, so "RightControl" becomes "Right" plus "Ctrl".
  if (name.ends_with("Control")) name = name.substr(0, name.size() - 7) + "Ctrl";
  return engine::KeyFromName(name).value_or(Key::None);
}

// Takes the engine's own key names without the rewriting above, so "Alpha7" is not turned into
// "digit7" here.
bool Input::GetKey(std::string_view controlName) {
  auto* input = engine::InputSystem::Find();
  auto key = engine::KeyFromName(controlName);
  return input && key && input->key(*key).held;
}

bool Input::GetKey(KeyCode key) {
  const auto* s = KeyState(key);
  return s && s->held;
}

bool Input::GetKeyDown(KeyCode key) {
  const auto* s = KeyState(key);
  return s && s->pressedThisFrame;
}

bool Input::GetKeyUp(KeyCode key) {
  const auto* s = KeyState(key);
  return s && s->releasedThisFrame;
}

bool Input::GetMouseButton(int button) {
  const auto* s = MouseState(button);
  return s && s->held;
}

bool Input::GetMouseButtonDown(int button) {
  const auto* s = MouseState(button);
  return s && s->pressedThisFrame;
}

bool Input::GetMouseButtonUp(int button) {
  const auto* s = MouseState(button);
  return s && s->releasedThisFrame;
}

engine::Vec2 Input::mousePosition() {
  auto* input = engine::InputSystem::Find();
  if (!input || !input->mouseSeen()) return {};
  // Turns y over: 200 down from the top of a 1080 high screen becomes 880. The zero returned
  // without a mouse is also a real corner of the screen, so callers can't tell the two apart.
  return engine::ui::EventSystem::ToScreenPoint(input->mousePosition());
}

float Input::GetAxis(std::string_view axisName) {
  auto* input = engine::InputSystem::Find();
  if (!input) return 0;
  using engine::Key;
  if (axisName == "Mouse X") return input->mouseSeen() ? input->mouseDelta().x : 0;
  // The engine's delta grows downwards, hence the minus.
  if (axisName == "Mouse Y") return input->mouseSeen() ? -input->mouseDelta().y : 0;
  // Opposite keys held together cancel to 0. The arrow keys don't count.
  if (axisName == "Horizontal") return Held(Key::D) - Held(Key::A);
  if (axisName == "Vertical") return Held(Key::W) - Held(Key::S);
  return 0;
}
