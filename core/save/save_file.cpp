#include "core/save/save_file.h"

#include <fmt/format.h>

#include "core/save/round_trip_time.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace fs = std::filesystem;

fs::path SaveFile::backupPath() const {
  fs::path p = path_;
  p += ".bak";
  return p;
}

SaveFile::Contents SaveFile::Read(const fs::path& p) {
  Contents c;
  std::error_code ec;
  if (!fs::exists(p, ec)) return c;
  auto text = engine::platform::ReadFile(p);
  if (!text) {
    c.state = State::Unreadable;
    c.error = "couldn't read " + p.string();
    return c;
  }
  c.state = State::Text;
  c.text = std::move(*text);
  return c;
}

// The backup shares the current file's data through a hard link, so keeping it
// costs no copy; the atomic write then puts a new file in the main name.
void SaveFile::KeepAsBackup() {
  std::error_code ec;
  if (mainUnreadable_ || !fs::exists(path_, ec)) return;
  fs::path bak = backupPath();
  fs::path tmp = bak;
  tmp += ".tmp";
  fs::remove(tmp, ec);
  fs::create_hard_link(path_, tmp, ec);
  if (!ec) fs::rename(tmp, bak, ec);
  if (ec) {
    ec.clear();
    fs::copy_file(path_, bak, fs::copy_options::overwrite_existing, ec);
  }
  if (ec) engine::LogWarning("[SaveManager] Couldn't keep the backup " + bak.string() + ": " + ec.message());
}

bool SaveFile::Write(std::string_view text, std::string* error) {
  KeepAsBackup();
  if (!engine::platform::WriteFileAtomic(path_, text, error)) return false;
  mainUnreadable_ = false;
  return true;
}

std::optional<fs::path> SaveFile::KeepAside(const fs::path& which) {
  std::string stamp = RoundTripTime::FromUtc(engine::Clock::UtcNow()).ToString().substr(0, 19);
  std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
  std::error_code ec;
  for (int n = 0; n < 100; ++n) {
    fs::path aside = which;
    aside += ".unreadable-" + stamp + "Z" + (n ? fmt::format("-{}", n) : "");
    if (fs::exists(aside, ec)) continue;
    fs::rename(which, aside, ec);
    if (ec) break;
    if (which == path_) mainUnreadable_ = false;
    return aside;
  }
  if (which == path_) mainUnreadable_ = true;
  engine::LogError("[SaveManager] Couldn't keep " + which.string() + " aside: " + ec.message());
  return std::nullopt;
}

bool SaveFile::Delete(std::string* error) {
  std::error_code ec;
  bool ok = true;
  for (const fs::path& p : {path_, backupPath()}) {
    fs::remove(p, ec);
    if (ec) {
      ok = false;
      if (error) *error = ec.message();
    }
  }
  mainUnreadable_ = false;
  return ok;
}
