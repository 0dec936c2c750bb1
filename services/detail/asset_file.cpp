/*
 * Joins `relative` onto the assets folder without checking that the file exists.
 */
#include "services/detail/asset_file.h"

#include "engine/platform/assets.h"

namespace services::detail {

std::filesystem::path AssetFile(std::string_view relative) { return engine::platform::AssetsFolder() / relative; }

}  // namespace services::detail
