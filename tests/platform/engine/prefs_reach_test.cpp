// A preference file the game cannot read is not a damaged one: it stays exactly where and
// what it is, the game plays on in memory and says why progress is not saved. Each case
// runs in a child process that, when the tests run as root, drops to an ordinary user so
// that a missing read permission really denies the read.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "platform/engine/prefs_file.h"
#include "support/quiet_log.h"
#include "support/temp_folder.h"

namespace {

using engine::FilePrefStore;
using enginetest::TempFolder;

constexpr uid_t kNobody = 65534;
const std::string kSaved = "haulwise-prefs 1\ni \"cash\" 5000\nend 1\n";

struct ReachCase {
  const char* name;
  std::function<void(const std::string& path)> make;     // puts it where the file goes
  std::function<bool(const std::string& path)> intact;   // it is still there, untouched
  const char* logged;                                    // part of the one error line
};

bool sameBytes(const std::string& path) {
  ::chmod(path.c_str(), 0600);
  return enginetest::readBytes(path) == kSaved;
}

bool isKind(const std::string& path, mode_t kind) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

std::vector<ReachCase> reachCases() {
  return {
      {"no read permission",
       [](const std::string& p) {
         enginetest::writeBytes(p, kSaved);
         ::chmod(p.c_str(), 0);
       },
       sameBytes, "(Permission denied)"},
      {"a FIFO with no writer",
       [](const std::string& p) { ::mkfifo(p.c_str(), 0666); },
       [](const std::string& p) { return isKind(p, S_IFIFO); }, "is not a regular file"},
      {"a link to a device",
       [](const std::string& p) { (void)::symlink("/dev/null", p.c_str()); },
       [](const std::string& p) {
         char to[64] = {};
         return isKind(p, S_IFLNK) && ::readlink(p.c_str(), to, sizeof to - 1) > 0 &&
                std::string(to) == "/dev/null";
       },
       "is not a regular file"},
  };
}

// What the child saw, as key=value lines on a pipe.
std::map<std::string, std::string> runInChild(const std::string& folder) {
  int out[2];
  if (::pipe(out) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    if (::geteuid() == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    }
    std::ostringstream report;
    enginetest::QuietLog log;
    FilePrefStore store(folder);
    auto errors = log.errors();
    report << "errors=" << errors.size() << "\n";
    if (!errors.empty()) report << "error=" << errors[0] << "\n";
    report << "problem=" << store.saveProblem() << "\n";
    store.setInt("cash", 7000);
    report << "cash=" << store.getInt("cash") << "\n";
    report << "saved=" << store.saved() << "\n";
    report << "failed=" << store.failedWrites() << "\n";
    report << "errorsAfterWrite=" << log.errors().size() << "\n";
    const std::string text = report.str();
    (void)!::write(out[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string text;
  char buf[512];
  // A child stuck on a FIFO never closes its end: give up after a few seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  ::fcntl(out[0], F_SETFL, O_NONBLOCK);
  int status = 0;
  bool ended = false;
  while (std::chrono::steady_clock::now() < deadline) {
    ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n > 0) text.append(buf, static_cast<std::size_t>(n));
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      while ((n = ::read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::close(out[0]);
  std::map<std::string, std::string> seen;
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    seen["hung"] = "yes";
    return seen;
  }
  seen["exit"] = std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    auto eq = line.find('=');
    if (eq != std::string::npos) seen[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return seen;
}

TEST(PrefStoreReach, FileOutOfReachIsLeftAloneAndPlayGoesOnInMemory) {
  for (const ReachCase& c : reachCases()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // Writable by the child whoever it runs as: nothing but the store keeps it from
    // replacing the file.
    ::chmod(folder.path().c_str(), 0777);
    const std::string path = folder.file(FilePrefStore::kFileName);
    c.make(path);

    auto seen = runInChild(folder.path());
    ASSERT_FALSE(seen.count("hung")) << "opening the store blocked";
    ASSERT_EQ(seen["exit"], "0");
    EXPECT_EQ(seen["errors"], "1");
    EXPECT_NE(seen["error"].find(path), std::string::npos) << seen["error"];
    EXPECT_NE(seen["error"].find(c.logged), std::string::npos) << seen["error"];
    EXPECT_NE(seen["problem"], "");
    EXPECT_EQ(seen["cash"], "7000") << "play goes on in memory";
    EXPECT_EQ(seen["saved"], "0");
    EXPECT_NE(seen["failed"], "0") << "the player's notice sees the failed write";
    EXPECT_EQ(seen["errorsAfterWrite"], "1") << "said once";

    EXPECT_TRUE(c.intact(path));
    EXPECT_TRUE(enginetest::namesStartingWith(folder.path(), FilePrefStore::kAsidePrefix).empty());
    EXPECT_TRUE(enginetest::namesStartingWith(folder.path(), FilePrefStore::kTempPrefix).empty());
  }
}

TEST(PrefStoreReach, DanglingLinkIsToldOnceThenReplacedByTheSavedFile) {
  enginetest::QuietLog log;
  TempFolder folder;
  const std::string path = folder.file(FilePrefStore::kFileName);
  ASSERT_EQ(::symlink("gone/prefs.txt", path.c_str()), 0);
  {
    FilePrefStore store(folder.path());
    auto errors = log.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path + " is a link to gone/prefs.txt, which does not exist"),
              std::string::npos)
        << errors[0];
    store.setInt("cash", 10);
    EXPECT_TRUE(store.saved());
  }
  log.remark();
  FilePrefStore again(folder.path());
  EXPECT_EQ(again.getInt("cash"), 10);
  EXPECT_TRUE(log.errors().empty());
}

}  // namespace
