#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine::platform {

/// What a write on the writer thread came to. `warning` carries a problem that
/// didn't stop the write (the writer thread never logs; the main thread does).
struct WriteResult {
  bool ok = false;
  std::string error;
  std::string warning;
};

/// The disk work of one write, run on the writer thread.
using WriteWork = std::function<WriteResult(const std::filesystem::path& path, std::string_view data)>;
/// Hears a write's result on the main thread.
using WriteDone = std::function<void(const WriteResult&)>;

/// Files are replaced on one writer thread, so a flush to a slow disk never
/// holds up a frame. The text is made by the caller; the writer writes,
/// flushes and renames each job in the order they were queued, so a later
/// file never reaches the disk before an earlier one. A job for the same file
/// still waiting at the end of the queue is replaced by the new one: its data
/// is never written and its `done` never runs (the new job's `done` speaks for
/// both). `done` runs on the main thread, at the start of a frame after the
/// write or inside WaitForWrites. A WriteNow job is never replaced.
///
/// Reading or replacing a file by ReadFile, WriteFileAtomic or KeepAside waits
/// for the queued writes of that file first; a job's file counts for every
/// name that begins with it (its ".tmp", a backup, the copies kept aside).
/// A fork waits for every queued write, so the child starts from what the
/// parent wrote.

/// Replaces `path` with `data` as WriteFileAtomic does.
void WriteFileLater(const std::filesystem::path& path, std::string data, WriteDone done = {});
/// Queues `work` on `data` under the name `path` (which the queue orders and
/// replaces by).
void WriteLater(const std::filesystem::path& path, std::string data, WriteWork work, WriteDone done = {});
/// Queues `work` behind every queued write and waits for its result.
WriteResult WriteNow(const std::filesystem::path& path, std::string data, WriteWork work);

/// Blocks until every queued write is on disk, then runs their `done` calls.
/// Pause, quit and tests call it. Main thread.
void WaitForWrites();
/// Blocks until no write of `path`, nor of a file whose name `path` begins
/// with, is queued or running (no `done` runs).
void WaitForWritesOf(const std::filesystem::path& path);
/// Writes queued or running.
int PendingWrites();

}  // namespace engine::platform
