/*
 * Formats a number by scaling it to an integer, printing its digits and cutting them into grouped
 * whole digits and decimals.
 */
#include "engine/ui/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::ui {

std::string FormatNumber(double value, int decimals, const std::string& groupSeparator,
                         const std::string& decimalSeparator) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  decimals = std::clamp(decimals, 0, 9);
  double scale = std::pow(10.0, decimals);
  double rounded = std::round(std::fabs(value) * scale);  // std::round: halves away from zero
  // Decided after rounding, so -0.4 with no decimals gives 0 and not -0.
  bool negative = value < 0 && rounded > 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", rounded);
  std::string digits = buf;
  // Keeps at least one whole digit: 0.05 with two decimals scales to "5", is padded to "005" and
  // splits into 0 and 05.
  if (static_cast<int>(digits.size()) <= decimals)
    digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
  std::string frac = digits.substr(digits.size() - static_cast<size_t>(decimals));
  std::string out;
  for (size_t i = 0; i < whole.size(); ++i) {
    // 1234567 gets separators where 6 and 3 digits remain.
    if (i > 0 && (whole.size() - i) % 3 == 0) out += groupSeparator;
    out += whole[i];
  }
  if (decimals > 0) out += decimalSeparator + frac;
  return negative ? "-" + out : out;
}

std::string FormatN0(double value, const std::string& groupSeparator) {
  return FormatNumber(value, 0, groupSeparator, ".");
}

}  // namespace engine::ui
