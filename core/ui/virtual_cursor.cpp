/*
 * Links the gamepad's on-screen pointer to the UI: it looks up what lies under a point, scales and
 * clamps the engine's virtual cursor, and shows the key hints for the device in use. The
 * components share the cursor held by the input system: one switches it on and off and follows its
 * position, another adjusts its speed and bounds. The hints instead react to the any-button
 * actions.
 */
#include "core/ui/virtual_cursor.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/ui/game_input.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(MyVirtualCursor::I);

void MyVirtualCursor::Awake() { I = this; }

std::vector<engine::ui::RaycastResult> MyVirtualCursor::Klik(engine::Vec2 screenPosition) {
  // Starts from a fresh event so nothing from the previous query remains in the record.
  m_PointerEventData = engine::PointerEvent{};
  m_PointerEventData.position = screenPosition;
  std::vector<engine::ui::RaycastResult> hits;
  if (m_Raycaster) {
    m_Raycaster->Raycast(screenPosition, hits);
    // A greater depth is nearer the front. The stable sort keeps the raycaster's order among
    // equals, so depths 2, 5, 5 become 5, 5, 2 with the two fives unswapped.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.depth > b.depth; });
  } else {
    hits = engine::ui::EventSystem::Get().RaycastAll(screenPosition);
  }
  return hits;
}

// On a 3840-pixel output with the default width of 1920, s is 0.5: the root halves, the graphic
// doubles to cancel that, and the cursor speed doubles to match the wider screen.
void VirtualCursorScaleFix::Start() {
  float s = ScaleFor(engine::render::RenderSystem::Get().outputSize().x);
  transform().localScale({s, s});
  if (cursorGraphic) cursorGraphic->transform().localScale({1 / s, 1 / s});
  engine::InputSystem::Get().virtualCursor().speed *= 1 / s;
}

void VirtualCursorScaleFix::LateUpdate() {
  // The size is read again each frame, so the limits follow a change of output size. A cursor at x
  // 1950 on a 1920-wide output is put back to 1920.
  engine::Vec2 size = engine::render::RenderSystem::Get().outputSize();
  auto& cursor = engine::InputSystem::Get().virtualCursor();
  cursor.position = {std::clamp(cursor.position.x, 0.f, size.x), std::clamp(cursor.position.y, 0.f, size.y)};
}

void VirtualMouseInput::OnEnable() { engine::InputSystem::Get().virtualCursor().enabled = true; }

void VirtualMouseInput::OnDisable() {
  // Switched off while the scene is torn down, the input may already be gone.
  if (engine::InputSystem* input = engine::InputSystem::Find()) input->virtualCursor().enabled = false;
}

void VirtualMouseInput::LateUpdate() {
  // The cursor speaks output pixels with y down; the UI's world is screen pixels with y up.
  engine::Vec2 p = engine::InputSystem::Get().virtualCursor().position;
  transform().position(engine::ui::EventSystem::ToScreenPoint(p));
}

DisableWhenNoKeyboard::DisableWhenNoKeyboard()
    : iarKeyboardAnyButton(GameInput::kAnyKeyboardButton), iarGamepadAnyButton(GameInput::kAnyGamepadButton) {}

void DisableWhenNoKeyboard::Start() {
  std::string model = engine::platform::DeviceModel();
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(model.begin(), model.end(), model.begin(), [](unsigned char c) { return std::tolower(c); });
  // Handhelds lose the hints altogether and return before subscribing, except a model whose
  // lowercased name contains this text, which carries on like a desktop.
  if (engine::platform::DeviceType() == "handheld" && model.find("google hpe device") == std::string::npos) {
    gameObject().SetActive(false);
    return;
  }
  if (!objControllerGlyph) return;
  GameInput::Get(iarKeyboardAnyButton).performed.Subscribe(*this, [this](engine::InputAction&) { Show(true); });
  GameInput::Get(iarGamepadAnyButton).performed.Subscribe(*this, [this](engine::InputAction&) { Show(false); });
}

void DisableWhenNoKeyboard::Show(bool keyboard) {
  float now = static_cast<float>(engine::time().realtimeSinceStartup);
  // A press within a second of the last accepted one is dropped without restarting the wait: after
  // 10.0 s, one at 10.6 is ignored and one at 11.0 counts. An accepted press restarts it even if
  // the pictures already match.
  if (now - _lastChange < 1) return;
  if (objControllerGlyph) objControllerGlyph->SetActive(!keyboard);
  if (objKeyboardGlyph) objKeyboardGlyph->SetActive(keyboard);
  _lastChange = now;
}
