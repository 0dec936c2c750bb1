#include "progression/collection/collection_manager.h"

#include <fmt/format.h>

#include <limits>

#include "core/save/player_prefs_bridge.h"
#include "engine/core/static_resets.h"
#include "progression/collection/survivor_cards.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(CollectionManager::I);

void CollectionManager::Awake() {
  I = this;
  if (data_Survivors.empty()) data_Survivors = SurvivorCards::Catalogue();
}

std::string CollectionManager::CountKey(CollectionCardData::CollectionCardType type, int zombieType,
                                        std::string_view skinName) {
  return fmt::format("Collection_{}_{}_{}", static_cast<int>(type), zombieType, skinName);
}

int CollectionManager::GetCollectibleAmount(CollectionCardData::CollectionCardType type, int zombieType,
                                            std::string_view skinName) {
  return PlayerPrefsBridge::GetInt(CountKey(type, zombieType, skinName), 0);
}

void CollectionManager::SetCollectibleAmountPlusOne(CollectionCardData::CollectionCardType type, int zombieType,
                                                    std::string_view skinName) {
  int n = GetCollectibleAmount(type, zombieType, skinName);
  // Counts only grow; one that reached the top of the int range stays there.
  if (n < std::numeric_limits<int>::max()) ++n;
  PlayerPrefsBridge::SetInt(CountKey(type, zombieType, skinName), n);
}

int CollectionManager::UnlockedCount() const {
  int n = 0;
  for (const auto* list : {&data_Survivors, &data_Zombies}) {
    for (const CollectionCardData& c : *list) n += GetCollectibleAmount(c.type, c.zombieType, c.skinName) > 0 ? 1 : 0;
  }
  return n;
}
