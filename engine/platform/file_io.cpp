#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/static_resets.h"

namespace engine::platform {
namespace {

FileFault g_fault = FileFault::None;
int g_faultCount = 0;
[[maybe_unused]] const int kFaultReset = StaticResets::Keep(g_fault, g_faultCount);

bool Fault(FileFault which) {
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
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream ss;
  ss << f.rdbuf();
  if (f.bad()) return std::nullopt;
  return std::move(ss).str();
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error) {
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "open " + tmp.string() + ": " + std::strerror(errno));
  bool injected = Fault(FileFault::FailWrite);
  bool ok = !injected;
  errno = 0;
  size_t done = 0;
  while (ok && done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  std::string why = ok ? ""
                       : "write " + tmp.string() + ": " +
                             (injected ? "injected failure"
                              : errno  ? std::strerror(errno)
                                       : "short write");
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    why = "flush " + tmp.string() + ": " + std::strerror(errno);
  }
  ::close(fd);
  if (!ok) {
    ::unlink(tmp.c_str());
    return Fail(error, why);
  }
  injected = Fault(FileFault::FailRename);
  if (injected || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string msg = "rename to " + path.string() + ": " + (injected ? "injected failure" : std::strerror(errno));
    ::unlink(tmp.c_str());
    return Fail(error, msg);
  }
  // Make the rename itself durable.
  int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

void InjectFileFault(FileFault fault, int count) {
  g_fault = fault;
  g_faultCount = count;
}

}  // namespace engine::platform
