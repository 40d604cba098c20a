// Batches of preference writes: reads see them at once, the file gets them all in one
// durable write at the outermost commit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/engine/prefs.h"
#include "platform/engine/prefs_file.h"
#include "support/quiet_log.h"
#include "support/temp_folder.h"

namespace {

using engine::FilePrefStore;
using engine::PrefBatch;
using enginetest::TempFolder;

// Watches the file from outside: its inode number and raw bytes are taken before a batch and
// compared during and after it. The store's own saved() is checked beside them, and a second store
// opened on the same folder shows what reached the file. The last test runs a batch on the
// in-memory store.
class PrefBatchTest : public enginetest::QuietLogTest {
 protected:
  // Every durable write renames a new file over the old one: a new inode.
  ino_t inode() const {
    struct stat st {};
    return ::stat(store.path().c_str(), &st) == 0 ? st.st_ino : 0;
  }
  std::string onDisk() const { return enginetest::readBytes(store.path()); }

  TempFolder folder;
  // Declared after folder because members are built in that order and this one needs its path; it
  // is also destroyed first.
  FilePrefStore store{folder.path()};
};

TEST_F(PrefBatchTest, WritesAreReadAtOnceAndReachTheFileTogether) {
  store.setInt("cash", 500);
  const std::string before = onDisk();
  const ino_t first = inode();
  {
    PrefBatch outer(store);
    store.setInt("cash", store.getInt("cash") + 2000);
    EXPECT_EQ(store.getInt("cash"), 2500) << "reads see the pending write";
    {
      PrefBatch inner(store);
      store.setInt("levelno", 4);
      store.setFloat("tiltsens", 1.5f);
    }
    EXPECT_EQ(inode(), first) << "an inner commit writes nothing";
    store.setInt("unlocklevelno4", 1);
    EXPECT_EQ(onDisk(), before);
    EXPECT_FALSE(store.saved());
  }
  // One replacement is enough to change the number: the old file still holds its inode while the
  // new one is created.
  EXPECT_NE(inode(), first);
  EXPECT_TRUE(store.saved());
  FilePrefStore reopened(folder.path());
  EXPECT_EQ(reopened.getInt("cash"), 2500);
  EXPECT_EQ(reopened.getInt("levelno"), 4);
  EXPECT_EQ(reopened.getFloat("tiltsens"), 1.5f);
  EXPECT_EQ(reopened.getInt("unlocklevelno4"), 1);
  EXPECT_TRUE(errorsSinceMark().empty());
}

TEST_F(PrefBatchTest, ABatchWithNothingNewWritesNothing) {
  store.setInt("cash", 500);
  const ino_t first = inode();
  {
    PrefBatch batch(store);
    // Equals the value already on disk, so the commit has nothing to save.
    store.setInt("cash", 500);
  }
  { PrefBatch empty(store); }
  EXPECT_EQ(inode(), first);
  EXPECT_TRUE(store.saved());
}

TEST(MemoryPrefBatch, ReadsInsideSeeTheWrites) {
  engine::MemoryPrefStore store;
  PrefBatch batch(store);
  store.setInt("cash", 7);
  EXPECT_TRUE(store.inBatch());
  EXPECT_EQ(store.getInt("cash"), 7);
}

}  // namespace
