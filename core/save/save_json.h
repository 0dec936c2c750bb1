#pragma once

#include <string>
#include <string_view>

#include "core/save/save_manager.h"

/// The text of the save file: one pretty-printed JSON object with "ints",
/// "floats" and "strings" (each "_keys" and "_values", two parallel lists) and
/// "lastSaveTimestamp", laid out as nlohmann-json's dump(4) would.
struct SaveJson {
  /// Floats are written so that reading gives the same float; NaN and the
  /// infinities, which JSON has no numbers for, as the texts "NaN",
  /// "Infinity" and "-Infinity". Bytes that are not UTF-8 become U+FFFD, so
  /// the file always parses.
  static std::string Write(const SaveManager::SaveData& data);

  enum class Status {
    Record,    ///< the text held a record
    NoRecord,  ///< empty text, or JSON null
    Error,     ///< not JSON, or not an object
  };
  struct ReadResult {
    Status status = Status::NoRecord;
    SaveManager::SaveData data;
    std::string error;
  };
  /// A member that is missing or of the wrong type leaves that part fresh; a
  /// pair whose key or value has the wrong type is skipped.
  static ReadResult Read(std::string_view text);
};
