/*
 * Reads a local service's JSON object and moves a damaged file out of the way before the caller
 * can replace it. The failures below only set `why`; they share one exit that keeps the file aside
 * and logs.
 */
#include "services/detail/data_file.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/file_writer.h"
#include "engine/platform/json_read.h"

namespace services::detail {

std::optional<nlohmann::json> ReadOwnFile(const std::filesystem::path& path, std::string_view tag,
                                          std::string_view consequence) {
  // Pending writes must land first, or the read could see old content.
  engine::platform::WaitForWritesOf(path);
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present, not as a missing
  // file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
  std::string why = "unreadable";
  if (auto text = engine::platform::ReadFile(path)) {
    auto j = engine::platform::ParseJson(*text, &why);
    if (j && j->is_object()) return j;
    if (j) why = "not a JSON object";
  }
  // Kept, not overwritten: it may hold what the player paid for or was promised.
  std::string error;
  auto aside = engine::platform::KeepAside(path, "corrupt", &error);
  engine::LogError(fmt::format("{} {} is corrupt ({}); {}; {}", tag, path.string(), why,
                               aside ? "kept aside as " + aside->string() : "could not keep it aside: " + error,
                               consequence));
  return std::nullopt;
}

}  // namespace services::detail
