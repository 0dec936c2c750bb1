#pragma once

#include <string>
#include <string_view>

/// The one persistent key/value store of the game. Int, float and text keys
/// are three separate name spaces. A write only changes memory and marks the
/// store dirty; the save ticker writes the file (and asks for a cloud upload)
/// every 10 s of game time when something changed. For a start whose one-time
/// import failed, every call goes straight to the native preference store and
/// nothing is marked dirty. Main thread only.
class PlayerPrefsBridge {
 public:
  PlayerPrefsBridge() = delete;

  /// The ticker writes only while this is set (from the first scene load on).
  static inline bool AutoSaveEnabled = false;

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  /// In the int map, else the float map, else the text map.
  static bool HasKey(std::string_view key);
  /// Removes the key from all three maps; marks dirty even when nothing was there.
  static void DeleteKey(std::string_view key);
  /// A fresh record, the save file deleted (kept aside when the store held
  /// progress; its backup stays), the store clean.
  static void DeleteAll();
  /// The store holds a player's progress (one of kProgressKeys).
  static bool HoldsProgress();

  /// Queues the file's write, then asks for a cloud upload; a write that
  /// failed marks the store dirty again once heard, so the next tick retries.
  static void Flush();
  static void Save() { Flush(); }
  static void Load();
  static void MarkDirty() { _isDirty = true; }
  static bool isDirty() { return _isDirty; }
  /// Nothing of the store waits for the disk: it is clean and every save of
  /// it has been written. What must be on disk before it is confirmed asks this.
  static bool isSaved();
  /// Flush, waited for: isSaved() then tells whether the save reached the disk.
  static void FlushAndWait();

  /// The ticker's callback: a flush when dirty and auto-save is on.
  static void OnTick();
  /// Starts the save ticker (once per run); the save manager calls it.
  static void Init();
  /// Once per run, when the first scene loads.
  static void RuntimeInit();

 private:
  static inline bool _isDirty = false;
  static const int staticsKept_;
};
