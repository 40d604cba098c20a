// The analytics SDK: the data file's lines and parameter order, the collection switch,
// reset, name rules, and the dependency check that runs off the main thread and is
// continued on it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/engine/log.h"
#include "platform/packages/analytics-sdk/analytics_sdk.h"
#include "support/temp_folder.h"
#include "support/wait_for.h"

namespace {

using analytics::DependencyStatus;
using analytics::Parameter;

// Tests the path of an event from logEvent through name checks into a bounded memory record and,
// while collection is on, a file with one JSON line per event. A second group tests the dependency
// check, which runs on another thread and hands its answer to a callback when the main thread
// pumps. Every fixture has its own temporary folder, so several SDK objects in one test can share
// a file without touching other tests.
class AnalyticsTest : public ::testing::Test {
 public:
  AnalyticsTest() { engine::Log::setEcho(false); }
  analytics::Settings settings() {
    analytics::Settings s;
    s.folder = dir.path();
    return s;
  }
  // Pumps until every check has been continued (bounded, so a lost result fails).
  static void settle(analytics::Sdk& sdk) {
    // A finished check is continued by pump, so waiting without pumping would never bring the
    // count to zero.
    enginetest::waitFor([&] { return sdk.pendingChecks() == 0; }, [&] { sdk.pump(); },
                        std::chrono::milliseconds(1));
  }
  // Reads the raw text, without the parser under test. A file that does not exist gives an empty
  // list.
  std::vector<std::string> fileLines(const analytics::Sdk& sdk) {
    std::vector<std::string> lines;
    std::ifstream in(sdk.dataFile());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  enginetest::TempFolder dir;
};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesWithTheirParametersInOrder) {
  analytics::Sdk sdk(settings());
  // The same parameter name appears twice on purpose: parameters are written as a list of pairs,
  // since keys of a JSON object could not keep both.
  sdk.logEvent(analytics::event::kLevelStart, {{analytics::param::kLevelName, "haulwise"},
                                               {analytics::param::kLevelName, "day_mode"},
                                               {analytics::param::kLevel, 3}});
  // Widening 0.4f to double gives 0.4000000059604645, and the file must hold those digits for the
  // value to read back equal.
  sdk.logEvent("progress", {{"percent", static_cast<double>(0.4f)}});
  sdk.logEvent(analytics::event::kAppOpen);

  const auto lines = fileLines(sdk);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find(R"("event":"level_start","params":[["level_name","haulwise"],["level_name","day_mode"],["level",3]])"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(R"([["percent",0.4000000059604645]])"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(R"("params":[])"), std::string::npos) << lines[2];

  const auto back = analytics::readDataFile(sdk.dataFile());
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].sequence, 1u);
  EXPECT_EQ(back[0].parameters, (std::vector<Parameter>{{"level_name", "haulwise"},
                                                        {"level_name", "day_mode"},
                                                        {"level", 3}}));
  EXPECT_EQ(back[1].parameters, (std::vector<Parameter>{{"percent", static_cast<double>(0.4f)}}));
}

// Each SDK object is destroyed before the next is built, so the second event meets an existing
// file and has to be added behind the first.
TEST_F(AnalyticsTest, LinesAreAppendedAcrossRuns) {
  { analytics::Sdk(settings()).logEvent("first"); }
  { analytics::Sdk(settings()).logEvent("second"); }
  const auto back = analytics::readDataFile(analytics::Sdk(settings()).dataFile());
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].name, "first");
  EXPECT_EQ(back[1].name, "second");
}

