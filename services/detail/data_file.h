#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace services::detail {

/// A stand-in's own JSON object file in the data folder. A missing file gives
/// nullopt quietly; one that is unreadable, not JSON, nested too deep or not an
/// object is kept aside ("<name>.corrupt-<UTC time>") before anything can write
/// over it, with one error line "TAG <path> is corrupt (...); kept aside as
/// ...; CONSEQUENCE", and gives nullopt too.
std::optional<nlohmann::json> ReadOwnFile(const std::filesystem::path& path, std::string_view tag,
                                          std::string_view consequence);

}  // namespace services::detail
