#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One promoted game of the cross-promotion popup.
struct CrossPromoEntry {
  std::string id;
  /// Text ids of its name and one-line pitch.
  std::string name, pitch;
  /// The name of its artwork picture.
  std::string artwork;
  /// Its store page; always https.
  std::string link;
};

/// The promoted games, read from assets/store/cross_promo.json. An entry with a
/// missing field or a link that is not https is left out (logged): the popup
/// only ever hands the link opener an https page.
class CrossPromoCatalogue {
 public:
  CrossPromoCatalogue() = delete;

  static constexpr const char* kFile = "store/cross_promo.json";

  /// The entries of the shipped file, read once.
  static const std::vector<CrossPromoEntry>& Shared();
  /// The entries of a file's text; nullopt (with the reason) when it is no object with a "promos" array.
  static std::optional<std::vector<CrossPromoEntry>> FromJson(std::string_view text, std::string* error = nullptr);
  static bool IsHttpsLink(std::string_view link);
};
