// The one-time import of the native preference file into the save record.
#include <algorithm>
#include <cctype>

#include "core/save/save_json.h"
#include "core/save/save_manager.h"
#include "engine/core/log.h"
#include "engine/core/parse_number.h"
#include "engine/platform/native_prefs.h"

namespace {

using engine::platform::NativePrefs;

// Keys the engine keeps for itself in the native file.
bool EngineKey(std::string key) {
  // Lowercasing the copy makes the match ignore the key's case, so kEngineName has to be lower
  // case to be found. The unsigned char parameter matters, as tolower is undefined for negative
  // values other than EOF.
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string name(engine::platform::kEngineName);
  return key.find(name + ".") != std::string::npos || key.find("_" + name + "_") != std::string::npos;
}

// Returns false so that callers can log and leave with a single return statement.
bool Fail(const std::string& why) {
  engine::LogError("[SaveManager] Android migration failed: " + why);
  engine::LogInfo("[SaveManager] Did not migrate because of a error or a wrong configuration.");
  return false;
}

}  // namespace

// Collects the entries in _data and writes them out once at the end. A number that can't be parsed
// ends the import before WriteText, whereas an unknown type is just skipped with a warning.
bool SaveManager::MigrateFromPlayerPrefs() {
  NativePrefs::ReadResult read = NativePrefs::ReadFileEntries();
  if (!read.ok) return Fail(read.error);
  int count = 0;
  for (const NativePrefs::Entry& e : read.entries) {
    // Decoded first, so that EngineKey and the record both see the real key.
    std::string key = engine::platform::PercentDecode(e.storedKey);
    // Entries skipped here aren't counted, so a file with nothing but engine keys ends as "nothing
    // to migrate".
    if (!e.value || EngineKey(key)) continue;
    const std::string& value = *e.value;
    if (e.typeName == "Integer") {
      auto v = engine::ParseNumber<int>(value);
      if (!v) return Fail("the value '" + value + "' of '" + key + "' is not a 32-bit integer");
      _data.ints.Set(key, *v);
    } else if (e.typeName == "Float") {
      auto v = engine::ParseNumber<float>(value);
      if (!v) return Fail("the value '" + value + "' of '" + key + "' is not a float");
      _data.floats.Set(key, *v);
    } else if (e.typeName == "String") {
      _data.strings.Set(key, engine::platform::PercentDecode(value));
    } else {
      engine::LogWarning("[SaveManager] Skipped key '" + key + "' - unknown type '" + e.typeName + "'.");
      continue;
    }
    ++count;
  }
  // Having nothing to import is a success, and neither the timestamp nor the file is touched.
  if (count == 0) {
    engine::LogInfo("[SaveManager] No PlayerPrefs entries found to migrate.");
    return true;
  }
  // Any cloud copy counts as newer than an import.
  LastSaveTimestamp(RoundTripTime::MinValue());
  std::string error;
  if (!WriteText(SaveJson::Write(_data), &error)) return Fail(error);
  engine::LogInfo("[SaveManager] Migrated " + std::to_string(count) + " PlayerPrefs entries to file.");
  return true;
}
