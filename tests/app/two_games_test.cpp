// Two games on one data folder: the second says so in one line and stops, the first keeps
// its folder; scenario runs with their own temporary folders go on beside it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game_process.h"
#include "platform/engine/data_lock.h"
#include "support/temp_folder.h"

namespace {

using apptest::GameProcess;
using apptest::runGame;

// True once another process holds the folder's lock.
bool heldElsewhere(const std::string& folder) {
  std::string error;
  return !engine::DataFolderLock::acquire(folder, error);
}

TEST(TwoGames, TheSecondOnAFolderInUseStopsWithOneLine) {
  enginetest::TempFolder top;
  const std::string data = top.path() + "/data";
  GameProcess first({"--headless", "--data-dir", data});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!heldElsewhere(data) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(heldElsewhere(data)) << "the first game never took its folder";

  auto second = runGame({"--headless", "--data-dir", data, "--frames", "1"});
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.errors, "haulwise: the data folder " + data + " is in use by another haulwise\n");

  auto scenario = runGame({"--headless", "--scenario", HW_SCENARIOS "/engine_test.scn"});
  EXPECT_EQ(scenario.status, 0) << scenario.errors;

  first.kill();
  first.wait();
  auto after = runGame({"--headless", "--data-dir", data, "--frames", "1"});
  EXPECT_EQ(after.status, 0) << "a killed game leaves no lock behind: " << after.errors;
}

}  // namespace
