#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menu/garage/car_ui_object.h"

/// What the map's chest panel builder made for one section of a card.
struct MapChestPanelParts {
  /// The panel; empty when no panel was built.
  engine::Ref<engine::GameObject> panel;
  /// Its progress label.
  engine::Ref<engine::ui::Text> text;
  /// What jumps up when the onboarding presents the panel, and the button the hand points at.
  engine::Ref<engine::ui::RectTransform> claimObjects, claimButton;
};

/// One level's card on the stage map: its landscape, its car and where its
/// three checkpoints and chest panels sit.
class MapCardUIObject : public engine::Component {
 public:
  /// 1-based level.
  int levelID = 1;
  engine::Ref<CarUIObject> carUIObject;
  /// Where sections 1, 2 and 3 sit on the card; hidden once the checkpoints exist.
  std::array<engine::Ref<engine::ui::RectTransform>, 3> checkpointMarkers;
  std::vector<engine::Ref<engine::ui::LayoutElement>> layoutElements;
  engine::Ref<engine::ui::VerticalLayoutGroup> verticalLayoutGroup;
  engine::Ref<engine::ui::RectTransform> topPartRT;
  /// By section − 1.
  std::array<MapChestPanelParts, 3> mapChestPanels;

  /// The progress text of a section's chest panel (1-based section; nothing without a panel).
  void SetChestText(int sectionID, const std::string& text);
  engine::ui::RectTransform& rect() const;
};
