#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Standard Base64 with "=" padding and no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);
/// White space is skipped; nullopt when the rest is not padded Base64.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
