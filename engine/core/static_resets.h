#pragma once

#include <functional>
#include <tuple>

namespace engine {

/// State kept in statics (the wallet, the volumes, a run's counters, the layer
/// table) outlives every engine. Each owner registers how its statics looked
/// when the program started; a test world puts them all back when it is made
/// and when it goes, so no case of a test program sees what an earlier one left.
///
/// Owners register from a namespace-scope constant in their own .cpp, beside
/// the code that uses the statics, so the registration is linked wherever they are:
///
///   [[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(Wallet::coins, Wallet::gems);
class StaticResets {
 public:
  /// Adds a reset to run with the others; returns how many there are.
  static int Add(std::function<void()> reset);
  /// Registers the variables' values as they are now (at program start) as the
  /// ones to go back to. Events, handles and containers reset by assignment too.
  template <class... T>
  static int Keep(T&... vars) {
    return Add([&vars..., initial = std::make_tuple(vars...)] { std::tie(vars...) = initial; });
  }
  /// Runs every reset in the order they were added.
  static void RunAll();
};

}  // namespace engine
