/*
 * Checks the wallet against the preference store: what a change writes, when it is announced, how
 * sums behave at the ends of the int range and what a load leaves alone. The balances are static,
 * so tests set the fields directly where they need a certain start.
 */
#include "core/data/balance_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/save/player_prefs_bridge.h"
#include "engine/testing/headless_world.h"

namespace {

class WalletFixture : public ::testing::Test {
 protected:
  engine::testing::HeadlessWorld world;  // an empty wallet
};

TEST_F(WalletFixture, EveryChangeSavesBothBalances) {
  BalanceManager::gems = 3;
  BalanceManager::SpendGems(10);  // no check: callers test first
  EXPECT_EQ(BalanceManager::gems, -7);
  // The fallback 99 differs from any expected balance, so a key that was never written would show
  // up. Coins are written too, although only gems changed.
  EXPECT_EQ(PlayerPrefsBridge::GetInt("gems", 99), -7);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins", 99), 0);

  PlayerPrefsBridge::DeleteAll();
  // With the store wiped, even a change by 0 must write both keys again.
  BalanceManager::AddCoins(0);
  EXPECT_TRUE(PlayerPrefsBridge::HasKey("coins"));
  EXPECT_TRUE(PlayerPrefsBridge::HasKey("gems"));

  BalanceManager::AddCoins(120);
  BalanceManager::SpendCoins(20);
  BalanceManager::AddGems(-2);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 100);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("gems"), -9);
  EXPECT_TRUE(BalanceManager::IsEnoughCoins(100));
  EXPECT_FALSE(BalanceManager::IsEnoughCoins(101));
}

TEST_F(WalletFixture, EveryChangeIsAnnouncedOnceItIsSaved) {
  auto& owner = world.CreateGameObject("listener");
  std::vector<int> savedCoins;
  // The listener records the stored coins and not the field, so the list proves that saving comes
  // before the event. The two gem changes add the last two entries, with coins still at 3.
  BalanceManager::OnBalanceChanged.Subscribe(owner, [&] { savedCoins.push_back(PlayerPrefsBridge::GetInt("coins")); });
  BalanceManager::AddCoins(5);
  BalanceManager::SpendCoins(2);
  BalanceManager::AddGems(1);
  BalanceManager::SpendGems(1);
  EXPECT_EQ(savedCoins, (std::vector<int>{5, 3, 3, 3}));
}

TEST_F(WalletFixture, BalancesSaturateInsteadOfOverflowing) {
  struct Case {
    int start;
    void (*op)(int);
    int amount;
    int want;
  };
  // In the third case 5 - INT_MIN is 2147483653, 6 above INT_MAX; in the fourth the sum is
  // -4294967296. Both fit in 64 bits and are then clamped to the nearer end.
  const Case cases[] = {
      {INT_MAX - 5, BalanceManager::AddCoins, 100, INT_MAX},
      {INT_MIN + 5, BalanceManager::SpendCoins, 100, INT_MIN},
      {5, BalanceManager::SpendCoins, INT_MIN, INT_MAX},
      {INT_MIN, BalanceManager::AddCoins, INT_MIN, INT_MIN},
  };
  for (const Case& c : cases) {
    BalanceManager::coins = c.start;
    c.op(c.amount);
    EXPECT_EQ(BalanceManager::coins, c.want) << c.start << " " << c.amount;
    EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), c.want);
  }
  BalanceManager::gems = INT_MAX;
  BalanceManager::AddGems(1);
  EXPECT_EQ(BalanceManager::gems, INT_MAX);
  BalanceManager::gems = INT_MIN;
  BalanceManager::SpendGems(1);
  EXPECT_EQ(BalanceManager::gems, INT_MIN);
}

TEST_F(WalletFixture, LoadReadsOnlyTheKeysThatExist) {
  // There is no "coins" key yet, so this value in memory must survive the load.
  BalanceManager::coins = 75;
  PlayerPrefsBridge::SetInt("gems", 12);
  BalanceManager::LoadBalance();
  EXPECT_EQ(BalanceManager::coins, 75);
  EXPECT_EQ(BalanceManager::gems, 12);
  // A stored 0 is a real balance and must replace the 75; the load asks whether the key exists,
  // not whether its value is zero.
  PlayerPrefsBridge::SetInt("coins", 0);
  BalanceManager::LoadBalance();
  EXPECT_EQ(BalanceManager::coins, 0);
}

}  // namespace
