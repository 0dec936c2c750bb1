#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The save file on disk, with the backup of the previous good save beside it
/// ("savedata.json.bak") and the unreadable files kept aside. Every write
/// replaces the file atomically, so a crash leaves the old file or the new one.
class SaveFile {
 public:
  enum class State { Missing, Text, Unreadable };
  struct Contents {
    State state = State::Missing;
    std::string text;
    std::string error;
  };

  explicit SaveFile(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path backupPath() const;

  Contents ReadMain() const { return Read(path_); }
  Contents ReadBackup() const { return Read(backupPath()); }

  /// Keeps the current file as the backup (unless it is known to be
  /// unreadable), then replaces it with `text`.
  bool Write(std::string_view text, std::string* error);
  /// Renames an unreadable file to "<name>.unreadable-<UTC time>" so nothing
  /// overwrites it; the new path, or nullopt when that failed (the main file is
  /// then never made the backup).
  std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& which);
  /// Removes the file and its backup.
  bool Delete(std::string* error);

 private:
  static Contents Read(const std::filesystem::path& p);
  void KeepAsBackup();

  std::filesystem::path path_;
  bool mainUnreadable_ = false;
};