TEST_F(AnalyticsTest, TheMemoryRecordKeepsEverythingSentAndMarksWork) {
  analytics::Sdk sdk(settings());
  sdk.setCollectionEnabled(false);
  sdk.logEvent(analytics::event::kAdImpression, {{analytics::param::kAdFormat, "Banner"}});
  EXPECT_TRUE(fileLines(sdk).empty());  // not collected
  // The mark is the running total, here 1 because the uncollected event counts too. sentSince then
  // returns just the events after it.
  const auto mark = sdk.sentTotal();
  sdk.setCollectionEnabled(true);
  sdk.logEvent(analytics::event::kAdImpression, {{analytics::param::kAdFormat, "MRect"}});
  const auto all = sdk.sent();
  ASSERT_EQ(all.size(), 2u);
  // The flag is stored with the event when it is sent; switching collection on later does not
  // change it.
  EXPECT_FALSE(all[0].collected);
  EXPECT_TRUE(all[1].collected);
  const auto since = sdk.sentSince(mark);
  ASSERT_EQ(since.size(), 1u);
  EXPECT_EQ(analytics::valueText(since[0].parameters[0].value), "MRect");
  EXPECT_EQ(fileLines(sdk).size(), 1u);
}

TEST_F(AnalyticsTest, MemoryRecordIsBounded) {
  auto s = settings();
  s.memoryLimit = 3;
  analytics::Sdk sdk(s);
  for (int i = 0; i < 5; ++i) sdk.logEvent("e", {{"i", i}});
  const auto all = sdk.sent();
  ASSERT_EQ(all.size(), 3u);
  // Five events with room for three leave numbers 3, 4 and 5. The total still counts the two that
  // were dropped.
  EXPECT_EQ(all.front().sequence, 3u);
  EXPECT_EQ(sdk.sentTotal(), 5u);
}

TEST_F(AnalyticsTest, EventsFromSeveralThreadsNeverInterleaveInALine) {
  analytics::Sdk sdk(settings());
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t) {
    senders.emplace_back([&sdk, t] {
      // Each thread sends its own letter 90 times over, so lines are long and mixed writes would
      // be likely to show.
      for (int i = 0; i < 100; ++i) sdk.logEvent("e", {{"thread", t}, {"text", std::string(90, 'a' + t)}});
    });
  }
  for (auto& th : senders) th.join();
  const auto back = analytics::readDataFile(sdk.dataFile());
  ASSERT_EQ(back.size(), 400u);  // a torn line would be skipped and missing here
  // Sequence numbers run from 1 to 400, so 401 entries let a number serve as the index, with entry
  // 0 unused.
  std::vector<bool> seen(401, false);
  for (const auto& e : back) {
    // Checked with ASSERT because the number is used as an index straight afterwards.
    ASSERT_LE(e.sequence, 400u);
    EXPECT_FALSE(seen[e.sequence]);
    seen[e.sequence] = true;
  }
}

// The file never grows past its limit: it rotates to one older file, whole lines in each,
// and the older file of the rotation before is replaced, not kept.
TEST_F(AnalyticsTest, FileRotatesToOneOlderFileAtItsLimit) {
  analytics::Settings s = settings();
  s.rotateAtBytes = 2000;
  analytics::Sdk sdk(s);
  std::filesystem::path older = sdk.dataFile();
  older += ".1";
  // Even at 45 bytes a line, a hundred events come to 4500 bytes, more than two files of 2000 can
  // hold. At least two rotations therefore happen, and the second has an older file to replace.
  for (int i = 0; i < 100; ++i) sdk.logEvent("event", {{"index", i}});
  EXPECT_LE(std::filesystem::file_size(sdk.dataFile()), s.rotateAtBytes);
  ASSERT_TRUE(std::filesystem::exists(older));
  EXPECT_LE(std::filesystem::file_size(older), s.rotateAtBytes);
  EXPECT_FALSE(std::filesystem::exists(sdk.dataFile().string() + ".2")) << "one older file only";
  const auto current = analytics::readDataFile(sdk.dataFile());
  const auto previous = analytics::readDataFile(older);
  ASSERT_FALSE(current.empty());
  ASSERT_FALSE(previous.empty());
  EXPECT_EQ(current.back().sequence, 100u) << "the newest event is in the current file";
  // Consecutive numbers across the two files show that the event which triggered the rotation was
  // neither lost nor written twice.
  EXPECT_EQ(previous.back().sequence + 1, current.front().sequence) << "no line lost between them";
  EXPECT_LT(previous.size() + current.size(), 100u) << "older rotations are gone";
  sdk.resetAnalyticsData();
  EXPECT_FALSE(std::filesystem::exists(sdk.dataFile()));
  EXPECT_FALSE(std::filesystem::exists(older)) << "reset deletes everything collected";
}

