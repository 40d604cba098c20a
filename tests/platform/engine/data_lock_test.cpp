// The data folder's lock between two processes: the second is refused with one line while
// the first lives, and gets it once the first is gone.
#include "platform/engine/data_lock.h"

#include <gtest/gtest.h>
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

}  // namespace
