// The shop's JSON readers (remote values, the value table, the stored ledger)
// refuse input nested far deeper than anything we write, without a crash.
#include <gtest/gtest.h>

#include <string>

#include "core/save/player_prefs_bridge.h"
#include "engine/testing/headless_world.h"
#include "store/boxes/box_reward_generator.h"
#include "store/shop/exact_json.h"
#include "store/shop/purchase_ledger.h"
#include "store/shop/store_data.h"

namespace {

std::string Deep(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(ShopJson, DeepNestingIsRefusedByEveryReader) {
  engine::testing::HeadlessWorld world;
  const std::string deep = Deep(200000), deepObject = "{\"storeItems\":" + Deep(200000) + "}";
  EXPECT_FALSE(BoxRewardSettings::FromJson("{\"SmallBox_FuelMin\":" + Deep(200000) + "}"));
  EXPECT_FALSE(exact_json::Parse(deep));
  EXPECT_TRUE(exact_json::Parse(Deep(10)));
  EXPECT_FALSE(StoreData::FromJson(deepObject, "deep.json"));
  StoreData data = StoreData::Shared();
  EXPECT_FALSE(data.SetSpecialOfferRewards(deep));
  EXPECT_FALSE(data.SetAdRewards(deep));
  EXPECT_FALSE(data.SetAdFreeReward(deep));
  PlayerPrefsBridge::SetString(PurchaseLedger::kKey, deep);
  EXPECT_TRUE(PurchaseLedger::Ids().empty());
  PlayerPrefsBridge::DeleteKey(PurchaseLedger::kKey);
}

}  // namespace
