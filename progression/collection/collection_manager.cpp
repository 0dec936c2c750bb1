/*
 * Keeps the counts of collected cards in the key/value store and the catalogue on an object that
 * outlives scenes. Reading and raising a count are static and need no instance; only UnlockedCount
 * joins the two, by looking up the count of every catalogue card.
 */
#include "progression/collection/collection_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "core/save/player_prefs_bridge.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "progression/collection/collection_catalogue.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(CollectionManager::I);

void CollectionManager::Awake() { I = this; }

CollectionManager& CollectionManager::Ensure(engine::Scene& scene) {
  // Awake sets the reference, so later calls end here without reading the catalogue file again.
  if (I) return *I;
  auto& go = scene.CreateGameObject("CollectionManager");
  engine::DontDestroyOnLoad(go);
  auto& manager = go.AddComponent<CollectionManager>();
  CollectionCatalogue catalogue = CollectionCatalogue::Load();
  manager.data_Survivors = std::move(catalogue.survivors);
  manager.data_Zombies = std::move(catalogue.zombies);
  return manager;
}

std::string CollectionManager::CountKey(CollectionCardData::CollectionCardType type, int zombieType,
                                        std::string_view skinName) {
  // The enum's number is part of the key, so changing its values would orphan saved counts. A Big
  // Yeti gives Collection_1_1_Yeti, and a survivor has -1 in the middle.
  return fmt::format("Collection_{}_{}_{}", static_cast<int>(type), zombieType, skinName);
}

int CollectionManager::GetCollectibleAmount(CollectionCardData::CollectionCardType type, int zombieType,
                                            std::string_view skinName) {
  // A damaged store must not hand a card a negative count, nor push it further down.
  return std::max(0, PlayerPrefsBridge::GetInt(CountKey(type, zombieType, skinName), 0));
}

void CollectionManager::SetCollectibleAmountPlusOne(CollectionCardData::CollectionCardType type, int zombieType,
                                                    std::string_view skinName) {
  int n = GetCollectibleAmount(type, zombieType, skinName);
  // Counts only grow; one that reached the top of the int range stays there.
  if (n < std::numeric_limits<int>::max()) ++n;
  PlayerPrefsBridge::SetInt(CountKey(type, zombieType, skinName), n);
}

// Nothing is cached: each call reads the store once per card. Stored counts of looks that aren't
// in the catalogue are left out.
int CollectionManager::UnlockedCount() const {
  int n = 0;
  for (const auto* list : {&data_Survivors, &data_Zombies}) {
    for (const CollectionCardData& c : *list) n += GetCollectibleAmount(c.type, c.zombieType, c.skinName) > 0 ? 1 : 0;
  }
  return n;
}
