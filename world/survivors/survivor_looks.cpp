/*
 * Chooses the looks of the two figures and works out how a look must turn to face a direction.
 * GetRandom2SurvivorSkins gathers the card names and passes them to PickTwo with a function that
 * counts collected cards, so PickTwo itself needs no manager.
 */
#include "world/survivors/survivor_looks.h"

#include <algorithm>

#include "core/util/collection_extensions.h"
#include "progression/collection/collection_manager.h"

namespace SurvivorLooks {
namespace {

using Type = CollectionCardData::CollectionCardType;

bool Same(engine::Vec2 a, engine::Vec2 b) {
  // Compares the squared distance, so the two may differ by just under 0.00001 in length. The
  // directions here have length 1, so {2, 0} doesn't count as right.
  const engine::Vec2 d{a.x - b.x, a.y - b.y};
  return d.x * d.x + d.y * d.y < 1e-10f;
}

// Drops every copy of the look, so a name listed twice can't come back as the second pick.
std::vector<std::string> Without(const std::vector<std::string>& list, const std::string& look) {
  std::vector<std::string> rest;
  std::copy_if(list.begin(), list.end(), std::back_inserter(rest), [&](const std::string& l) { return l != look; });
  return rest;
}

}  // namespace

const std::vector<std::string>& survivorsFacingLeft() {
  static const std::vector<std::string> looks{"survivor_1",  "survivor_2",  "survivor_3",  "survivor_5",
                                              "survivor_6",  "survivor_8",  "survivor_11", "survivor_13",
                                              "survivor_14", "survivor_15", "survivor_16", "survivor_17"};
  return looks;
}

std::pair<std::string, std::string> PickTwo(const std::vector<std::string>& catalogue,
                                            const std::function<int(std::string_view)>& collected) {
  if (catalogue.empty()) return {};
  std::vector<std::string> fresh;
  std::copy_if(catalogue.begin(), catalogue.end(), std::back_inserter(fresh),
               [&](const std::string& look) { return collected(look) == 0; });
  // With one card left the second figure wears another card's look.
  std::vector<std::string> firstFrom = fresh.empty() ? catalogue : fresh;
  const std::string first = CollectionExtensions::GetRandomElement(firstFrom);
  // With A, B and C in the catalogue and only B uncollected, the first is B and the second is A or
  // C. With A and B uncollected, the second is whichever of them the first is not.
  std::vector<std::string> secondFrom = Without(fresh.size() >= 2 ? fresh : catalogue, first);
  if (secondFrom.empty()) return {first, first};
  return {first, CollectionExtensions::GetRandomElement(secondFrom)};
}

std::pair<std::string, std::string> GetRandom2SurvivorSkins() {
  std::vector<std::string> catalogue;
  // Without a manager the catalogue stays empty and both looks come back empty.
  if (CollectionManager::I) {
    for (const auto& card : CollectionManager::I->data_Survivors) catalogue.push_back(card.skinName);
  }
  return PickTwo(catalogue, [](std::string_view look) {
    return CollectionManager::GetCollectibleAmount(Type::Survivor, -1, look);
  });
}

std::optional<float> FacingYaw(std::string_view look, engine::Vec2 dir) {
  const engine::Vec2 left{-1, 0}, right{1, 0};
  const auto& lefties = survivorsFacingLeft();
  engine::Vec2 target = dir;
  // A look drawn facing right turns the other way round.
  if (std::find(lefties.begin(), lefties.end(), look) == lefties.end()) target = Same(dir, left) ? right : left;
  // To face right, survivor_1 is on the list, keeps {1, 0} as its target and gets 180; survivor_4
  // is not, has its target swapped to left and gets 0.
  if (Same(target, left)) return 0.f;
  if (Same(target, right)) return 180.f;
  return std::nullopt;
}

}  // namespace SurvivorLooks
