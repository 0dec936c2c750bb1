#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Read-only files that ship with the game, under the `assets/` folder: the text
/// table, the balance asset and the other data tables. A resource is named by
/// its path inside that folder without the extension ("localized_texts/text").
class Resources {
 public:
  /// The engine's assets folder (see engine/platform/assets.h).
  static const std::filesystem::path& AssetsFolder();
  static void SetAssetsFolder(std::filesystem::path folder);

  /// The text of a resource. The path is tried as given, then with ".xml",
  /// ".json" and ".txt". Empty (and an error logged) when no such file exists.
  static std::optional<std::string> LoadText(std::string_view path);
  /// The file a resource path resolves to, if any.
  static std::optional<std::filesystem::path> Find(std::string_view path);
};
