/*
 * Keeps the row of upgrade cards and the preview in step with the selected car, the wallet and the
 * language. Init refreshes the cards and then, at the end of the frame, fixes their places and
 * runs the waiting OnInit callbacks. Cards and window share activeUpgrade to know which kind is
 * open. A second component pads the row on wide screens.
 */
#include "menu/garage/upgrade_panel_controller.h"

#include <algorithm>

#include "core/startup/delayed_call.h"
#include "core/text/menu_text_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/static_resets.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "menu/garage/car_ui_object.h"
#include "menu/garage/upgrade_window.h"
#include "stage/run/test_tools.h"

using Kind = GameDataManager::CarUpgrade;

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(UpgradePanelController::I);

void UpgradePanelController::Awake() {
  // The first panel keeps the pointer, and OnDestroy clears it only for that same one.
  if (!I) I = this;
}

void UpgradePanelController::OnEnable() {
  MenuTextController::OnLanguageChange.Subscribe(*this, [this] { UpdatePanels(); });
  TestingResetUpgrades::UpgradesReset.Subscribe(*this, [this] { ShowResetUpgrades(); });
}

// The development stage's reset took the car's parts off: the cards and the car show it.
void UpgradePanelController::ShowResetUpgrades() {
  SetUpgradeUIObjects();
  UpdatePanels();
  std::vector<CarUIObject*> cars;
  gameObject().scene().FindObjectsOfType(cars, true);
  for (CarUIObject* car : cars) {
    // Cars shown on the map are left as they are.
    if (!car->isOnMap) car->SetUgrades();
  }
}

void UpgradePanelController::OnDestroy() {
  MenuTextController::OnLanguageChange.UnsubscribeAll(*this);
  TestingResetUpgrades::UpgradesReset.UnsubscribeAll(*this);
  if (I.get() == this) I = nullptr;
}

void UpgradePanelController::Init() {
  activeUpgrade = Kind::None;
  SetUpgradeUIObjects();
  StartRoutine(HideLayouts());
}

engine::Routine UpgradePanelController::HideLayouts() {
  co_await engine::EndOfFrame{};
  // The cards take their places in the row once; from here each moves on its own.
  if (upgradeUIObjectHLG) {
    // The rebuild has to come before the group is switched off, because it is what places the
    // cards. With the group off, a card can slide up and down without the layout putting it back.
    engine::ui::ForceRebuildLayout(upgradeUIObjectHLG->rectTransform());
    upgradeUIObjectHLG->enabled(false);
  }
  std::vector<std::function<void()>> ready;
  // The list is emptied before the calls, so a callback that adds to OnInit neither disturbs this
  // loop nor runs in it.
  ready.swap(OnInit);
  for (auto& fn : ready) {
    if (fn) fn();
  }
}

void UpgradePanelController::SetUpgradeUIObjects() {
  for (auto& card : upgradeUIObjects) {
    if (!card) continue;
    card->Set(false);
    // During the tutorial the other cards are still drawn in full; only their buttons are switched
    // off.
    if (GameDataManager::ShowTutorial && card->carUpgrade != Kind::Fuel) card->Disable();
  }
}

void UpgradePanelController::UpdatePanels() {
  for (auto& card : upgradeUIObjects) {
    if (card) card->SetUpgradePriceAttribs();
  }
  // The preview's price would otherwise keep the colour of the wallet before.
  if (previewUIObject) previewUIObject->SetUpgradePriceAttribs();
}

void UpgradePanelController::SetUpgradeUIObject(Kind kind) {
  if (UpgradeUIObject* card = GetUpgradeUIObject(kind)) card->Set(false);
}

UpgradeUIObject* UpgradePanelController::GetUpgradeUIObject(Kind kind) const {
  // A kind past the end gives the last card: with eight cards, 9 becomes 7. The entry itself may
  // be empty, so callers test the result.
  const int i = std::clamp(static_cast<int>(kind), 0, static_cast<int>(upgradeUIObjects.size()) - 1);
  return upgradeUIObjects[static_cast<size_t>(i)].get();
}

void UpgradePanelController::SetElementsAfterCoinsAdded() {
  UpdatePanels();
  // With no kind open there is no window content to refresh, and the prices alone are enough.
  if (activeUpgrade == Kind::None || !UpgradeWindow::I) return;
  UpgradeWindow::I->SetUpgradeWindow(activeUpgrade);
}

void UpgradePanelController::ToggleInverseMasks(bool shown) {
  for (auto& card : upgradeUIObjects) {
    if (card && card->inverseMask) card->inverseMask->SetActive(shown);
  }
}

bool UpgradePanelController::InverseMasksShown() const {
  return std::any_of(upgradeUIObjects.begin(), upgradeUIObjects.end(),
                     [](const auto& card) { return card && card->inverseMask && card->inverseMask->activeSelf(); });
}

int UpgradeBarWideRatioer::PaddingFor(float width, float height) {
  if (height <= 0) return 0;
  const float aspect = width / height;
  // A 2000 by 1000 screen has an aspect of 2 and gets 180 on each side; 1920 by 1080 is not above
  // the limit and gets 0.
  return aspect > kWide ? static_cast<int>(aspect * 90) : 0;
}

void UpgradeBarWideRatioer::Start() {
  const int padding = PaddingFor(static_cast<float>(engine::render::Screen::width()),
                                 static_cast<float>(engine::render::Screen::height()));
  auto* group = gameObject().GetComponent<engine::ui::HorizontalLayoutGroup>();
  if (padding == 0 || !group) return;
  group->padding.left = group->padding.right = static_cast<float>(padding);
  // The group has to be on for the new padding to move the cards; the delayed call below switches
  // it off again.
  group->enabled(true);
  engine::Ref<engine::ui::HorizontalLayoutGroup> ref = group;
  DelayedCall::Call(
      *this,
      [ref] {
        if (ref) ref->enabled(false);
      },
      1);
}
