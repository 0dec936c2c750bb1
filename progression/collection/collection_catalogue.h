#pragma once

#include <string_view>
#include <vector>

#include "progression/collection/collection_manager.h"

/// The cards of the collection as the catalogue file lists them: survivor looks
/// by the survivors' animation names, zombie looks by kind and skin name.
struct CollectionCatalogue {
  std::vector<CollectionCardData> survivors;
  std::vector<CollectionCardData> zombies;

  /// The file's cards; a malformed entry is logged and left out, a missing or
  /// unreadable file logged and read as no cards.
  static CollectionCatalogue FromJson(std::string_view text, std::string_view fileName);
  /// assets/collection/cards.json.
  static CollectionCatalogue Load();
  /// The zombie kind's number for its name (Small 0, Big 1, Large 2, Boss 3), −1 for none.
  static int ZombieTypeByName(std::string_view name);
};
