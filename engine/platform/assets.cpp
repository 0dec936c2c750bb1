/*
 * Finds the assets folder by listing candidate paths in order of preference and taking the first
 * that is a directory. ThisProgram gathers the inputs from the environment, the running executable
 * and the build macros; Candidates and Discover work from the AssetsSearch they get, so tests can
 * pass their own. AssetsFolder keeps the result in a static until SetAssetsFolder replaces it or a
 * static reset clears it.
 */
#include "engine/platform/assets.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/static_resets.h"

// Recorded by the build: where the installed game keeps its assets, seen from
// its executable, and the source tree's own, for a build outside that tree.
#ifndef HH_INSTALLED_ASSETS_FROM_BIN
#define HH_INSTALLED_ASSETS_FROM_BIN "../share/hillhorde/assets"
#endif
#ifndef HH_SOURCE_ASSETS
#define HH_SOURCE_ASSETS ""
#endif

namespace engine::platform {
namespace {

std::optional<std::filesystem::path>& Folder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

[[maybe_unused]] const int kFolderReset = StaticResets::Add([] { Folder().reset(); });

bool IsDir(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

std::optional<std::filesystem::path> Variable(const char* name) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset.
  if (!v || !*v) return std::nullopt;
  return std::filesystem::path(v);
}

AssetsSearch ThisProgram() {
  AssetsSearch s;
  s.assetsVariable = Variable("HILLHORDE_ASSETS");
  s.rootVariable = Variable("HILLHORDE_ROOT");
  std::error_code ec;
  // On failure the path is empty, and Candidates then skips the places found from the executable.
  s.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  s.installedFromExecutable = HH_INSTALLED_ASSETS_FROM_BIN;
  s.sourceTree = HH_SOURCE_ASSETS;
  return s;
}

}  // namespace

std::vector<std::filesystem::path> Candidates(const AssetsSearch& s) {
  if (s.assetsVariable) return {*s.assetsVariable};
  if (s.rootVariable) return {*s.rootVariable / "assets"};
  std::vector<std::filesystem::path> out;
  if (!s.executable.empty()) {
    for (auto dir = s.executable.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      out.push_back(dir / "assets");
      // The parent of the root is the root itself, so without this the walk would not end.
      if (dir == dir.root_path()) break;
    }
    if (!s.installedFromExecutable.empty()) {
      // /prefix/bin/hillhorde with ../share/hillhorde/assets gives /prefix/share/hillhorde/assets.
      out.push_back((s.executable.parent_path() / s.installedFromExecutable).lexically_normal());
    }
  }
  if (!s.sourceTree.empty()) out.push_back(s.sourceTree);
  if (out.empty()) {
    std::error_code ec;
    out.push_back(std::filesystem::current_path(ec) / "assets");
  }
  return out;
}

std::filesystem::path Discover(const AssetsSearch& s) {
  std::vector<std::filesystem::path> candidates = Candidates(s);
  for (const auto& c : candidates) {
    if (IsDir(c)) return c;
  }
  // Candidates never returns an empty list, so there is a last one to name even when none exists.
  return candidates.back();
}

const std::filesystem::path& AssetsFolder() {
  auto& folder = Folder();
  if (!folder) folder = Discover(ThisProgram());
  return *folder;
}

void SetAssetsFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

bool AssetsFolderFound() { return IsDir(AssetsFolder()); }

std::vector<std::filesystem::path> AssetsFolderCandidates() { return Candidates(ThisProgram()); }

}  // namespace engine::platform
