#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "store/shop/decimal.h"

/// JSON read so that fractional numbers keep their exact text: each one is held
/// as a binary value with the digits as written (JSON text can never produce a
/// binary value, so nothing else looks like one). Integers stay integers.
namespace exact_json {

/// Nullopt when the text is no JSON.
std::optional<nlohmann::json> Parse(std::string_view text);
/// An integer or a fractional number read by Parse, exactly; nullopt for anything else.
std::optional<Decimal> AsDecimal(const nlohmann::json& value);

}  // namespace exact_json
