#pragma once

#include <filesystem>
#include <string_view>

namespace services::detail {

/// A file under the game's assets/ folder (engine::platform::AssetsFolder).
std::filesystem::path AssetFile(std::string_view relative);

}  // namespace services::detail
