#pragma once

#include <filesystem>

namespace engine::platform {

/// The read-only data that ships with the game (`assets/`): the folder set by
/// SetAssetsFolder, else $HILLHORDE_ASSETS, else $HILLHORDE_ROOT/assets, else
/// the first "assets" folder beside the executable or one of its parents (a
/// build sits below the repository), else ./assets.
const std::filesystem::path& AssetsFolder();
void SetAssetsFolder(std::filesystem::path folder);

}  // namespace engine::platform
