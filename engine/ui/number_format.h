#pragma once

#include <string>

namespace engine::ui {

/// A whole number with its digits in groups of three: FormatN0(1234567) is
/// "1 234 567". Halves round away from zero.
std::string FormatN0(double value, const std::string& groupSeparator = " ");
/// With `decimals` places after `decimalSeparator`.
std::string FormatNumber(double value, int decimals, const std::string& groupSeparator = " ",
                         const std::string& decimalSeparator = ".");

}  // namespace engine::ui
