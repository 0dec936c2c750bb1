#include "engine/platform/assets.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/static_resets.h"

namespace engine::platform {
namespace {

std::optional<std::filesystem::path>& Folder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

[[maybe_unused]] const int kFolderReset = StaticResets::Add([] { Folder().reset(); });

bool IsDir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

std::filesystem::path Discover() {
  if (const char* env = std::getenv("HILLHORDE_ASSETS"); env && *env) return env;
  if (const char* env = std::getenv("HILLHORDE_ROOT"); env && *env) return std::filesystem::path(env) / "assets";
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (IsDir(dir / "assets")) return dir / "assets";
      if (dir == dir.root_path()) break;
    }
  }
  return std::filesystem::current_path(ec) / "assets";
}

}  // namespace

const std::filesystem::path& AssetsFolder() {
  auto& folder = Folder();
  if (!folder) folder = Discover();
  return *folder;
}

void SetAssetsFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

}  // namespace engine::platform
