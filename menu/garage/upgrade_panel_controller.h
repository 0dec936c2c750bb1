#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/data/game_data_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/layout_group.h"
#include "menu/garage/upgrade_ui_object.h"

/// The garage's row of eight upgrade cards, one per kind in kind order, and
/// the large preview card inside the upgrade window. It knows which card is
/// open (`activeUpgrade`, None while the window is closed).
class UpgradePanelController : public engine::Component {
 public:
  static inline engine::Ref<UpgradePanelController> I;

  std::array<engine::Ref<UpgradeUIObject>, GameDataManager::kUpgradeCount> upgradeUIObjects;
  engine::Ref<UpgradeUIObject> previewUIObject;
  engine::Ref<engine::ui::HorizontalLayoutGroup> upgradeUIObjectHLG;
  GameDataManager::CarUpgrade activeUpgrade = GameDataManager::CarUpgrade::None;
  /// Called once when the cards stand (one frame after Init), then cleared.
  std::vector<std::function<void()>> OnInit;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void Init();
  /// Every card refreshed for the selected car; in the tutorial only Fuel stays clickable.
  void SetUpgradeUIObjects();
  /// Every card's price recoloured for the wallet, and the preview's.
  void UpdatePanels();
  void SetUpgradeUIObject(GameDataManager::CarUpgrade kind);
  /// The card of a kind, clamped to the row (None gives the first).
  UpgradeUIObject* GetUpgradeUIObject(GameDataManager::CarUpgrade kind) const;
  /// After coins came in: the prices, and the open window on the open kind again.
  void SetElementsAfterCoinsAdded();
  /// Every card's cut-out of the dimmer shown or hidden.
  void ToggleInverseMasks(bool shown);
  bool InverseMasksShown() const;

 private:
  engine::Routine HideLayouts();
  void ShowResetUpgrades();
};

/// Gives the card row side padding on screens wider than 16:9 for a moment,
/// so the cards spread before the row's layout is switched off.
class UpgradeBarWideRatioer : public engine::Component {
 public:
  static constexpr float kWide = 1.7777778f;
  void Start() override;
  /// The side padding for a screen of that size; 0 at 16:9 or narrower.
  static int PaddingFor(float width, float height);
};
