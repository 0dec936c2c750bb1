#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

/// One card of the collection: a survivor look, or a zombie kind in one of its looks.
struct CollectionCardData {
  enum class CollectionCardType : int { Survivor = 0, Zombie = 1 };
  CollectionCardType type = CollectionCardType::Survivor;
  /// A zombie's skin name, or the survivor's animation name (which picks its look).
  std::string skinName;
  /// The zombie's kind (Small 0, Big 1, Large 2, Boss 3); −1 for survivors.
  int zombieType = -1;
};

/// The card catalogue and the counts behind it. Counts live in the key/value
/// store ("Collection_{type}_{zombieType}_{skin}") and only ever grow; the
/// catalogue is scene data of the object that survives scene loads.
class CollectionManager : public engine::Component {
 public:
  /// The newest instance.
  static inline engine::Ref<CollectionManager> I;

  std::vector<CollectionCardData> data_Survivors;
  std::vector<CollectionCardData> data_Zombies;

  void Awake() override;

  /// The one manager, made (kept over scene loads, with the catalogue file's
  /// cards) when there is none yet; every scene that counts or shows cards asks.
  static CollectionManager& Ensure(engine::Scene& scene);

  /// The stored count of a card; 0 when it was never counted (or is stored below 0).
  static int GetCollectibleAmount(CollectionCardData::CollectionCardType type, int zombieType,
                                  std::string_view skinName);
  /// One more of that card (a rescued survivor, a hit zombie).
  static void SetCollectibleAmountPlusOne(CollectionCardData::CollectionCardType type, int zombieType,
                                          std::string_view skinName);
  /// The store key of a card's count.
  static std::string CountKey(CollectionCardData::CollectionCardType type, int zombieType, std::string_view skinName);
  /// Catalogue cards counted at least once.
  int UnlockedCount() const;
};
