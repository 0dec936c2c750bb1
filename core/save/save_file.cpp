#include "core/save/save_file.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace fs = std::filesystem;

fs::path SaveFile::backupPath() const {
  fs::path p = path_;
  p += ".bak";
  return p;
}

SaveFile::Contents SaveFile::Read(const fs::path& p) const {
  // The queued writes of the main file also move the backup.
  engine::platform::WaitForWritesOf(path_);
  Contents c;
  std::error_code ec;
  // A dangling link or a folder in the file's place is there, but unreadable.
  if (!fs::exists(fs::symlink_status(p, ec))) return c;
  std::optional<std::string> text;
  if (fs::is_regular_file(p, ec)) text = engine::platform::ReadFile(p);
  if (!text) {
    c.state = State::Unreadable;
    c.error = "couldn't read " + p.string();
    return c;
  }
  c.state = State::Text;
  c.text = std::move(*text);
  return c;
}

bool SaveFile::HoldsASave() const {
  for (const fs::path& p : {path_, backupPath()}) {
    Contents c = Read(p);
    bool blank = std::all_of(c.text.begin(), c.text.end(), [](char ch) { return std::isspace(uint8_t(ch)); });
    if (c.state == State::Unreadable || (c.state == State::Text && !blank)) return true;
  }
  return false;
}

engine::platform::WriteWork SaveFile::Replacement() const {
  return [backup = backupPath(), clean = mainClean_](const fs::path& path, std::string_view text) {
    engine::platform::WriteResult r;
    std::error_code ec;
    // Whether the file on disk is clean is known only here, once the writes
    // queued before this one have succeeded or failed.
    if (*clean && fs::exists(path, ec)) {
      std::string why;
      // The backup shares the current file's data through a hard link, so keeping
      // it costs no copy; the atomic write then puts a new file in the main name.
      if (!engine::platform::ReplaceWithLink(path, backup, &why)) r.warning = "Couldn't keep the backup " + why;
    }
    r.ok = engine::platform::WriteFileAtomic(path, text, &r.error);
    if (r.ok) *clean = true;
    return r;
  };
}

void SaveFile::WriteLater(std::string text, Done done) {
  engine::platform::WriteLater(path_, std::move(text), Replacement(),
                               [done = std::move(done)](const engine::platform::WriteResult& r) {
                                 if (!r.warning.empty()) engine::LogWarning("[SaveManager] " + r.warning);
                                 if (done) done(r);
                               });
}

bool SaveFile::Write(std::string text, std::string* error) {
  engine::platform::WriteResult r = engine::platform::WriteNow(path_, std::move(text), Replacement());
  if (!r.warning.empty()) engine::LogWarning("[SaveManager] " + r.warning);
  if (!r.ok && error) *error = r.error;
  return r.ok;
}

std::optional<fs::path> SaveFile::KeepAside(const fs::path& which, std::string_view why) {
  engine::platform::WaitForWritesOf(path_);
  std::string error;
  auto aside = engine::platform::KeepAside(which, why, &error);
  if (!aside) {
    engine::LogError("[SaveManager] Couldn't keep " + which.string() + " aside: " + error);
    // Never made the backup, whatever it holds.
    if (which == path_) *mainClean_ = false;
    return std::nullopt;
  }
  if (which == path_) *mainClean_ = false;
  return aside;
}

bool SaveFile::Delete(bool keep, std::string* error) {
  engine::platform::WaitForWritesOf(path_);
  std::error_code ec;
  *mainClean_ = false;
  if (!fs::exists(fs::symlink_status(path_, ec))) return true;
  if (keep) {
    auto aside = KeepAside(path_, "reset");
    if (aside) engine::LogWarning("[SaveManager] Kept the reset save file as " + aside->string());
    if (!aside && error) *error = "it could not be kept aside";
    return aside.has_value();
  }
  fs::remove(path_, ec);
  if (ec && error) *error = ec.message();
  return !ec;
}
