/*
 * Looks for each progress key in all three maps and stops at the first hit.
 */
#include "core/save/progress_keys.h"

bool HoldsProgress(const SaveManager::SaveData& data) {
  for (std::string_view key : kProgressKeys) {
    if (data.ints.ContainsKey(key) || data.floats.ContainsKey(key) || data.strings.ContainsKey(key)) return true;
  }
  return false;
}
