#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Replaces the file atomically: writes a temporary file beside it, flushes it
/// to disk and renames it over the old one, so a crash leaves either the old
/// file or the new one, never half of one. False (and the old file untouched)
/// when any step fails; `error` then says why.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

/// Makes the next `count` atomic writes fail at the given step (tests only).
enum class FileFault { None, FailWrite, FailRename };
void InjectFileFault(FileFault fault, int count = 1);

}  // namespace engine::platform
