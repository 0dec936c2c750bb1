#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/file_writer.h"

/// The save file on disk, with the backup of the previous good save beside it
/// ("savedata.json.bak") and damaged files kept aside. Every write replaces the
/// file atomically, so a crash leaves the old file or the new one. Writes go
/// to the writer thread (engine/platform/file_writer.h); every other use of
/// the files waits for them first.
class SaveFile {
 public:
  /// Missing: no such file. Unreadable: the name is there (a dangling link, a
  /// folder, no permission) but gives no text.
  enum class State { Missing, Text, Unreadable };
  struct Contents {
    State state = State::Missing;
    std::string text;
    std::string error;
  };

  using Done = std::function<void(const engine::platform::WriteResult&)>;

  explicit SaveFile(std::filesystem::path path)
      : path_(std::move(path)), mainClean_(std::make_shared<std::atomic<bool>>(false)) {}

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path backupPath() const;

  Contents ReadMain() const { return Read(path_); }
  Contents ReadBackup() const { return Read(backupPath()); }
  /// The main file or the backup is there and is not blank.
  bool HoldsASave() const;

  /// The main file on disk is a record that loaded cleanly, so the next write
  /// may keep it as the backup. Files written through Write count as clean.
  void TrustMain() { *mainClean_ = true; }

  /// Queues the write: the current file is kept as the backup when it is
  /// known to be clean, then replaced with `text`. `done` hears the result on
  /// the main thread (not at all when a later write replaced this one first).
  void WriteLater(std::string text, Done done);
  /// WriteLater, waited for.
  bool Write(std::string text, std::string* error);
  /// Renames a file that can't be loaded to "<name>.<why>-<UTC time>" so
  /// nothing overwrites it; the new path, or nullopt (logged) when that failed.
  std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& which, std::string_view why);
  /// Removes the main file, or keeps it aside as "<name>.reset-<UTC time>"
  /// when `keep`; the backup stays either way.
  bool Delete(bool keep, std::string* error);

 private:
  Contents Read(const std::filesystem::path& p) const;
  /// The backup and the atomic replacement, for the writer thread.
  engine::platform::WriteWork Replacement() const;

  std::filesystem::path path_;
  /// Shared with the queued writes, which set it once their file is written.
  std::shared_ptr<std::atomic<bool>> mainClean_;
};
