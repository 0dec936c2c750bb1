#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace engine::platform {

/// The read-only data that ships with the game (`assets/`): the folder set by
/// SetAssetsFolder, else $HILLHORDE_ASSETS, else $HILLHORDE_ROOT/assets, else
/// the first "assets" folder beside the executable or one of its parents (a
/// build inside the repository), else the installed one (share/hillhorde/assets
/// beside the bin folder), else the source tree the program was built from. A
/// folder named by a variable is taken as it is, found or not.
const std::filesystem::path& AssetsFolder();
void SetAssetsFolder(std::filesystem::path folder);
/// The folder AssetsFolder names exists.
bool AssetsFolderFound();
/// Every place looked at, in order, for an error that says where.
std::vector<std::filesystem::path> AssetsFolderCandidates();

/// What the search looks at; the real one is made from the environment and the build.
struct AssetsSearch {
  std::optional<std::filesystem::path> assetsVariable;  // $HILLHORDE_ASSETS
  std::optional<std::filesystem::path> rootVariable;    // $HILLHORDE_ROOT
  std::filesystem::path executable;
  /// From the executable's folder to the installed assets.
  std::filesystem::path installedFromExecutable;
  std::filesystem::path sourceTree;
};
/// The places to look, in order; the first that exists wins (a variable's at once).
std::vector<std::filesystem::path> Candidates(const AssetsSearch& search);
/// The folder the search settles on: the first existing candidate, else the last one.
std::filesystem::path Discover(const AssetsSearch& search);

}  // namespace engine::platform
