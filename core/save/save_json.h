#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    Record,    ///< the text held a record, every value of its map's type and range
    Damaged,   ///< a JSON object that is not a whole record: `data` holds what could be read
    NoRecord,  ///< empty text, or JSON null
    Error,     ///< not JSON, nested too deep, or not an object
  };
  struct ReadResult {
    Status status = Status::NoRecord;
    SaveManager::SaveData data;
    /// Error: why; Damaged: the first problems, joined.
    std::string error;
    /// Damaged: every problem, each naming its map and key ("ints": "coins"
    /// is 2147483648, out of range).
    std::vector<std::string> problems;
  };
  /// A record has "ints", "floats" and "strings", each with "_keys" and
  /// "_values" lists of one length, keys that are texts and values of the
  /// map's type and range, and a "lastSaveTimestamp" text. Anything short of
  /// that is Damaged: a pair whose key or value is wrong is left out, lists of
  /// two lengths give their common part, and a missing or wrong member stays
  /// fresh. Unknown members are ignored; a key that comes again wins.
  static ReadResult Read(std::string_view text);
};
