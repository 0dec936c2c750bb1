/*
 * Routes each key/value call to one of three stores. A save manager that runs without its save
 * file sends it to the native preferences, any other manager to its own record, and with no
 * manager the values go to a record in memory. Writes to a record set one shared dirty flag, which
 * the ticker's callback turns into a flush while auto-save is on. Native writes leave that flag
 * alone, so they cause no flush.
 */
#include "core/save/player_prefs_bridge.h"

#include <algorithm>

#include "core/save/cloud_save_manager.h"
#include "core/save/player_prefs_bridge_ticker.h"
#include "core/save/progress_keys.h"
#include "core/save/save_manager.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/platform/file_writer.h"
#include "engine/platform/native_prefs.h"

using engine::platform::NativePrefs;

namespace {

engine::Ref<PlayerPrefsBridgeTicker> g_ticker;

struct DetachedRecord {
  SaveManager::SaveData data;
  bool warned = false;
};

// A local static is built on first use, so a call made while other statics are still initialising
// finds a ready record.
DetachedRecord& TheDetachedRecord() {
  static DetachedRecord record;
  return record;
}

// Clearing the ticker reference lets Init create a new one, and the fresh record warns again on
// its first use.
[[maybe_unused]] const int kDetachedReset = engine::StaticResets::Add([] {
  TheDetachedRecord() = {};
  g_ticker = nullptr;
});

// Used only before a save manager exists (or after it is gone): a scene started
// on its own, or a test. The values then live in memory for the run.
SaveManager::SaveData& Detached() {
  DetachedRecord& record = TheDetachedRecord();
  if (!record.warned) {
    record.warned = true;
    engine::LogWarning("[PlayerPrefsBridge] Used without a save manager; values stay in memory.");
  }
  return record.data;
}

bool Native() { return SaveManager::Instance && !SaveManager::Instance->usingSaveFile; }

// The choice is made anew on each call. Values written to the detached record are not carried
// over, so they stop being visible once a manager exists.
SaveManager::SaveData& Record() { return SaveManager::Instance ? SaveManager::Instance->data() : Detached(); }

template <class V, class D>
V Get(const SerializableDictionary<std::string, V>& map, std::string_view key, D&& defaultValue) {
  // The default is turned into the value type only when the key is missing, so a text default is
  // not copied on a hit.
  const V* v = map.Find(key);
  return v ? *v : V(std::forward<D>(defaultValue));
}

}  // namespace

const int PlayerPrefsBridge::staticsKept_ = engine::StaticResets::Keep(AutoSaveEnabled, _isDirty);

int PlayerPrefsBridge::GetInt(std::string_view key, int defaultValue) {
  if (Native()) return NativePrefs::GetInt(key, defaultValue);
  return Get(Record().ints, key, defaultValue);
}

void PlayerPrefsBridge::SetInt(std::string_view key, int value) {
  if (Native()) return NativePrefs::SetInt(key, value);
  Record().ints.Set(key, value);
  _isDirty = true;
}

float PlayerPrefsBridge::GetFloat(std::string_view key, float defaultValue) {
  if (Native()) return NativePrefs::GetFloat(key, defaultValue);
  return Get(Record().floats, key, defaultValue);
}

void PlayerPrefsBridge::SetFloat(std::string_view key, float value) {
  if (Native()) return NativePrefs::SetFloat(key, value);
  Record().floats.Set(key, value);
  _isDirty = true;
}

std::string PlayerPrefsBridge::GetString(std::string_view key, std::string_view defaultValue) {
  if (Native()) return NativePrefs::GetString(key, defaultValue);
  return Get(Record().strings, key, defaultValue);
}

void PlayerPrefsBridge::SetString(std::string_view key, std::string_view value) {
  if (Native()) return NativePrefs::SetString(key, value);
  Record().strings.Set(key, std::string(value));
  _isDirty = true;
}

bool PlayerPrefsBridge::HasKey(std::string_view key) {
  if (Native()) return NativePrefs::HasKey(key);
  auto& r = Record();
  return r.ints.ContainsKey(key) || r.floats.ContainsKey(key) || r.strings.ContainsKey(key);
}

void PlayerPrefsBridge::DeleteKey(std::string_view key) {
  if (Native()) return NativePrefs::DeleteKey(key);
  auto& r = Record();
  r.ints.Remove(key);
  r.floats.Remove(key);
  r.strings.Remove(key);
  _isDirty = true;
}

void PlayerPrefsBridge::DeleteAll() {
  // The argument is evaluated before the call, so the progress check still sees the keys that are
  // about to go.
  if (Native()) return NativePrefs::DeleteAll(HoldsProgress());
  if (SaveManager::Instance) {
    SaveManager::Instance->DeleteAll();
  } else {
    // Only the data is replaced; the warned flag stays set and the warning is not repeated.
    Detached() = {};
  }
  _isDirty = false;
}

bool PlayerPrefsBridge::HoldsProgress() {
  return std::any_of(kProgressKeys.begin(), kProgressKeys.end(), [](std::string_view key) { return HasKey(key); });
}

void PlayerPrefsBridge::Flush() {
  // Without a manager there is nowhere to write, and the dirty flag stays as it was.
  if (!SaveManager::Instance) return;
  bool saved = SaveManager::Instance->SaveToDisk();
  if (CloudSaveManager::Instance) CloudSaveManager::Instance->SaveToCloud();
  // A failed write leaves the store dirty, so the next tick tries again.
  if (saved) _isDirty = false;
}

// A clean flag is not enough, because Flush clears it when the write is queued. Without a manager
// the answer is false.
bool PlayerPrefsBridge::isSaved() { return !_isDirty && SaveManager::Instance && SaveManager::Instance->OnDisk(); }

void PlayerPrefsBridge::FlushAndWait() {
  Flush();
  // A failed write is heard here and marks the store dirty again.
  engine::platform::WaitForWrites();
}

void PlayerPrefsBridge::Load() {
  if (SaveManager::Instance) SaveManager::Instance->LoadFromDisk();
}

void PlayerPrefsBridge::OnTick() {
  // While auto-save is off the flag stays set, so the first tick after it is turned on writes the
  // pending changes.
  if (_isDirty && AutoSaveEnabled) Flush();
}

void PlayerPrefsBridge::Init() {
  if (g_ticker) return;
  g_ticker = PlayerPrefsBridgeTicker::Create(&PlayerPrefsBridge::OnTick);
}

void PlayerPrefsBridge::RuntimeInit() {
  AutoSaveEnabled = true;
  _isDirty = false;
}
