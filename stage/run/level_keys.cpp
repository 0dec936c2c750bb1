// The stage's back and pause keys.
#include "core/ui/virtual_cursor.h"
#include "engine/core/game_object.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "stage/hud/level_ui_controller.h"
#include "stage/run/level_controller.h"

namespace {

// Bindings of other kinds, such as a gamepad's, count as not pressed here; the back rules rely on
// that to tell the keyboard apart.
bool KeyPressedThisFrame(const engine::InputSystem& input, const engine::InputBinding& b) {
  if (b.kind == engine::InputBinding::Kind::Key) return input.key(b.key).pressedThisFrame;
  if (b.kind == engine::InputBinding::Kind::AnyKey) return input.anyKey().pressedThisFrame;
  return false;
}

bool PressedByKeyboard(const engine::InputAction& action) {
  engine::InputSystem* input = engine::InputSystem::Find();
  if (!input) return false;
  for (const engine::InputBinding& b : action.bindings()) {
    if (KeyPressedThisFrame(*input, b)) return true;
  }
  return false;
}

// A key pressed this frame that both actions listen to.
bool SharedKeyPressed(const engine::InputAction& action, const engine::InputAction& other) {
  // Only bindings to a specific key are compared, so an any-key binding never makes a key shared.
  engine::InputSystem* input = engine::InputSystem::Find();
  if (!input) return false;
  for (const engine::InputBinding& b : action.bindings()) {
    if (b.kind != engine::InputBinding::Kind::Key || !KeyPressedThisFrame(*input, b)) continue;
    for (const engine::InputBinding& o : other.bindings()) {
      if (o.kind == b.kind && o.key == b.key) return true;
    }
  }
  return false;
}

}  // namespace

// Subscribes once, however often it is called. The mark is set even when an action is missing, so
// both references have to be assigned before the first call.
void LevelController::HearKeys() {
  if (keysHeard_) return;
  keysHeard_ = true;
  if (backButtonActionReference) {
    backButtonActionReference->performed.Subscribe(*this, [this](engine::InputAction&) { OnBackButtonClicked(); });
  }
  if (pauseButtonActionReference) {
    pauseButtonActionReference->performed.Subscribe(*this, [this](engine::InputAction&) { OnPauseButtonClicked(); });
  }
}

void LevelController::OnBackButtonClicked() {
  LevelUIController* hud = levelUIController.get();
  if (!hud) return;
  // The result screen comes first and ends the search even when it has no garage button to click,
  // so no window below it reacts.
  if (hud->ResultWindowOpen()) {
    if (hud->resultScreen.garageButton) {
      if (engine::ui::Button* garage = hud->resultScreen.garageButton()) ClickButton(*garage);
    }
    return;
  }
  if (hud->TurboWindowOpen()) return hud->CloseTutorialWindow();
  if (hud->PauseWindowOpen()) return hud->ContinuePlay();
  if (hud->ChestWindowOpen()) return hud->CloseChestWindow();
  // Only opening the menu needs the keyboard; the closing rules above also answer a gamepad. With
  // no back action assigned the check is skipped and the menu opens.
  if (backButtonActionReference && !PressedByKeyboard(*backButtonActionReference)) return;
  hud->CallPauseMenu();
}

// Both actions fire for a shared key. If this one did not step aside, one press would open the
// pause menu through the back rules and close it again here, or the reverse.
void LevelController::OnPauseButtonClicked() {
  LevelUIController* hud = levelUIController.get();
  if (!hud) return;
  // Escape is back as well as pause: the back rules have it.
  if (pauseButtonActionReference && backButtonActionReference &&
      SharedKeyPressed(*pauseButtonActionReference, *backButtonActionReference)) {
    return;
  }
  if (hud->PauseWindowOpen()) return hud->ContinuePlay();
  // Over the result screen the run is over: a restart from there would replay a
  // stage the progress record may no longer name.
  if (hud->TurboWindowOpen() || hud->ChestWindowOpen() || hud->ResultWindowOpen()) return;
  hud->CallPauseMenu();
}

void LevelController::ClickButton(engine::ui::Button& button) {
  engine::Vec2 at = button.transform().position();
  // The virtual cursor casts the ray when there is one, otherwise the event system does.
  std::vector<engine::ui::RaycastResult> hits =
      MyVirtualCursor::I ? MyVirtualCursor::I->Klik(at) : engine::ui::EventSystem::Get().RaycastAll(at);
  for (const engine::ui::RaycastResult& hit : hits) {
    // Hits on other objects are passed over, so the button need not be the first hit. The return
    // after its own hit keeps it to one click.
    if (hit.gameObject.get() != &button.gameObject()) continue;
    if (button.IsInteractable()) button.onClick.Invoke();
    return;
  }
}
