#pragma once

#include <vector>

#include "engine/render/sprite.h"

/// The pictures quest views share, one set in the menu's quest window and one on
/// the result screen's quest panel.
struct QuestPassUIDataCollection {
  /// A small silhouette per car index, shown on one-car quests.
  std::vector<engine::render::SpritePtr> questCarSprites;
  /// The item panel while its quest runs, and once it can be claimed.
  engine::render::SpritePtr questPanelNormal, questPanelClaim;
};
