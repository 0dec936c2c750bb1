/*
 * Locates the assets folder and reads text resources from it. The folder is settled on first use,
 * or by SetAssetsFolder, and then kept. Find tries a path with several endings below it, and
 * LoadText reads what Find returns and logs a failure.
 */
#include "core/startup/resources.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace {

std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// The error_code form turns a failed lookup into false instead of an exception.
bool IsDir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

std::filesystem::path Discover() {
  if (const char* env = std::getenv("HILLHORDE_ASSETS"); env && *env) return env;
  if (const char* env = std::getenv("HILLHORDE_ROOT"); env && *env) return std::filesystem::path(env) / "assets";
  // A build lives in build/ or build-test/ under the repository, so walk up from the executable.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (IsDir(dir / "assets")) return dir / "assets";
      // The parent of the root is the root itself, so without this the walk would never end.
      if (dir == dir.root_path()) break;
    }
  }
  return std::filesystem::current_path(ec) / "assets";
}

}  // namespace

const std::filesystem::path& Resources::AssetsFolder() {
  auto& folder = Override();
  if (!folder) folder = Discover();
  return *folder;
}

void Resources::SetAssetsFolder(std::filesystem::path folder) { Override() = std::move(folder); }

std::optional<std::filesystem::path> Resources::Find(std::string_view path) {
  const auto base = AssetsFolder() / std::filesystem::path(path);
  // The path as given goes first: "a/b" tries a/b, a/b.xml, a/b.json, then a/b.txt.
  for (const char* ext : {"", ".xml", ".json", ".txt"}) {
    auto candidate = base;
    // += extends the file name itself, where /= would add a path component.
    candidate += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Find(path);
  if (!file) {
    engine::LogError("[Resources] No resource \"" + std::string(path) + "\" in " + AssetsFolder().string());
    return std::nullopt;
  }
  auto text = engine::platform::ReadFile(*file);
  if (!text) engine::LogError("[Resources] Couldn't read " + file->string());
  return text;
}
