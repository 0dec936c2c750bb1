/*
 * Turns input into log lines along two paths. Presses and clicks come through a callback that the
 * constructor hangs on the event system, while actions, button focus and the virtual cursor are
 * polled in PollEvents. The polled focus and cursor are compared with what was last logged, so a
 * state that stays the same adds no lines. Shutdown takes the callback off again.
 */
#include "app/input_trace.h"

#include <string>

#include "core/ui/button_focus.h"
#include "core/ui/game_input.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace {

// Pixels the pad's cursor travels between two lines about it.
constexpr float kCursorStep = 20;

std::string PointText(engine::Vec2 p) {
  return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// The middle of a button in the cursor's pixels (y down).
std::string PixelText(const engine::ui::Selectable& s) {
  const engine::Vec2 c = s.rectTransform().screenBounds().center();
  // Screen bounds count y upwards, hence the subtraction: in an output 720 pixels high, a centre
  // at y 700 is printed as 20.
  return PointText({c.x, engine::render::RenderSystem::Get().renderer().outputSize().y - c.y});
}

}  // namespace

InputTrace& InputTrace::Get() { return engine::Engine::Current().GetSystem<InputTrace>(); }

InputTrace::InputTrace() {
  for (const std::string* name : {&GameInput::kGas, &GameInput::kTurbo, &GameInput::kLeanBack, &GameInput::kLeanForward,
                                  &GameInput::kBack, &GameInput::kPause})
    actions_.push_back(&GameInput::Get(*name));
  // The callback captures nothing, so it holds no pointer to this object. A null target means the
  // pointer hit nothing.
  engine::ui::EventSystem::Get().observer = [](engine::ui::PointerEventType type, const engine::PointerEvent& e,
                                               engine::GameObject* target) {
    const char* what = type == engine::ui::PointerEventType::Click ? "click" : "press";
    engine::LogInfo(std::string("[Input] ") + what + " " + (target ? target->name() : "(nothing)") + " by pointer " +
                    std::to_string(e.pointerId));
  };
}

void InputTrace::PollEvents() {
  for (engine::InputAction* a : actions_) {
    if (a->WasPressedThisFrame()) engine::LogInfo("[Input] action " + a->name());
  }
  if (ButtonFocus* focus = ButtonFocus::Find()) {
    // Hidden focus counts as none, so the same button is logged again once focus is shown again.
    const void* now = focus->shown() ? focus->focused() : nullptr;
    if (now != focusLogged_) {
      focusLogged_ = now;
      if (now)
        engine::LogInfo("[Input] focus on " + focus->focused()->gameObject().name() + " at " +
                        PixelText(*focus->focused()));
    }
  }
  const engine::VirtualCursor& cursor = engine::InputSystem::Get().virtualCursor();
  // Distance is measured from the last logged point, not the last frame, so slow movement adds up:
  // at 5 pixels a frame in a straight line, every fourth frame logs.
  if (cursor.enabled && engine::Vec2::Distance(cursor.position, cursorLogged_) >= kCursorStep) {
    cursorLogged_ = cursor.position;
    engine::LogInfo("[Input] cursor at " + PointText(cursor.position));
  }
}

void InputTrace::Shutdown() {
  if (auto* events = engine::Engine::Current().FindSystem<engine::ui::EventSystem>()) events->observer = nullptr;
}
