// Killing the game in the middle of saving must never lose a write that had returned, nor
// leave a file the next start calls damaged.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <random>
#include <thread>

#include "platform/engine/log.h"
#include "platform/engine/prefs_file.h"
#include "support/quiet_log.h"
#include "support/temp_folder.h"

namespace {

using engine::FilePrefStore;
using engine::Log;
using engine::LogLevel;

constexpr int kRuns = 60;
constexpr int kMaxDelayUs = 4000;  // microseconds before the kill
constexpr int kMaxWrites = 100000;  // the child stops by itself should the kill never come

int intValue(int run, int i) { return run * 1000000 + i; }
float floatValue(int run, int i) { return static_cast<float>(run) + static_cast<float>(i) / 7.0f; }
std::string keyOf(int i) { return (i % 2 == 0 ? "k" : "f") + std::to_string(i); }

// Runs in the child: writes until killed, telling the parent after each write returned.
[[noreturn]] void writeUntilKilled(const std::string& folder, int run, int reportFd) {
  FilePrefStore store(folder);
  for (int i = 0; i < kMaxWrites; ++i) {
    if (i % 2 == 0) {
      store.setInt(keyOf(i), intValue(run, i));
    } else {
      store.setFloat(keyOf(i), floatValue(run, i));
    }
    if (::write(reportFd, &i, sizeof i) != sizeof i) _exit(2);
  }
  _exit(0);
}

TEST(PrefsCrash, KilledWriterLosesNoReturnedWrite) {
  enginetest::QuietLog quiet;
  enginetest::TempFolder folder;
  std::random_device seedSource;
  unsigned seed = seedSource();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, kMaxDelayUs);

  int totalReported = 0;
  // One folder for every run: each child starts from the file the previous kill left.
  for (int run = 1; run <= kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      writeUntilKilled(folder.path(), run, fds[1]);
    }
    ::close(fds[1]);
    int last = -1;
    int i = 0;
    // Every other run kills only after one write returned: a loaded machine's slow fsync must
    // not leave the whole test without a returned write to check. The others may kill at once.
    if (run % 2 == 0 && ::read(fds[0], &i, sizeof i) == sizeof i) last = i;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);

    while (::read(fds[0], &i, sizeof i) == sizeof i) last = i;
    ::close(fds[0]);
    totalReported += last + 1;

    std::size_t mark = Log::total();
    FilePrefStore store(folder.path());
    for (const auto* line : Log::since(mark)) {
      EXPECT_NE(line->level, LogLevel::Error) << line->text;
    }
    for (int k = 0; k <= last; ++k) {
      if (k % 2 == 0) {
        ASSERT_EQ(store.getInt(keyOf(k)), intValue(run, k)) << keyOf(k);
      } else {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(store.getFloat(keyOf(k))),
                  std::bit_cast<std::uint32_t>(floatValue(run, k)))
            << keyOf(k);
      }
    }
    EXPECT_TRUE(enginetest::namesStartingWith(folder.path(), FilePrefStore::kAsidePrefix).empty());
  }
  // Not a speed check: without any completed write the test would prove nothing.
  EXPECT_GE(totalReported, kRuns / 2);
}

}  // namespace
