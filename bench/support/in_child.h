#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <type_traits>

namespace bench_support {

/// Runs `work` in a child process of its own, so nothing an earlier run
/// painted, loaded or left in a static is still there, and hands its figures
/// (a plain struct) back through a pipe; a default T when the child failed.
template <class T, class Work>
T InChild(Work work) {
  static_assert(std::is_trivially_copyable_v<T>);
  int fds[2];
  if (pipe(fds) != 0) return T{};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    T figures = work();
    ssize_t written = write(fds[1], &figures, sizeof figures);
    _exit(written == static_cast<ssize_t>(sizeof figures) ? 0 : 1);
  }
  close(fds[1]);
  T figures{};
  ssize_t got = read(fds[0], &figures, sizeof figures);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return got == static_cast<ssize_t>(sizeof figures) ? figures : T{};
}

}  // namespace bench_support
