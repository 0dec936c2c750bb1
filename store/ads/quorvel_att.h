#pragma once

#include <functional>

/// The tracking-authorisation prompt of platforms that have one. This one has
/// none: every request is answered NotAvailable at once. Nothing in the game
/// asks it today; it is here for code that would.
class QuorvelATT {
 public:
  enum class Status : int { NotAvailable = -1, NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

  QuorvelATT() = delete;

  /// Calls `callback` with NotAvailable before returning; does nothing without one.
  static void Init(const std::function<void(Status)>& callback = nullptr);
};
