/*
 * Draws one collection card from its stored count, which Refresh reads through the collection
 * manager and caches. The count the player last saw is a separate store entry that Refresh neither
 * reads nor writes.
 */
#include "progression/collection/collection_card.h"

#include <fmt/format.h>

#include "core/save/player_prefs_bridge.h"

void CollectionCard::Start() { Refresh(); }

int CollectionCard::Amount() const { return CollectionManager::GetCollectibleAmount(type, zombieType, skinName); }

std::string CollectionCard::LastSeenKey() const {
  const char* typeName = type == CollectionCardData::CollectionCardType::Survivor ? "Survivor" : "Zombie";
  return fmt::format("CollectionLastSeenAmount_{}_{}_{}", typeName, skinName, zombieType);
}

int CollectionCard::LastSeenAmount() const { return PlayerPrefsBridge::GetInt(LastSeenKey(), 0); }

void CollectionCard::LastSeenAmount(int value) const { PlayerPrefsBridge::SetInt(LastSeenKey(), value); }

void CollectionCard::Refresh() {
  amountCached = Amount();
  const bool locked = amountCached <= 0;
  if (skeletonGraphic) {
    skeletonGraphic->greyAmount = locked ? 1.f : 0.f;
    skeletonGraphic->timeScale = locked ? kLockedSpeed : 1.f;
  }
  // Counts are never below 0, so 0 is the one locked value, and the tag draws it about half
  // transparent.
  if (amountText) amountText->text(amountCached == 0 ? "<alpha=#88>0" : std::to_string(amountCached));
}
