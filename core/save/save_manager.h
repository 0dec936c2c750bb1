#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/save/round_trip_time.h"
#include "core/save/save_file.h"
#include "core/save/serializable_dictionary.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

/// Owner of the record behind the key/value store and of "savedata.json": at
/// start it picks the store's mode (running the one-time import of the native
/// preferences until it has succeeded), loads the file, lets a newer cloud
/// copy replace it and raises OnSaveManagerFinished. Afterwards it writes the
/// file on every flush of the store and when the app is paused or quits (the
/// last two wait for the disk).
class SaveManager : public engine::Component {
 public:
  /// Wakes before everything else of the boot scene: it clears
  /// OnSaveManagerFinished, to which the boot step subscribes when it wakes.
  static constexpr int kExecutionOrder = -1000;

  /// The save record: three key maps and the time of the last save.
  struct SaveData {
    SerializableDictionary<std::string, int> ints;
    SerializableDictionary<std::string, float> floats;
    SerializableDictionary<std::string, std::string> strings;
    /// Round-trip form; a fresh record holds the minimum date without a zone.
    std::string lastSaveTimestamp = RoundTripTime::MinValue().ToString();
  };

  static inline engine::Ref<SaveManager> Instance;
  /// The start-up load is complete (once per start).
  static inline engine::Event<> OnSaveManagerFinished;

  /// True in file mode; false for a start whose import failed, which then runs
  /// on the native preference store.
  bool usingSaveFile = true;

  SaveManager();

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  /// Stamps the record with the current UTC time and queues the file's
  /// replacement with it; false when this start has no save file. A write
  /// that fails is logged and leaves the store dirty, so the next tick tries
  /// again (engine::platform::WaitForWrites waits for it).
  bool SaveToDisk();
  /// Every save queued so far has reached the disk.
  bool OnDisk() const { return writes_->written == writes_->queued; }
  /// Reads the file into the record. A file that is not a whole record is
  /// kept aside and the backup of the previous good save is loaded in its
  /// place; with no good backup, what could be read of it. A missing file
  /// loads the backup too.
  void LoadFromDisk();
  /// Installs the record in `json` and writes the text to the file. Empty text
  /// installs a fresh record unless `acceptEmpty` is false; false with `error`
  /// when nothing was installed (also for a text that is not a whole record).
  bool LoadFromJson(std::string_view json, bool acceptEmpty = true, std::string* error = nullptr);
  /// LoadFromJson for a cloud copy: only a whole record is taken, and one
  /// without progress never replaces a record that has some.
  bool ApplyCloudJson(std::string_view json, std::string* error);
  /// A fresh record; the file deleted, or kept aside when the record held
  /// progress. The backup stays.
  void DeleteAll();

  RoundTripTime LastSaveTimestamp() const;
  void LastSaveTimestamp(const RoundTripTime& value) { _data.lastSaveTimestamp = value.ToString(); }

  std::string ToJson() const;
  SerializableDictionary<std::string, int>& Ints() { return _data.ints; }
  SerializableDictionary<std::string, float>& Floats() { return _data.floats; }
  SerializableDictionary<std::string, std::string>& Strings() { return _data.strings; }
  SaveData& data() { return _data; }

  static std::filesystem::path SavePath();

  /// The one-time import of the native preference file; true when it ran to
  /// its end (also with nothing to copy).
  bool MigrateFromPlayerPrefs();
  /// The end of the start-up cloud load.
  void LoadSaveData(bool isCloud);

 private:
  void LoadDamaged(const std::string& error, std::optional<SaveData> salvage);
  void LoadBackupOr(std::optional<SaveData> salvage);
  void LoadSalvage(std::optional<SaveData> salvage);
  void Install(SaveData data, std::string_view text);
  /// Writes at once (through the writer's queue): the import must know.
  bool WriteText(std::string_view text, std::string* error);

  /// Numbers the queued saves; the writes' results, heard after this
  /// component may be gone, keep the last one on disk.
  struct Writes {
    std::uint64_t queued = 0;
    std::uint64_t written = 0;
  };
  void Queue(std::string text, std::function<void(const engine::platform::WriteResult&)> heard);

  SaveData _data;
  SaveFile file_;
  std::shared_ptr<Writes> writes_ = std::make_shared<Writes>();
  bool duplicate_ = false;
};
