#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

/// The file's bytes, once the queued writes of it (WriteFileLater) are done.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Replaces the file atomically: writes a temporary file beside it, flushes it
/// to disk and renames it over the old one, so a crash leaves either the old
/// file or the new one, never half of one. False (and the old file untouched)
/// when any step fails; `error` then says why. The flush can take a slow disk
/// hundreds of milliseconds: a frame hands its writes to WriteFileLater.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

/// Makes `to` a second name of `from`'s data (a hard link, or a copy where
/// links can't be made), replacing what `to` held only once the new one is
/// complete. False (with `error`) when neither worked.
bool ReplaceWithLink(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);

/// Renames a damaged file to "<name>.<why>-<UTC time>" (with "-2", "-3"... when
/// that name is taken), so nothing written later can replace it and a second
/// damage keeps its own copy. The new path, or nullopt (with `error`).
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path, std::string_view why,
                                               std::string* error = nullptr);

/// Makes the next `count` atomic writes fail at the given step (tests only),
/// once the writes queued before the call are done.
enum class FileFault { None, FailWrite, FailRename };
void InjectFileFault(FileFault fault, int count = 1);

/// Called before every step that changes a file ("open", "write", "flush",
/// "rename", "sync", "link", "link-rename"), so a test can end the process
/// between any two of them. Queued writes meet it on the writer thread.
using FileStepHook = void (*)(std::string_view step);
void SetFileStepHook(FileStepHook hook);

}  // namespace engine::platform
