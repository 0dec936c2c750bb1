#pragma once

#include <optional>
#include <string>
#include <string_view>

/// An exact decimal number for the shop's pack economics: 100 × 0.29 is 29, not
/// 28.999…, so a truncated pack value never loses a unit to binary rounding.
/// Holds up to 38 significant digits; a product that would need more drops its
/// least significant digits (rounded), far beyond anything the shop multiplies.
class Decimal {
 public:
  Decimal() = default;
  static Decimal FromInt(long long v);
  /// A JSON number's text ("12", "-0.29", "1.5e3"); nullopt for anything else.
  static std::optional<Decimal> Parse(std::string_view text);

  Decimal operator*(const Decimal& other) const;
  bool operator==(const Decimal& other) const;
  bool operator<(const Decimal& other) const;
  bool IsZero() const { return coefficient_ == 0; }
  bool IsNegative() const { return coefficient_ < 0; }

  /// Toward zero, saturated to the range of int.
  int TruncateToInt() const;
  double ToDouble() const;
  std::string ToString() const;

 private:
  Decimal(__int128 coefficient, int scale) : coefficient_(coefficient), scale_(scale) {}
  void Normalise();

  __int128 coefficient_ = 0;  // value = coefficient_ / 10^scale_
  int scale_ = 0;
};
