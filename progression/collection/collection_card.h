#pragma once

#include <string>

#include "core/ui/scene_helpers.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"
#include "progression/collection/collection_manager.h"

/// One card of the collection window: its figure (in colour once counted, grey
/// and slowed before), its count, and a badge while it is new to the player.
class CollectionCard : public engine::Component {
 public:
  CollectionCardData::CollectionCardType type = CollectionCardData::CollectionCardType::Survivor;
  std::string skinName;
  int zombieType = -1;

  engine::Ref<engine::ui::Text> amountText;
  engine::Ref<engine::anim::SkeletonGraphic> skeletonGraphic;
  engine::Ref<NotifIcon> notifIcon;
  int amountCached = 0;

  /// A locked figure's animation speed.
  static constexpr float kLockedSpeed = 0.3f;

  void Start() override;

  /// The card's count.
  int Amount() const;
  /// The count the player last saw on it ("CollectionLastSeenAmount_{type}_{look}_{kind}").
  int LastSeenAmount() const;
  void LastSeenAmount(int value) const;
  std::string LastSeenKey() const;

  /// Figure and label for the current count.
  void Refresh();
};
