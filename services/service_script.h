#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace services {

/// How a local stand-in answers one call.
enum class Outcome {
  Succeed,
  /// The service reports a failure with `reason`.
  Fail,
  /// The user backed out (a cancelled purchase or sign-in, an ad closed early).
  Cancel,
  /// No answer ever comes; the caller's own time limit must handle it.
  NeverAnswer,
};

struct Behaviour {
  Outcome outcome = Outcome::Succeed;
  /// The failure's status name; empty means the call's usual one. For a success,
  /// the variant of the answer where a call has several ("advertising.show": the
  /// order of its events).
  std::string reason;
  /// Real seconds before the answer arrives (it always arrives on a later frame).
  double delaySeconds = 0;

  static Behaviour Succeed() { return {}; }
  static Behaviour Succeed(std::string variant) { return {Outcome::Succeed, std::move(variant), 0}; }
  static Behaviour Fail(std::string reason = "") { return {Outcome::Fail, std::move(reason), 0}; }
  static Behaviour Cancel() { return {Outcome::Cancel, "", 0}; }
  static Behaviour Never() { return {Outcome::NeverAnswer, "", 0}; }
  /// The same outcome, `seconds` later.
  Behaviour After(double seconds) const {
    Behaviour b = *this;
    b.delaySeconds = seconds;
    return b;
  }
  /// `reason`, or `fallback` when no reason was scripted.
  std::string ReasonOr(std::string_view fallback) const { return reason.empty() ? std::string(fallback) : reason; }
};

/// The script of the local stand-ins: a behaviour per call ("purchases.start",
/// "gamesService.signInSilently") and a few options ("notifications.apiLevel").
/// A person writes it in services.json in the data folder; tests set it in code,
/// and what a test sets wins over the file. The file is read on first use and
/// again after Clear; a corrupt file is logged and ignored.
class ServiceScript {
 public:
  /// The behaviour of a call, Succeed at once when nothing is scripted.
  static Behaviour Get(std::string_view call);
  static void Set(std::string call, Behaviour behaviour);
  /// A non-behaviour option, or nullopt when unset.
  static std::optional<nlohmann::json> Option(std::string_view key);
  static void SetOption(std::string key, const nlohmann::json& value);
  static int OptionInt(std::string_view key, int fallback);
  static double OptionNumber(std::string_view key, double fallback);
  static bool OptionBool(std::string_view key, bool fallback);
  static std::string OptionText(std::string_view key, const std::string& fallback);
  /// Forgets what tests set and what was read from the file.
  static void Clear();

  /// Reads one behaviour: "succeed", "fail", "fail:REASON", "cancel", "never", or
  /// an object {"outcome": ..., "reason": ..., "delay": seconds}.
  static std::optional<Behaviour> Parse(const nlohmann::json& value, std::string* error);
  /// Every call and option the stand-ins know, "service.name", for checks and docs.
  static bool IsKnownCall(std::string_view call);
  static bool IsKnownOption(std::string_view key);
};

}  // namespace services
