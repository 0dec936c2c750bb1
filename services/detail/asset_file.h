#pragma once

#include <filesystem>
#include <string_view>

namespace services::detail {

/// A file under the game's assets/ folder: $HILLHORDE_ROOT/assets when set (tests),
/// else assets/ beside the build folder of the running program, else ./assets.
std::filesystem::path AssetFile(std::string_view relative);

}  // namespace services::detail
