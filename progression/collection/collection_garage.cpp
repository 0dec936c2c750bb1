/*
 * Runs the garage's collection button and the window's blinking arrows. ShowWindow opens a window
 * that exists or starts building one, and WindowBuilt receives the result, stores and initialises
 * it, and opens it after a short delay. The arrows work on their own, driven by a timer routine
 * and the language event.
 */
#include "progression/collection/collection_garage.h"

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_x.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tweens.h"

// The constant's value is never used; it exists so that its initialiser makes the registration at
// program start.
[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(CollectionGarage::I, CollectionGarage::hasSeenSurvivorsPopup);

void CollectionGarage::Awake() { I = this; }

void CollectionGarage::Start() { UpdateGarageUI(); }

void CollectionGarage::OnDestroy() {
  // If a newer instance has already taken over the reference, the old one must not clear it as it
  // goes.
  if (I.get() == this) I = nullptr;
}

void CollectionGarage::UpdateGarageUI() {
  const bool seen =
      hasSeenSurvivorsPopup ? hasSeenSurvivorsPopup() : PlayerPrefsX::GetBool("HasSeenSurvivorsPopup", false);
  if (collectionPanel) collectionPanel->SetActive(seen);
  if (collectionChains) collectionChains->SetActive(seen);
  // With 7 cards unlocked now and 5 at the last count the badge shows 2; at 0 or below it is
  // hidden.
  const int n = CollectionStandalone::GetAmountOfUnlockedCollectibles() -
                CollectionStandalone::LastAmountOfUnlockedCollectibles();
  if (notifIcon) notifIcon->Toggle(n > 0, std::to_string(n));
}

void CollectionGarage::ShowWindow() {
  if (GameDataManager::ShowTutorial) return;
  if (_collectionStandalone) {
    _collectionStandalone->ShowWindow();
    return;
  }
  // A press while a build is still under way is ignored, so there are never two builds at once.
  if (_spawnedStandalone || !buildWindow) return;
  // Set before the builder is called: if that reports a failure at once, WindowBuilt clears the
  // flag, and setting it afterwards would block later presses.
  _spawnedStandalone = true;
  // The build can take several frames, in which this button may be destroyed; the reference then
  // tests false and the result is dropped.
  engine::Ref<CollectionGarage> self = this;
  buildWindow([self](CollectionStandalone* window) {
    if (self) self->WindowBuilt(window);
  });
}

void CollectionGarage::WindowBuilt(CollectionStandalone* window) {
  if (!window) {
    // A press that finds no window tries again, rather than leaving the button dead.
    Log::Error("[Collection] The collection window could not be built; the next press tries again");
    _spawnedStandalone = false;
    return;
  }
  _collectionStandalone = window;
  window->Init();
  // The window owns the delayed opening: gone with it, the call goes too.
  engine::Ref<CollectionStandalone> w = window;
  engine::tween::DelayedCall(*window, kOpenDelay, [w] {
    if (w) w->ShowWindow();
  });
}

void CollectionGarage::HideWindow() {
  if (_collectionStandalone) _collectionStandalone->HideWindow();
}

// ---- the blinking arrow ----

namespace {

engine::Routine Blink(engine::Ref<CollectionDisplayArrow> arrow) {
  while (arrow) {
    co_await engine::RealSeconds{1};
    // The arrow may have gone during the wait, so it is tested again before use.
    if (arrow && arrow->graphic) arrow->graphic->enabled(!arrow->graphic->enabled());
  }
}

}  // namespace

engine::Vec2 CollectionDisplayArrow::FirstPosition(int languageIndex) {
  const bool higher = languageIndex == 2 || languageIndex == 4 || languageIndex == 5 || languageIndex == 7;
  return {-65, higher ? 80.f : 72.f};
}

void CollectionDisplayArrow::Start() {
  // The timer is the arrow's own routine, so it ends with the arrow.
  StartRoutine(Blink(this));
  engine::Ref<CollectionDisplayArrow> self = this;
  languageChange_ = MenuTextController::OnLanguageChange.Subscribe(*this, [self] {
    if (self) self->UpdateMyPos();
  });
  // The event reports only later changes, so the first placement is done here.
  UpdateMyPos();
}

void CollectionDisplayArrow::OnDestroy() { MenuTextController::OnLanguageChange.Unsubscribe(languageChange_); }

void CollectionDisplayArrow::UpdateMyPos() {
  if (!isFirst) return;
  if (auto* rt = GetComponent<engine::ui::RectTransform>())
    rt->anchoredPosition(FirstPosition(TextManager::languageIdx));
}