TEST_F(AnalyticsTest, ResetDeletesTheDataFile) {
  analytics::Sdk sdk(settings());
  sdk.logEvent("one");
  ASSERT_TRUE(std::filesystem::exists(sdk.dataFile()));
  sdk.resetAnalyticsData();
  EXPECT_FALSE(std::filesystem::exists(sdk.dataFile()));
  // A second reset meets no file and must do nothing; the next event then creates the file anew.
  sdk.resetAnalyticsData();  // nothing to delete: fine
  sdk.logEvent("two");
  const auto back = analytics::readDataFile(sdk.dataFile());
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].name, "two");
}

// A name may have up to 40 characters, and neither a leading digit nor a blank, hyphen or quote is
// accepted. One bad parameter name drops the whole event, not just that parameter.
TEST_F(AnalyticsTest, BadNamesAreDroppedAndLongTextsCut) {
  struct Case {
    const char* name;
    std::string event;
    std::string param;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"standard", "level_up", "level", true},
      {"starts with a digit", "1event", "level", false},
      {"blank inside", "level up", "level", false},
      {"empty", "", "level", false},
      {"41 characters", std::string(41, 'a'), "level", false},
      {"40 characters", std::string(40, 'a'), "level", true},
      {"bad parameter name", "level_up", "le-vel", false},
      {"quote in name", "a\"b", "level", false},
  };
  analytics::Sdk sdk(settings());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = sdk.sentTotal();
    sdk.logEvent(c.event, {{c.param, 1}});
    // A dropped event does not even raise the total, so the difference is 0 or 1 for each row.
    EXPECT_EQ(sdk.sentTotal() - before, c.kept ? 1u : 0u);
  }
  // The limit for a text is 100 bytes. The second value has 99 letters and a two-byte character,
  // 101 in all; cutting at 100 would split that character, so it is left out whole.
  sdk.logEvent("long", {{"text", std::string(150, 'x')}, {"utf8", std::string(99, 'x') + "\xC3\xA9"}});
  const auto last = sdk.sent().back();
  EXPECT_EQ(std::get<std::string>(last.parameters[0].value).size(), 100u);
  EXPECT_EQ(std::get<std::string>(last.parameters[1].value), std::string(99, 'x'));  // not half a character
}

TEST_F(AnalyticsTest, ADamagedLineIsSkippedWhenReadBack) {
  analytics::Sdk sdk(settings());
  sdk.logEvent("good");
  {
    std::ofstream out(sdk.dataFile(), std::ios::app);
    // The first bad line is JSON broken off midway, as after an interrupted write. The second is
    // valid JSON but not an object. Neither may hide the good line that follows.
    out << R"({"seq":2,"event":"half","par)" << '\n';
    out << "[1,2,3]\n";
  }
  sdk.logEvent("after");
  const auto back = analytics::readDataFile(sdk.dataFile());
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].name, "good");
  EXPECT_EQ(back[1].name, "after");
}

TEST_F(AnalyticsTest, DependencyCheckRunsOffTheMainThreadAndContinuesOnIt) {
  const auto mainThread = std::this_thread::get_id();
  std::thread::id checkedOn;
  auto s = settings();
  s.check = [&] {
    checkedOn = std::this_thread::get_id();
    return DependencyStatus::Available;
  };
  analytics::Sdk sdk(s);
  // The thread that pumps first becomes the main thread, so this must come before the pumps from
  // other threads below.
  sdk.pump();  // this thread is the main thread
  std::vector<DependencyStatus> answers;
  std::thread::id continuedOn;
  sdk.checkAndFixDependencies([&](DependencyStatus st) {
    answers.push_back(st);
    continuedOn = std::this_thread::get_id();
  });
  EXPECT_TRUE(answers.empty());  // never inside the call
  EXPECT_EQ(sdk.pendingChecks(), 1u);
  // Another thread's pump must not run it.
  for (int i = 0; i < 50; ++i) {
    // Fifty rounds with a pause give the check time to finish, so a pump from the wrong thread
    // would have an answer to deliver.
    std::thread([&] { sdk.pump(); }).join();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(answers.empty());
  settle(sdk);
  ASSERT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::Available});
  // Read only after settle, when the check is over and no longer writes the variable.
  EXPECT_NE(checkedOn, mainThread);
  EXPECT_EQ(continuedOn, mainThread);
}

