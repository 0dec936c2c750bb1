#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

/// The wallet: coins, gems and the coin-doubler factor, all static. Every
/// change is saved at once. The wallet never refuses a change (callers check
/// the balance first) and never overflows: sums stop at the ends of the int range.
class BalanceManager : public engine::Component {
 public:
  static inline int coins = 0;
  static inline int gems = 0;
  /// 1, or 2 once the coin doubler has been bought; the wallet does not save it.
  static inline int coinDoubler = 1;
  /// Raised after every change of coins or gems, once it is saved (the menu recolours its prices).
  static inline engine::Event<> OnBalanceChanged;
  /// The start-up load has read the stored balances; a grant waits for it, or the
  /// load would overwrite what the grant added.
  static inline bool loaded = false;

  static void AddCoins(int amount);
  static void AddGems(int amount);
  static void SpendCoins(int price);
  static void SpendGems(int price);
  static bool IsEnoughCoins(int price) { return coins >= price; }
  /// Writes "coins", then "gems".
  static void SaveBalance();
  /// Reads each balance only when its key exists.
  static void LoadBalance();
};
