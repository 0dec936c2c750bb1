#include "core/save/save_manager.h"

#include <algorithm>

#include "core/save/cloud_save_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/progress_keys.h"
#include "core/save/save_json.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/platform/file_writer.h"
#include "engine/platform/native_prefs.h"
#include "engine/platform/platform.h"

using engine::platform::NativePrefs;

[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(SaveManager::Instance, SaveManager::OnSaveManagerFinished);

namespace {
constexpr const char* kMigratedFlag = "playerprefs_migrated";
}

SaveManager::SaveManager() : file_(SavePath()) {}

std::filesystem::path SaveManager::SavePath() { return engine::platform::DataFolder() / "savedata.json"; }

void SaveManager::Awake() {
  OnSaveManagerFinished.Clear();
  if (Instance && Instance.get() != this) {
    duplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  if (!gameObject().transform().parent()) engine::DontDestroyOnLoad(gameObject());
  if (NativePrefs::HasKey(kMigratedFlag)) {
    usingSaveFile = true;
  } else if (file_.HoldsASave()) {
    // The import ran before and its flag is lost (or the native file was
    // damaged): importing now would write old values over the player's record.
    engine::LogWarning("[SaveManager] " + file_.path().string() + " exists; the native preferences are not imported");
    usingSaveFile = true;
    NativePrefs::SetInt(kMigratedFlag, 1);
  } else if (MigrateFromPlayerPrefs()) {
    usingSaveFile = true;
    NativePrefs::SetInt(kMigratedFlag, 1);
  } else {
    usingSaveFile = false;
  }
  PlayerPrefsBridge::Init();
}

void SaveManager::Start() {
  if (duplicate_) return;
  if (!usingSaveFile) {
    OnSaveManagerFinished.Invoke();
    return;
  }
  LoadFromDisk();
  if (!CloudSaveManager::Instance) {
    LoadSaveData(false);  // a scene without the cloud copy: nothing to wait for
    return;
  }
  CloudSaveManager::OnCloudLoadComplete.Subscribe(*this, [this](bool isCloud) { LoadSaveData(isCloud); });
  CloudSaveManager::Instance->InitializeAndSignIn();
}

// A paused app may be ended without another word, so the save is on disk
// before the pause returns, as it is before a quit.
void SaveManager::OnApplicationPause(bool paused) {
  if (!paused || duplicate_ || !usingSaveFile) return;
  SaveToDisk();
  if (CloudSaveManager::Instance) CloudSaveManager::Instance->SaveToCloud();
  engine::platform::WaitForWrites();
}

void SaveManager::OnApplicationQuit() {
  if (duplicate_ || !usingSaveFile) return;
  SaveToDisk();
  if (CloudSaveManager::Instance) CloudSaveManager::Instance->SaveToCloud();
  engine::platform::WaitForWrites();
}

void SaveManager::OnDestroy() {
  if (!duplicate_) CloudSaveManager::OnCloudLoadComplete.UnsubscribeAll(*this);
}

bool SaveManager::SaveToDisk() {
  // In fallback mode the record is not the store: writing it would replace the
  // file with an empty record.
  if (!usingSaveFile) return false;
  _data.lastSaveTimestamp = RoundTripTime::FromUtc(engine::Clock::UtcNow()).ToString();
  Queue(SaveJson::Write(_data), [path = file_.path().string()](const engine::platform::WriteResult& r) {
    if (r.ok) return engine::LogInfo("[SaveManager] Saved to " + path);
    engine::LogError("[SaveManager] Save failed: " + r.error);
    // The file lags behind the record: the next tick writes it again.
    PlayerPrefsBridge::MarkDirty();
  });
  return true;
}

void SaveManager::Queue(std::string text, std::function<void(const engine::platform::WriteResult&)> heard) {
  std::uint64_t number = ++writes_->queued;
  file_.WriteLater(std::move(text), [writes = writes_, number, heard = std::move(heard)](const auto& r) {
    if (r.ok) writes->written = std::max(writes->written, number);
    heard(r);
  });
}

bool SaveManager::WriteText(std::string_view text, std::string* error) { return file_.Write(std::string(text), error); }

void SaveManager::LoadFromDisk() {
  SaveFile::Contents main = file_.ReadMain();
  if (main.state == SaveFile::State::Missing) {
    SaveFile::Contents bak = file_.ReadBackup();
    if (bak.state == SaveFile::State::Missing || SaveJson::Read(bak.text).status == SaveJson::Status::NoRecord) {
      engine::LogInfo("[SaveManager] No save file found, starting fresh.");
      _data = SaveData{};
      return;
    }
    // The file is gone, but the previous save is still beside it.
    engine::LogWarning("[SaveManager] No save file found; loading its backup " + file_.backupPath().string());
    return LoadBackupOr(std::nullopt);
  }
  if (main.state == SaveFile::State::Unreadable) return LoadDamaged(main.error, std::nullopt);
  SaveJson::ReadResult parsed = SaveJson::Read(main.text);
  if (parsed.status == SaveJson::Status::Error) return LoadDamaged(parsed.error, std::nullopt);
  if (parsed.status == SaveJson::Status::Damaged) return LoadDamaged(parsed.error, std::move(parsed.data));
  if (parsed.status == SaveJson::Status::NoRecord) {
    // An empty file beside a backup has lost its contents; the backup holds them.
    SaveFile::Contents bak = file_.ReadBackup();
    if (bak.state != SaveFile::State::Missing && SaveJson::Read(bak.text).status != SaveJson::Status::NoRecord) {
      return LoadDamaged("the save file holds no record", std::nullopt);
    }
  } else {
    file_.TrustMain();
  }
  Install(std::move(parsed.data), main.text);
  engine::LogInfo("[SaveManager] Loaded from " + file_.path().string());
}

// The damaged file is kept aside before anything can overwrite it, and the
// backup of the previous good save takes its place.
void SaveManager::LoadDamaged(const std::string& error, std::optional<SaveData> salvage) {
  engine::LogError("[SaveManager] Load failed: " + file_.path().string() + ": " + error);
  if (auto aside = file_.KeepAside(file_.path(), "unreadable")) {
    engine::LogWarning("[SaveManager] Kept the damaged save file as " + aside->string());
  }
  LoadBackupOr(std::move(salvage));
}

void SaveManager::LoadBackupOr(std::optional<SaveData> salvage) {
  SaveFile::Contents bak = file_.ReadBackup();
  if (bak.state == SaveFile::State::Missing) return LoadSalvage(std::move(salvage));
  SaveJson::ReadResult parsed;
  if (bak.state == SaveFile::State::Text) {
    parsed = SaveJson::Read(bak.text);
  } else {
    parsed.status = SaveJson::Status::Error;
    parsed.error = bak.error;
  }
  if (parsed.status == SaveJson::Status::Record) {
    Install(std::move(parsed.data), bak.text);
    engine::LogWarning("[SaveManager] Restored the backup " + file_.backupPath().string());
    return;
  }
  std::string why = parsed.status == SaveJson::Status::NoRecord ? "it holds no record" : parsed.error;
  engine::LogError("[SaveManager] The backup can't be loaded either: " + file_.backupPath().string() + ": " + why);
  if (auto aside = file_.KeepAside(file_.backupPath(), "unreadable")) {
    engine::LogWarning("[SaveManager] Kept the damaged backup as " + aside->string());
  }
  if (!salvage && parsed.status == SaveJson::Status::Damaged) salvage = std::move(parsed.data);
  LoadSalvage(std::move(salvage));
}

// With no good copy left, what could be read is the player's record: written
// whole at once (the damaged file is aside), and dated at the minimum so that
// any cloud copy counts as newer.
void SaveManager::LoadSalvage(std::optional<SaveData> salvage) {
  if (!salvage) {
    _data = SaveData{};
    return;
  }
  salvage->lastSaveTimestamp = RoundTripTime::MinValue().ToString();
  size_t values = salvage->ints.Count() + salvage->floats.Count() + salvage->strings.Count();
  engine::LogWarning("[SaveManager] Loaded the " + std::to_string(values) + " values that could be read");
  std::string text = SaveJson::Write(*salvage);
  Install(std::move(*salvage), text);
}

void SaveManager::Install(SaveData data, std::string_view text) {
  _data = std::move(data);
  Queue(std::string(text), [](const engine::platform::WriteResult& r) {
    if (r.ok) return;
    engine::LogError("[SaveManager] Load failed: " + r.error);
    // The file lags behind the record: let the next tick write it.
    PlayerPrefsBridge::MarkDirty();
  });
  engine::LogInfo("[SaveManager] Loaded from JSON (cloud data applied and written to disk).");
}

bool SaveManager::LoadFromJson(std::string_view json, bool acceptEmpty, std::string* error) {
  SaveJson::ReadResult parsed = SaveJson::Read(json);
  const char* refused = parsed.status == SaveJson::Status::Error     ? "the text is not JSON: "
                        : parsed.status == SaveJson::Status::Damaged ? "the text is not a whole record: "
                        : parsed.status == SaveJson::Status::NoRecord && !acceptEmpty ? "the text holds no record"
                                                                                      : nullptr;
  if (refused) {
    if (error) *error = refused + parsed.error;
    return false;
  }
  Install(std::move(parsed.data), json);
  return true;
}

bool SaveManager::ApplyCloudJson(std::string_view json, std::string* error) {
  SaveJson::ReadResult parsed = SaveJson::Read(json);
  if (parsed.status != SaveJson::Status::Record) return LoadFromJson(json, false, error);
  // A record of a first run (another device, or a reset) would wipe this one.
  if (!HoldsProgress(parsed.data) && HoldsProgress(_data)) {
    if (error) *error = "it holds none of the progress of the local record";
    return false;
  }
  Install(std::move(parsed.data), json);
  return true;
}

void SaveManager::DeleteAll() {
  bool progress = HoldsProgress(_data);
  _data = SaveData{};
  std::string error;
  if (!file_.Delete(progress, &error)) engine::LogError("[SaveManager] Couldn't delete the save data: " + error);
  engine::LogInfo("[SaveManager] Save data deleted.");
}

RoundTripTime SaveManager::LastSaveTimestamp() const {
  return RoundTripTime::Parse(_data.lastSaveTimestamp).value_or(RoundTripTime::MinValue());
}

std::string SaveManager::ToJson() const { return SaveJson::Write(_data); }

void SaveManager::LoadSaveData(bool /*isCloud*/) {
  engine::LogInfo("[SaveManager] Sava data successfully loaded.");
  OnSaveManagerFinished.Invoke();
}
