#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

/// The app's package name; the native preference file is named after it.
std::string PackageName();

/// The engine's own name, as it appears in the keys it keeps for itself in the
/// native preference file ("hhengine.x", "__hhengine_x__").
inline constexpr std::string_view kEngineName = "hhengine";

/// URI escaping as the native preference file stores keys and string values:
/// everything but A-Z a-z 0-9 - _ . ~ becomes %XX of its UTF-8 bytes. Decoding
/// leaves a malformed escape as it stands.
std::string PercentEncode(std::string_view text);
std::string PercentDecode(std::string_view text);

/// The platform's native key/value store: an XML file in the data folder in the
/// shared-preferences format (typed entries <int name=".." value=".."/>,
/// <float .../>, <string name="..">text</string>, keys and string values
/// percent-encoded). One value per key, whatever its type. Every change is
/// handed to the writer thread at once (WriteFileLater). Main thread only.
class NativePrefs {
 public:
  /// One entry as the file holds it.
  struct Entry {
    std::string storedKey;  ///< percent-encoded, as in the file
    std::string typeName;   ///< "Integer", "Float", "String", "Boolean", "Long", "HashSet" or the element's name
    std::optional<std::string> value;  ///< the value's text (a string still encoded); absent when the entry has none
  };
  struct ReadResult {
    bool ok = true;
    std::string error;
    std::vector<Entry> entries;  ///< in the file's own order
  };

  static std::filesystem::path FilePath();
  /// Reads the whole file afresh; a missing file is an empty store. A file that
  /// isn't well-formed, has no <map>, an entry without a name, or is far too
  /// big for a preference file, is an error; the store then starts empty and
  /// keeps the file aside (timestamped) before its first write.
  static ReadResult ReadFileEntries();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  /// Empties the store; with `keepFileAside` the file as it was is kept aside
  /// as "<name>.reset-<UTC time>" first.
  static void DeleteAll(bool keepFileAside = false);

  /// Drops what is held in memory, so the next call reads the file again.
  static void Reload();
};

}  // namespace engine::platform
