// A game killed at random moments while it completes levels and buys trucks, then started
// again: the store holds all of an outcome's writes or none of them, and is never damaged.
// Each round first puts the store back by single writes in an order that never passes
// through a state a half-saved outcome would leave, so any such state is a fault.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "game-state/truck_catalog.h"
#include "game_process.h"
#include "platform/engine/prefs_file.h"
#include "support/quiet_log.h"
#include "support/temp_folder.h"

namespace {

using apptest::GameProcess;
using engine::FilePrefStore;

struct KillCase {
  const char* name;
  std::string setUp;  // once
  std::string round;  // repeated
  // Empty when the store is a state some moment of the run can leave; else what is wrong.
  std::function<std::string(const FilePrefStore&)> check;
};

// Reward first back to 0: a state with the reward but not all of the rest of the outcome
// is never one the resets pass through.
// No interstitial on the network: the kills aim at the outcome's writes, not at ads.
const std::string kLevelReset =
    "pref int cash 0\npref int levelno 1\npref int unlocklevelno2 0\npref int rateuscounter 0\n"
    "ads ready interstitial false\nads fail interstitial 100000\n";
const std::string kLevelPlay =
    "until active LevelManager.objectivedialoge true timeout 2\n"
    "click GameControl.objectiveok\nclick GameControl.ButtonControl\n"
    "place tag:Player at tag:pumpparking\n"
    "until active GameCompleteScript.LevelCompDialog true timeout 6\n"
    "expect pref cash 2000\n";

const std::string kBuyNext =
    "click vehicleSelection.NextVehicle\nclick vehicleSelection.BuyBtn\nclick vehicleSelection.Congrats_Ok\n";

int priceOf(int truck) {
  static const gamestate::TruckCatalog catalog = gamestate::loadTruckCatalog(HW_ASSETS_DIR "/trucks.json");
  return catalog.trucks.at(static_cast<std::size_t>(truck)).price;
}

std::vector<KillCase> killCases() {
  return {
      {"level completion",
       // The first completion is played from the scene's start, the others from the
       // completion dialog's next button (it reloads the level with the time running).
       kLevelReset + "scene Level\n" + kLevelPlay,
       kLevelReset + "click GameControl.NextLevelButtonClicked\n" + kLevelPlay,
       [](const FilePrefStore& s) -> std::string {
         const int cash = s.getInt("cash");
         if (cash != 0 && cash != 2000) return "cash " + std::to_string(cash);
         if (cash == 2000 && (s.getInt("levelno") != 2 || s.getInt("unlocklevelno2") != 1 ||
                              s.getInt("rateuscounter") != 1))
           return "the reward without the next level, its unlock or the counter (levelno " +
                  std::to_string(s.getInt("levelno")) + ", unlocklevelno2 " +
                  std::to_string(s.getInt("unlocklevelno2")) + ", rateuscounter " +
                  std::to_string(s.getInt("rateuscounter")) + ")";
         return {};
       }},
      {"truck purchase",
       "",
       // Cash back first: while the locks go back, the cash is the full amount.
       "pref int cash 100000\npref int vehicle1lock 0\npref int vehicle2lock 0\npref int vehicle3lock 0\n"
       "scene VehicleSelection\n" + kBuyNext + kBuyNext + kBuyNext + "expect pref vehicle3lock 1\n",
       [](const FilePrefStore& s) -> std::string {
         if (!s.hasKey("cash")) return {};
         int owned = 0;
         for (int n = 1; n <= 3; ++n)
           if (s.getInt("vehicle" + std::to_string(n) + "lock") == 1) owned += priceOf(n);
         const int cash = s.getInt("cash");
         if (cash != 100000 && cash != 100000 - owned)
           return "cash " + std::to_string(cash) + " with trucks worth " + std::to_string(owned) + " owned";
         return {};
       }},
  };
}

constexpr int kRounds = 10;  // rounds of outcomes per run
constexpr int kKills = 30;   // runs killed per case

TEST(KilledGame, KeepsAllOfAnOutcomeOrNone) {
  std::mt19937 random(20261224);
  for (const KillCase& c : killCases()) {
    SCOPED_TRACE(c.name);
    enginetest::TempFolder top;
    const std::string script = top.file("outcomes.scn");
    {
      std::ofstream out(script);
      out << c.setUp;
      for (int i = 0; i < kRounds; ++i) out << c.round;
    }
    const std::string data = top.path() + "/data";
    const std::vector<std::string> args = {"--headless", "--scenario", script, "--data-dir", data};

    // Uninterrupted first: the script works, and its length bounds the kill times.
    const auto begun = std::chrono::steady_clock::now();
    auto whole = GameProcess(args).wait();
    ASSERT_EQ(whole.status, 0) << whole.errors;
    const auto length = std::chrono::steady_clock::now() - begun;

    for (int k = 0; k < kKills; ++k) {
      std::filesystem::remove_all(data);
      std::uniform_int_distribution<long long> at(0, std::chrono::duration_cast<std::chrono::microseconds>(length).count());
      const long long delay = at(random);
      {
        GameProcess game(args);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        game.kill();
        game.wait();
      }
      enginetest::QuietLog log;
      FilePrefStore again(data);
      EXPECT_TRUE(log.errors().empty()) << "killed after " << delay << " us: " << log.errors().front();
      const std::string wrong = c.check(again);
      EXPECT_EQ(wrong, "") << "killed after " << delay << " us";
    }
  }
}

}  // namespace
