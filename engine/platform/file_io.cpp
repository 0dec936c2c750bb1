/*
 * Reads whole files and replaces them so that the path holds either the old content or the new.
 * New content is built under a ".tmp" name beside the target and then renamed over it;
 * WriteFileAtomic and ReplaceWithLink both work this way. ReadFile, WriteFileAtomic and KeepAside
 * first wait for queued writes of the same path, so they act on its latest state. Step and Fault
 * serve the tests: one reports the coming step, the other makes a write or rename fail on request.
 */
#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/clock.h"
#include "engine/core/static_resets.h"
#include "engine/platform/file_writer.h"

namespace engine::platform {
namespace {

// Set by tests on the main thread, met by the writer thread.
std::mutex g_faultMutex;
FileFault g_fault = FileFault::None;
int g_faultCount = 0;
std::atomic<FileStepHook> g_stepHook = nullptr;

void Step(std::string_view step) {
  // One load serves both the check and the call, so a hook cleared in between by another thread is
  // not called as null.
  if (FileStepHook hook = g_stepHook.load()) hook(step);
}

// Run by the test worlds once the writer is idle.
[[maybe_unused]] const int kFaultReset = StaticResets::Add([] {
  std::lock_guard lock(g_faultMutex);
  g_fault = FileFault::None;
  g_faultCount = 0;
  g_stepHook = nullptr;
});

bool Fault(FileFault which) {
  std::lock_guard lock(g_faultMutex);
  // A question about the other kind of fault leaves the count alone: after FailRename with count
  // 1, the write passes and the rename that follows fails.
  if (g_fault != which || g_faultCount <= 0) return false;
  if (--g_faultCount == 0) g_fault = FileFault::None;
  return true;
}

bool Fail(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  WaitForWritesOf(path);
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream ss;
  ss << f.rdbuf();
  if (f.bad()) return std::nullopt;
  return std::move(ss).str();
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error) {
  WaitForWritesOf(path);
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  Step("open");
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "open " + tmp.string() + ": " + std::strerror(errno));
  // Asked only after the open succeeded, so a file that can't be opened does not use up a fault.
  bool injected = Fault(FileFault::FailWrite);
  bool ok = !injected;
  // A write that returns 0 sets no errno; clearing it here lets the message fall back to "short
  // write" instead of an older error.
  errno = 0;
  size_t done = 0;
  // In two halves, so a test can end the process with half a file written.
  for (size_t end : {data.size() / 2, data.size()}) {
    if (ok) Step("write");
    while (ok && done < end) {
      ssize_t n = ::write(fd, data.data() + done, end - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = false;
        break;
      }
      done += static_cast<size_t>(n);
    }
  }
  std::string why = ok ? ""
                       : "write " + tmp.string() + ": " +
                             (injected ? "injected failure"
                              : errno  ? std::strerror(errno)
                                       : "short write");
  if (ok) Step("flush");
  // The data must reach the disk before the rename, or a crash could leave the real name on
  // incomplete content.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    why = "flush " + tmp.string() + ": " + std::strerror(errno);
  }
  ::close(fd);
  if (!ok) {
    ::unlink(tmp.c_str());
    return Fail(error, why);
  }
  Step("rename");
  injected = Fault(FileFault::FailRename);
  if (injected || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string msg = "rename to " + path.string() + ": " + (injected ? "injected failure" : std::strerror(errno));
    ::unlink(tmp.c_str());
    return Fail(error, msg);
  }
  // Make the rename itself durable.
  Step("sync");
  // A failure from here on is not reported: the new file is already in place under its name.
  int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool ReplaceWithLink(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
  namespace fs = std::filesystem;
  fs::path tmp = to;
  tmp += ".tmp";
  std::error_code ec;
  // A leftover from an interrupted run would make the hard link fail, since linking does not
  // overwrite.
  fs::remove(tmp, ec);
  Step("link");
  fs::create_hard_link(from, tmp, ec);
  if (ec) {
    // No links on this file system: a complete copy under the temporary name.
    ec.clear();
    fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
  }
  if (!ec) {
    Step("link-rename");
    fs::rename(tmp, to, ec);
  }
  if (!ec) return true;
  fs::remove(tmp, ec);
  return Fail(error, fmt::format("{} as {}: {}", from.string(), to.string(), ec.message()));
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path, std::string_view why,
                                               std::string* error) {
  namespace fs = std::filesystem;
  WaitForWritesOf(path);
  std::time_t now = std::chrono::system_clock::to_time_t(Clock::UtcNow());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::error_code ec;
  for (int n = 1; n <= 100; ++n) {
    fs::path aside = path;
    aside += fmt::format(".{}-{}{}", why, stamp, n > 1 ? fmt::format("-{}", n) : "");
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    Step("rename");
    fs::rename(path, aside, ec);
    if (ec) break;
    return aside;
  }
  Fail(error, fmt::format("{}: {}", path.string(), ec ? ec.message() : "every name for it is taken"));
  return std::nullopt;
}

void InjectFileFault(FileFault fault, int count) {
  // A write queued before the fault is not the one a test means.
  WaitForWrites();
  // Locked only after the wait: the writer thread needs this mutex in Fault to finish its queued
  // writes.
  std::lock_guard lock(g_faultMutex);
  g_fault = fault;
  g_faultCount = count;
}

void SetFileStepHook(FileStepHook hook) { g_stepHook = hook; }

}  // namespace engine::platform