TEST_F(AnalyticsTest, ScriptedRunsGetTheAnswerOnTheNextFrameHoweverSlowTheCheck) {
  auto s = settings();
  s.answerOnNextFrame = true;
  std::thread::id checkedOn;
  s.check = [&] {
    checkedOn = std::this_thread::get_id();
    // Slow enough that the check is normally still running when the second pump comes. That pump
    // has to wait for the result, which keeps the answer on the same frame in each run.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return DependencyStatus::Available;
  };
  analytics::Sdk sdk(s);
  sdk.pump();
  std::vector<DependencyStatus> answers;
  sdk.checkAndFixDependencies([&](DependencyStatus st) { answers.push_back(st); });
  EXPECT_TRUE(answers.empty());
  sdk.pump();
  EXPECT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::Available});
  EXPECT_NE(checkedOn, std::this_thread::get_id()) << "still checked off the main thread";
  EXPECT_EQ(sdk.pendingChecks(), 0u);
}

TEST_F(AnalyticsTest, DependencyCheckAnswers) {
  struct Case {
    const char* name;
    std::function<analytics::Settings(AnalyticsTest&)> make;
    DependencyStatus expected;
  };
  const std::vector<Case> cases = {
      {"writable folder", [](AnalyticsTest& t) { return t.settings(); }, DependencyStatus::Available},
      {"forced", [](AnalyticsTest& t) {
         auto s = t.settings();
         // The forced status wins although the folder itself is writable.
         s.forcedStatus = DependencyStatus::UnavailableOther;
         return s;
       }, DependencyStatus::UnavailableOther},
      {"folder under a file", [](AnalyticsTest& t) {
         enginetest::writeBytes(t.dir.file("plain"), "x");
         auto s = t.settings();
         // A regular file stands where a parent folder is needed, so the folder cannot be created.
         s.folder = t.dir.file("plain") + "/state";
         return s;
       }, DependencyStatus::UnavailableOther},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    analytics::Sdk sdk(c.make(*this));
    // Starts without a value, so a callback that never runs is not mistaken for an answer.
    std::optional<DependencyStatus> answer;
    sdk.checkAndFixDependencies([&](DependencyStatus st) { answer = st; });
    settle(sdk);
    EXPECT_EQ(answer, c.expected);
  }
  EXPECT_EQ(analytics::toString(DependencyStatus::UnavailableOther), "UnavailableOther");
}

TEST_F(AnalyticsTest, ValuesReadAsAScenarioWritesThem) {
  EXPECT_EQ(analytics::valueText(std::int64_t{3}), "3");
  EXPECT_EQ(analytics::valueText(static_cast<double>(0.4f)), "0.4000000059604645");
  // A double with a whole value is printed without a decimal point, so it reads like an integer.
  EXPECT_EQ(analytics::valueText(2.0), "2");
  EXPECT_EQ(analytics::valueText(std::string("day_mode")), "day_mode");
}

TEST_F(AnalyticsTest, RunFolders) {
  const auto withDir = analytics::Settings::forRun(dir.path(), true);
  EXPECT_EQ(withDir.folder, dir.path());
  // A folder chosen by the caller is kept when the run ends.
  EXPECT_FALSE(withDir.removeFolderOnExit);
  std::filesystem::path temp;
  {
    analytics::Sdk sdk(analytics::Settings::forRun("", true));
    sdk.logEvent("x");
    // Saved before the block ends, because the SDK's destruction removes the folder and the check
    // afterwards still needs its path.
    temp = sdk.dataFile().parent_path();
    EXPECT_TRUE(std::filesystem::exists(sdk.dataFile()));
  }
  EXPECT_FALSE(std::filesystem::exists(temp));  // a headless run leaves nothing behind
}

}  // namespace
