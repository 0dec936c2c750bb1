// The card catalogue file and the manager that carries it over scene loads.
#include "progression/collection/collection_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/rigs/zombie_looks.h"
#include "core/save/player_prefs_bridge.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace {

using Type = CollectionCardData::CollectionCardType;

// Compares the shipped file with the looks of the rigs as sets of kind and name, so order doesn't
// matter. A look missing on either side fails the test.
TEST(CollectionCatalogue, TheShippedCardsAreExactlyTheZombieRigsLooks) {
  CollectionCatalogue c = CollectionCatalogue::Load();
  // The position in this array is used as the kind's number, so the order must stay Small, Big,
  // Large, Boss.
  const std::span<const art::rigs::Look> looks[] = {art::rigs::SmallZombieLooks(), art::rigs::BigZombieLooks(),
                                                    art::rigs::LargeZombieLooks(), art::rigs::BossZombieLooks()};
  std::set<std::pair<int, std::string>> rigs, cards;
  for (int type = 0; type < 4; ++type) {
    for (const auto& look : looks[type]) rigs.insert({type, std::string(look.name)});
  }
  for (const CollectionCardData& card : c.zombies) {
    EXPECT_EQ(card.type, Type::Zombie);
    // A set would silently swallow a repeated card, so the result of the insertion is checked too.
    EXPECT_TRUE(cards.insert({card.zombieType, card.skinName}).second) << "twice: " << card.skinName;
  }
  EXPECT_EQ(cards, rigs);
  ASSERT_FALSE(c.survivors.empty());
  std::set<std::string> survivors;
  for (const CollectionCardData& card : c.survivors) {
    EXPECT_EQ(card.type, Type::Survivor);
    EXPECT_EQ(card.zombieType, -1) << card.skinName;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(card.skinName.rfind("survivor_", 0), 0u) << card.skinName;
    EXPECT_TRUE(survivors.insert(card.skinName).second) << "twice: " << card.skinName;
  }
}

TEST(CollectionCatalogue, BadEntriesAreLoggedAndLeftOut) {
  // Each row gives the number of cards that must remain and a piece of text the log must contain;
  // a null text means that nothing may be logged.
  struct Case {
    const char* json;
    size_t survivors, zombies;
    const char* logged;
  };
  // The rows show how far a fault reaches. An unknown kind or a bad group costs its own cards, a
  // bad survivors list still leaves the Boss card, and missing zombies leave the survivor.
  const Case cases[] = {
      {R"({"survivors": ["a"], "zombies": [{"zombieType": "Big", "skins": ["Yeti", "Fire"]}]})", 1, 2, nullptr},
      {R"({"survivors": ["a"], "zombies": [{"zombieType": "Huge", "skins": ["Yeti"]}]})", 1, 0, "Huge"},
      {R"({"survivors": ["a"], "zombies": [{"zombieType": "Big", "skins": "Yeti"}, 3]})", 1, 0, "zombies[0].skins"},
      {R"({"survivors": "a", "zombies": [{"zombieType": "Boss", "skins": ["Brown"]}]})", 0, 1, "survivors"},
      {R"({"survivors": ["a"]})", 1, 0, "zombies"},
      {R"([1, 2])", 0, 0, "no JSON object"},
      {R"(not json)", 0, 0, "no JSON object"},
  };
  for (const Case& c : cases) {
    engine::testing::LogCapture log;
    CollectionCatalogue cat = CollectionCatalogue::FromJson(c.json, "cards.json");
    EXPECT_EQ(cat.survivors.size(), c.survivors) << c.json;
    EXPECT_EQ(cat.zombies.size(), c.zombies) << c.json;
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.json;
    } else {
      EXPECT_TRUE(log.lines.empty()) << c.json;
    }
  }
  CollectionCatalogue big = CollectionCatalogue::FromJson(cases[0].json, "cards.json");
  // Big is kind 1, and the skins keep the order of the file, so the second card is Fire.
  EXPECT_EQ(big.zombies[1].zombieType, 1);
  EXPECT_EQ(big.zombies[1].skinName, "Fire");
}

TEST(CollectionManagerEnsure, MakesOneManagerThatOutlivesTheSceneWithTheCatalogue) {
  engine::testing::HeadlessWorld w;
  PlayerPrefsBridge::DeleteAll();
  CollectionManager& first = CollectionManager::Ensure(w.scene());
  // The second call must return the same object and not build another.
  EXPECT_EQ(&CollectionManager::Ensure(w.scene()), &first);
  EXPECT_EQ(first.data_Zombies.size(), CollectionCatalogue::Load().zombies.size());
  EXPECT_FALSE(first.data_Survivors.empty());
  EXPECT_EQ(first.UnlockedCount(), 0);
  // A scene load removes ordinary objects, so finding the same address afterwards shows that the
  // manager was kept, not made anew.
  w.LoadScene("next", [](engine::Scene&) {});
  ASSERT_TRUE(CollectionManager::I);
  EXPECT_EQ(CollectionManager::I.get(), &first);
  // A damaged store's negative count reads as 0, and the next hit makes it 1.
  PlayerPrefsBridge::SetInt("Collection_1_1_Yeti", -4);
  EXPECT_EQ(CollectionManager::GetCollectibleAmount(Type::Zombie, 1, "Yeti"), 0);
  CollectionManager::SetCollectibleAmountPlusOne(Type::Zombie, 1, "Yeti");
  EXPECT_EQ(CollectionManager::GetCollectibleAmount(Type::Zombie, 1, "Yeti"), 1);
  // The total goes from 0 to 1 because a Big Yeti is among the shipped cards; a look outside the
  // catalogue wouldn't be counted.
  EXPECT_EQ(first.UnlockedCount(), 1);
  PlayerPrefsBridge::DeleteAll();
  // The reference is static, so the test clears it by hand.
  CollectionManager::I = nullptr;
}

}  // namespace
