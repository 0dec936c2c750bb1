#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

/// The pictures quest views share, one set in the menu's quest window and one on
/// the result screen's quest panel.
struct QuestPassUIDataCollection {
  /// A small silhouette per car index, shown on one-car quests.
  std::vector<engine::render::SpritePtr> questCarSprites;
  /// The item panel while its quest runs, and once it can be claimed.
  engine::render::SpritePtr questPanelNormal, questPanelClaim;

  // The quest pass's strip.
  engine::render::SpritePtr spriteRewardCoin, spriteRewardGem, spriteRewardFuel, spriteRewardBox1, spriteRewardBox2,
      spriteRewardBox3;
  engine::render::SpritePtr spriteCheckpointPanelNormal, spriteCheckpointPanelClaim, spriteCheckpointPanelClaimed;
  /// The reward's text and picture once claimed, and before.
  engine::Color colorCheckpointElementClaimed{0.55f, 0.55f, 0.6f, 1}, colorCheckpointElementNormal{1, 1, 1, 1};
  /// The number box under a checkpoint: reached (yellow) or ahead (grey).
  engine::render::SpritePtr spriteProgressBoxYellow, spriteProgressBoxGrey;
  engine::Color colorProgressBoxTextBlack{0.1f, 0.1f, 0.12f, 1}, colorProgressBoxTextGrey{0.75f, 0.75f, 0.78f, 1};
  /// The edge marker's panel, and its shining form for the mega box.
  engine::render::SpritePtr spriteMarkerNormal, spriteMarkerShine;
};
