#include "core/save/save_manager.h"

#include "core/save/cloud_save_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/save_json.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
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

void SaveManager::OnApplicationPause(bool paused) {
  if (!paused || duplicate_ || !usingSaveFile) return;
  SaveToDisk();
  if (CloudSaveManager::Instance) CloudSaveManager::Instance->SaveToCloud();
}

void SaveManager::OnApplicationQuit() {
  if (duplicate_ || !usingSaveFile) return;
  SaveToDisk();
  if (CloudSaveManager::Instance) CloudSaveManager::Instance->SaveToCloud();
}

void SaveManager::OnDestroy() {
  if (!duplicate_) CloudSaveManager::OnCloudLoadComplete.UnsubscribeAll(*this);
}

bool SaveManager::SaveToDisk() {
  // In fallback mode the record is not the store: writing it would replace the
  // file with an empty record.
  if (!usingSaveFile) return false;
  _data.lastSaveTimestamp = RoundTripTime::FromUtc(engine::Clock::UtcNow()).ToString();
  std::string error;
  if (!WriteText(SaveJson::Write(_data), &error)) {
    engine::LogError("[SaveManager] Save failed: " + error);
    return false;
  }
  engine::LogInfo("[SaveManager] Saved to " + file_.path().string());
  return true;
}

bool SaveManager::WriteText(std::string_view text, std::string* error) { return file_.Write(text, error); }

void SaveManager::LoadFromDisk() {
  SaveFile::Contents main = file_.ReadMain();
  if (main.state == SaveFile::State::Missing) {
    engine::LogInfo("[SaveManager] No save file found, starting fresh.");
    _data = SaveData{};
    return;
  }
  if (main.state == SaveFile::State::Unreadable) return LoadUnreadable(main.error);
  SaveJson::ReadResult parsed = SaveJson::Read(main.text);
  if (parsed.status == SaveJson::Status::Error) return LoadUnreadable(parsed.error);
  // An empty file beside a good backup has lost its contents; the backup holds them.
  if (parsed.status == SaveJson::Status::NoRecord && BackupHoldsARecord()) {
    return LoadUnreadable("the save file holds no record");
  }
  LoadFromJson(main.text);
  engine::LogInfo("[SaveManager] Loaded from " + file_.path().string());
}

bool SaveManager::BackupHoldsARecord() const {
  SaveFile::Contents bak = file_.ReadBackup();
  return bak.state == SaveFile::State::Text && SaveJson::Read(bak.text).status == SaveJson::Status::Record;
}

// The unreadable file is kept aside before anything can overwrite it, and the
// backup of the previous good save takes its place.
void SaveManager::LoadUnreadable(const std::string& error) {
  engine::LogError("[SaveManager] Load failed: " + error);
  if (auto aside = file_.KeepAside(file_.path())) {
    engine::LogWarning("[SaveManager] Kept the unreadable save file as " + aside->string());
  }
  SaveFile::Contents bak = file_.ReadBackup();
  if (bak.state != SaveFile::State::Missing) {
    if (LoadFromJson(bak.text, false)) {
      engine::LogWarning("[SaveManager] Restored the backup " + file_.backupPath().string());
      return;
    }
    engine::LogError("[SaveManager] The backup can't be read either");
    file_.KeepAside(file_.backupPath());
  }
  _data = SaveData{};
}

bool SaveManager::LoadFromJson(std::string_view json, bool acceptEmpty, std::string* error) {
  SaveJson::ReadResult parsed = SaveJson::Read(json);
  if (parsed.status == SaveJson::Status::Error || (parsed.status == SaveJson::Status::NoRecord && !acceptEmpty)) {
    if (error) *error = parsed.status == SaveJson::Status::Error ? parsed.error : "the text holds no record";
    return false;
  }
  _data = std::move(parsed.data);
  std::string writeError;
  if (!WriteText(json, &writeError)) {
    engine::LogError("[SaveManager] Load failed: " + writeError);
    // The file lags behind the record: let the next tick write it.
    PlayerPrefsBridge::MarkDirty();
  }
  engine::LogInfo("[SaveManager] Loaded from JSON (cloud data applied and written to disk).");
  return true;
}

void SaveManager::DeleteAll() {
  _data = SaveData{};
  std::string error;
  if (!file_.Delete(&error)) engine::LogError("[SaveManager] Couldn't delete the save data: " + error);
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
