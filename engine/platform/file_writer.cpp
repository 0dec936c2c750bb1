#include "engine/platform/file_writer.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/platform/file_io.h"

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

struct Job {
  fs::path path;
  std::string data;
  WriteWork work;
  WriteDone done;
  bool replaceable = true;
};

// A job owns its file and the names made from it (the temporary file, the
// backup, the copies kept aside), so a read of any of them waits for it.
bool Touches(const fs::path& job, const fs::path& asked) { return asked.native().starts_with(job.native()); }

struct Writer {
  std::mutex mutex;
  std::condition_variable wake;     // the writer thread waits for jobs
  std::condition_variable settled;  // the main thread waits for jobs to end
  std::deque<Job> queue;
  std::optional<fs::path> running;
  std::vector<std::pair<WriteDone, WriteResult>> finished;
  bool stop = false;
  std::thread* thread = nullptr;  // leaked in a forked child, whose copy has no thread behind it

  bool Busy(const fs::path* path) const {
    if (!path) return running || !queue.empty();
    if (running && Touches(*running, *path)) return true;
    return std::any_of(queue.begin(), queue.end(), [path](const Job& j) { return Touches(j.path, *path); });
  }
};

Writer* g_writer = nullptr;
Writer* g_parentsWriter = nullptr;  // a forked child's copy of its parent's: kept, never used
std::thread::id g_writerThread;

void Deliver(Writer& w);

WriteResult Atomic(const fs::path& path, std::string_view data) {
  WriteResult r;
  r.ok = WriteFileAtomic(path, data, &r.error);
  return r;
}

void Loop(Writer* w) {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(w->mutex);
      w->wake.wait(lock, [w] { return w->stop || !w->queue.empty(); });
      // Stopping drains the queue first: a quit never loses a queued save.
      if (w->queue.empty()) return;
      job = std::move(w->queue.front());
      w->queue.pop_front();
      w->running = job.path;
    }
    WriteResult r;
    try {
      r = job.work ? job.work(job.path, job.data) : Atomic(job.path, job.data);
    } catch (const std::exception& e) {
      r = {false, job.path.string() + ": " + e.what(), {}};
    }
    {
      std::lock_guard lock(w->mutex);
      w->running.reset();
      // Posted before the job stops counting as pending, so whoever saw it
      // end finds its result at the next frame.
      if (job.done) {
        w->finished.emplace_back(std::move(job.done), std::move(r));
        MainThread::Post([] { Deliver(*g_writer); });
      }
    }
    w->settled.notify_all();
  }
}

void StopAtExit() {
  Writer* w = g_writer;
  if (!w || !w->thread || std::this_thread::get_id() == g_writerThread) return;
  {
    std::lock_guard lock(w->mutex);
    w->stop = true;
  }
  w->wake.notify_all();
  w->thread->join();
}

// A fork copies only the forking thread: the child would wait forever for a
// writer that isn't there, and the parent's queued writes would be lost or
// made twice. So the parent finishes them first and the child starts anew.
void BeforeFork() {
  if (!g_writer) return;
  std::unique_lock lock(g_writer->mutex);
  g_writer->settled.wait(lock, [] { return !g_writer->Busy(nullptr); });
  lock.release();
}

void AfterForkInParent() {
  if (g_writer) g_writer->mutex.unlock();
}

void AfterForkInChild() {
  if (!g_writer) return;
  g_parentsWriter = g_writer;
  g_writer = new Writer;
  g_writer->finished = std::move(g_parentsWriter->finished);
  g_writerThread = {};
}

Writer& TheWriter() {
  static std::once_flag once;
  std::call_once(once, [] {
    g_writer = new Writer;  // never destroyed: the exit handler stops its thread
    std::atexit(StopAtExit);
    pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild);
  });
  return *g_writer;
}

bool OnWriterThread() { return g_writer && std::this_thread::get_id() == g_writerThread; }

void Queue(Job job) {
  Writer& w = TheWriter();
  {
    std::lock_guard lock(w.mutex);
    if (!w.thread) {
      w.thread = new std::thread(Loop, &w);
      g_writerThread = w.thread->get_id();
    }
    if (job.replaceable && !w.queue.empty() && w.queue.back().replaceable && w.queue.back().path == job.path) {
      w.queue.back() = std::move(job);
    } else {
      w.queue.push_back(std::move(job));
    }
  }
  w.wake.notify_one();
}

void Deliver(Writer& w) {
  std::vector<std::pair<WriteDone, WriteResult>> batch;
  {
    std::lock_guard lock(w.mutex);
    batch.swap(w.finished);
  }
  for (auto& [done, result] : batch) {
    try {
      done(result);
    } catch (const std::exception& e) {
      LogError(std::string("Exception in a write's completion: ") + e.what());
    }
  }
}

}  // namespace

void WriteFileLater(const fs::path& path, std::string data, WriteDone done) {
  Queue({path, std::move(data), nullptr, std::move(done)});
}

void WriteLater(const fs::path& path, std::string data, WriteWork work, WriteDone done) {
  Queue({path, std::move(data), std::move(work), std::move(done)});
}

WriteResult WriteNow(const fs::path& path, std::string data, WriteWork work) {
  if (OnWriterThread()) return work ? work(path, data) : Atomic(path, data);
  auto result = std::make_shared<WriteResult>();
  // Never merged into a queued job: the caller waits for this one's own result.
  Queue({path, std::move(data), std::move(work), [result](const WriteResult& r) { *result = r; }, false});
  WaitForWrites();
  return *result;
}

void WaitForWrites() {
  if (!g_writer || OnWriterThread()) return;
  Writer& w = *g_writer;
  {
    std::unique_lock lock(w.mutex);
    w.settled.wait(lock, [&w] { return !w.Busy(nullptr); });
  }
  Deliver(w);
}

void WaitForWritesOf(const fs::path& path) {
  if (!g_writer || OnWriterThread()) return;
  Writer& w = *g_writer;
  std::unique_lock lock(w.mutex);
  w.settled.wait(lock, [&] { return !w.Busy(&path); });
}

int PendingWrites() {
  if (!g_writer) return 0;
  std::lock_guard lock(g_writer->mutex);
  return static_cast<int>(g_writer->queue.size()) + (g_writer->running ? 1 : 0);
}

}  // namespace engine::platform
