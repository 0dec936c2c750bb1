#pragma once

#include <string_view>
#include <vector>

#include "progression/collection/collection_manager.h"

/// The survivor cards the game ships ("collection/survivors.json": a list
/// "survivors" of cards, each with its look's "skinName").
namespace SurvivorCards {

inline constexpr const char* kFile = "collection/survivors.json";

/// The cards of a catalogue text, in file order; a card without a look, or a
/// look given twice, is logged and left out; a text that is no catalogue gives none.
std::vector<CollectionCardData> Parse(std::string_view text, std::string_view file = kFile);
/// The shipped catalogue, read once.
const std::vector<CollectionCardData>& Catalogue();

}  // namespace SurvivorCards
