/*
 * Turns a resource name into a file under the assets folder and reads its text. LoadText leaves
 * the lookup to Find, which asks for the folder on each call, so a new folder applies from the
 * next lookup on.
 */
#include "core/util/resources.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/file_io.h"

const std::filesystem::path& Resources::AssetsFolder() { return engine::platform::AssetsFolder(); }

void Resources::SetAssetsFolder(std::filesystem::path folder) { engine::platform::SetAssetsFolder(std::move(folder)); }

std::optional<std::filesystem::path> Resources::Find(std::string_view path) {
  const auto base = AssetsFolder() / std::filesystem::path(path);
  // Order decides between files of the same name: with both text.xml and text.json present, the
  // .xml is returned.
  for (const char* ext : {"", ".xml", ".json", ".txt"}) {
    auto candidate = base;
    candidate += ext;
    // With an error code, a failed file check counts as no match instead of throwing.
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
