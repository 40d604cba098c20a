// The data folder's lock between two processes: the second is refused with one line while
// the first lives, and gets it once the first is gone.
#include "platform/engine/data_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/quiet_log.h"
#include "support/temp_folder.h"

namespace {

using engine::DataFolderLock;

TEST(DataFolderLock, ASecondProcessIsRefusedWhileTheFirstHoldsIt) {
  enginetest::QuietLog log;
  enginetest::TempFolder top;
  const std::string folder = top.path() + "/made/on/the/way";
  int held[2], release[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(release), 0);
  pid_t first = ::fork();
  if (first == 0) {
    std::string error;
    auto lock = DataFolderLock::acquire(folder, error);
    char c = lock ? 'y' : 'n';
    (void)!::write(held[1], &c, 1);
    (void)!::read(release[0], &c, 1);
    ::_exit(0);
  }
  char got = 0;
  ASSERT_EQ(::read(held[0], &got, 1), 1);
  ASSERT_EQ(got, 'y');

  std::string error;
  EXPECT_FALSE(DataFolderLock::acquire(folder, error));
  EXPECT_EQ(error, "haulwise: the data folder " + folder + " is in use by another haulwise");

  (void)!::write(release[1], "x", 1);
  int status = 0;
  ::waitpid(first, &status, 0);
  error.clear();
  EXPECT_TRUE(DataFolderLock::acquire(folder, error));
  EXPECT_EQ(error, "");
  EXPECT_TRUE(log.errors().empty());
}

// A folder that refuses a new lock file is reported with that refusal, not with the
// "no such file" of the read-only retry that follows it.
TEST(DataFolderLock, AFolderThatRefusesTheLockFileNamesTheRefusal) {
  enginetest::QuietLog log;
  enginetest::TempFolder top;
  std::string folder = top.path() + "/locked";
  ASSERT_EQ(::mkdir(folder.c_str(), 0555), 0);
  // Root writes through permission bits; sysfs refuses a new file to anyone.
  if (::access(folder.c_str(), W_OK) == 0) folder = "/sys";
  std::string error;
  auto lock = DataFolderLock::acquire(folder, error);
  EXPECT_TRUE(lock);  // the game plays on without the lock
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0].find("No such file"), std::string::npos) << log.errors()[0];
  EXPECT_NE(log.errors()[0].find("Permission denied"), std::string::npos) << log.errors()[0];
}

}  // namespace
