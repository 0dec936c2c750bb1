#include "engine/platform/file_writer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/platform/file_io.h"
#include "engine/testing/headless_world.h"

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

// Holds the writer thread inside a job until opened, so the jobs queued
// meanwhile meet each other in the queue.
class Gate {
 public:
  WriteWork Work() {
    return [this](const fs::path&, std::string_view) {
      std::unique_lock lock(mutex_);
      open_.wait(lock, [this] { return isOpen_; });
      return WriteResult{true, {}, {}};
    };
  }
  void Open() {
    {
      std::lock_guard lock(mutex_);
      isOpen_ = true;
    }
    open_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable open_;
  bool isOpen_ = false;
};

// Records the order the writer thread reached the jobs in.
struct Order {
  std::mutex mutex;
  std::vector<std::string> written;
  WriteWork Work() {
    return [this](const fs::path& path, std::string_view data) {
      WriteResult r;
      r.ok = WriteFileAtomic(path, data, &r.error);
      std::lock_guard lock(mutex);
      written.push_back(path.filename().string() + "=" + std::string(data));
      return r;
    };
  }
};

TEST(FileWriter, JobsLandInOrderAndALaterWriteReplacesTheQueuedOneOfItsFile) {
  testing::HeadlessWorld world;
  const fs::path a = world.dataDir() / "a", b = world.dataDir() / "b";
  Gate gate;
  Order order;
  std::vector<std::string> heard;
  auto hear = [&heard](std::string what) { return [&heard, what](const WriteResult&) { heard.push_back(what); }; };
  WriteLater(world.dataDir() / "gate", "", gate.Work());
  WriteLater(a, "1", order.Work(), hear("a1"));
  WriteLater(b, "1", order.Work(), hear("b1"));
  WriteLater(a, "2", order.Work(), hear("a2"));
  WriteLater(a, "3", order.Work(), hear("a3"));  // a2 waits at the end of the queue: replaced
  EXPECT_EQ(PendingWrites(), 4);
  gate.Open();
  WaitForWrites();
  EXPECT_EQ(order.written, (std::vector<std::string>{"a=1", "b=1", "a=3"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a3"}));
  EXPECT_EQ(ReadFile(a).value_or(""), "3");
  EXPECT_EQ(PendingWrites(), 0);
}

// The result is heard on the main thread, at the start of a frame or in a
// wait, never on the writer thread; a failure leaves the old file.
TEST(FileWriter, TheResultIsHeardOnTheMainThreadAndAFailureKeepsTheOldFile) {
  struct Case {
    FileFault fault;
    bool ok;
    const char* file;
  };
  for (const Case& c : {Case{FileFault::None, true, "new"}, Case{FileFault::FailWrite, false, "old"},
                        Case{FileFault::FailRename, false, "old"}}) {
    testing::HeadlessWorld world;
    const fs::path path = world.dataDir() / "notes.json";
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    InjectFileFault(c.fault);
    std::optional<WriteResult> heard;
    std::thread::id where;
    WriteFileLater(path, "new", [&](const WriteResult& r) {
      heard = r;
      where = std::this_thread::get_id();
    });
    while (PendingWrites() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(heard) << "not before the main thread runs its calls";
    world.RunFrames(1);
    ASSERT_TRUE(heard);
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(heard->ok, c.ok);
    EXPECT_EQ(heard->error.empty(), c.ok) << heard->error;
    EXPECT_EQ(ReadFile(path).value_or(""), c.file);
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
  }
}

// A read of the file, or of a name made from it, waits for its queued write;
// a read of another file doesn't.
TEST(FileWriter, AReadWaitsForTheQueuedWritesOfItsFileOnly) {
  struct Case {
    const char* read;
    bool waits;
  };
  for (const Case& c :
       {Case{"save.json", true}, Case{"save.json.bak", true}, Case{"save.json.tmp", true}, Case{"other.json", false}}) {
    testing::HeadlessWorld world;
    Gate gate;
    std::atomic<bool> done = false;
    WriteLater(world.dataDir() / "save.json", "", [&](const fs::path& p, std::string_view d) {
      WriteResult r = gate.Work()(p, d);
      done = true;
      return r;
    });
    std::thread opener([&gate] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      gate.Open();
    });
    WaitForWritesOf(world.dataDir() / c.read);
    EXPECT_EQ(done.load(), c.waits) << c.read;
    opener.join();
    WaitForWrites();
  }
}

int g_killAt = 0;
int g_steps = 0;

// Two files queued one after the other, the process ended at every step of
// their writes: each file is old or new, whole, and the second is never new
// while the first is still old.
TEST(FileWriter, AKillAtAnyStepLeavesEachFileWholeAndTheQueueInOrder) {
  testing::HeadlessWorld world;
  const fs::path first = world.dataDir() / "savedata.json", second = world.dataDir() / "prefs.xml";
  const std::string oldText(4096, 'o'), newText(8192, 'n');
  bool completed = false;
  int step = 1;
  for (; !completed; ++step) {
    ASSERT_TRUE(WriteFileAtomic(first, oldText));
    ASSERT_TRUE(WriteFileAtomic(second, oldText));
    pid_t pid = fork();
    if (pid == 0) {
      g_killAt = step;
      g_steps = 0;
      SetFileStepHook([](std::string_view) {
        if (++g_steps == g_killAt) _exit(0);
      });
      WriteFileLater(first, newText);
      WriteFileLater(second, newText);
      WaitForWrites();
      _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    completed = WIFEXITED(status) && WEXITSTATUS(status) == 1;
    std::string a = ReadFile(first).value_or(""), b = ReadFile(second).value_or("");
    EXPECT_TRUE(a == oldText || a == newText) << "killed at step " << step;
    EXPECT_TRUE(b == oldText || b == newText) << "killed at step " << step;
    EXPECT_FALSE(b == newText && a == oldText) << "killed at step " << step;
    if (completed) {
      EXPECT_EQ(a, newText);
      EXPECT_EQ(b, newText);
    }
  }
  EXPECT_GE(step, 10) << "every step of both writes was reached";
}

}  // namespace
}  // namespace engine::platform
