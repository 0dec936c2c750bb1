#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"
#include "progression/chests/map_chest_panel.h"

/// Writes every map chest panel and the garage's chest label from the stored
/// broken chests and claims. One lives in the menu scene; a new one (a new menu
/// visit) also frees the claims a flight cut short by leaving the menu refused.
class ChestsUIController : public engine::Component {
 public:
  static inline engine::Ref<ChestsUIController> I;

  engine::Ref<engine::ui::Text> garageChestText;
  engine::Ref<engine::GameObject> garageChestTextCheckmark;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The map build hands over each panel it made.
  void AddPanel(MapChestPanel& panel);
  MapChestPanel* FindPanel(int levelID, int sectionID) const;

  /// The texts and states of every panel, level by level and section by section.
  void UpdateUI();
  /// The garage label of the current stage.
  void UpdateGarageText();

  /// The garage label's text for c of t chests.
  static std::string GarageText(int collected, int total);

 private:
  std::vector<engine::Ref<MapChestPanel>> panels_;
};
