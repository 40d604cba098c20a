// Scripts played on the bench scene: references, commands and expectations, the exit status
// and the exact FILE:LINE messages.
#include <gtest/gtest.h>

#include <algorithm>

#include "automation/command_table.h"
#include "automation/runner.h"
#include "automation/runner_fixture.h"
#include "platform/engine/log.h"

namespace automationtest {
namespace {

// Feeds short scripts to the fixture's run() and compares the returned status and text. Three
// tables share one parameterized test body: scripts that pass (0), scripts whose expectation or
// click fails during play (1), and scripts with a line that cannot be read or resolved (2). The
// single tests after them cover what a table row cannot show, such as engine state after the run,
// when the start scene is built and how the output ends. The last two tests use the command table
// directly, without a script.
struct Case {
  const char* name;
  const char* script;
  int status;
  const char* message;  // found in err (failures) or out (passed)
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Joining the fixture with the parameter interface gives each table row its own fixture object, so
// no row sees prefs or scenes left in the fixture by another.
class RunnerCases : public RunnerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(RunnerCases, EndsAsExpected) {
  const Case& c = GetParam();
  RunResult r = run(c.script);
  EXPECT_EQ(r.status, c.status) << "out: " << r.out << "\nerr: " << r.err;
  // The status the row wants, not the one returned, picks the stream. The message only has to
  // occur somewhere in that text, so a row may give a fragment; a row that must pin the end of a
  // line includes the \n.
  const std::string& text = c.status == 0 ? r.out : r.err;
  EXPECT_NE(text.find(c.message), std::string::npos) << "wanted: " << c.message << "\ngot: " << text;
}

// The number after "passed:" counts expect and until lines; commands such as click, pref, scene
// and frames add nothing, so "until ..." plus one expect gives 2. TestDial.frames already reads 1
// when the first line plays, which is why "frames 10" leads to 11. Numbers compare with a small
// tolerance, in orderings too: 0.25 equals 0.2504, and a level of 3 satisfies >= 3.0002.
const Case kPassing[] = {
    {"PathByNames", "expect active /World/Box true", 0, "scenario passed: 1 expectations"},
    {"PathTriesEachSameNamedObject", "expect active /World/Box/Inner true", 0, "passed: 1"},
    {"PathIndexStep", "expect active /World/2 false\nexpect /World/1/0 \"Inner\"", 0, "passed: 2"},
    {"IntFloatBoolText",
     "expect TestDial.level 3\nexpect TestDial.ratio 0.2504\nexpect TestDial.on true\nexpect TestDial.title \"dial\"", 0,
     "passed: 4"},
    {"PrivateAndStaticFields", "expect TestDial.secret 42\nexpect TestDial.shared 7", 0, "passed: 2"},
    {"ObjectFieldByNameAndNone", "expect TestDial.target \"Box\"\nexpect TestDial.target != none", 0, "passed: 2"},
    {"ComponentFieldReachesItsWidget", "expect text TestDial.readout \"hello\"", 0, "passed: 1"},
    {"ListElements", "expect TestDial.values/1 2.5\nexpect TestDial.things/1/Inner \"Inner\"", 0, "passed: 2"},
    {"FieldObjectChildSteps", "expect active TestDial.things/1/0 true", 0, "passed: 1"},
    {"MemberInTheActiveSceneFirstThenSurvivors",
     "expect TestDial.title \"dial\"\nscene Other\nexpect TestDial.title \"keeper\"\nexpect active /Keeper true", 0,
     "passed: 3"},
    {"TagFirstActive", "expect active tag:crate true\nexpect active tag:secret false", 0, "passed: 2"},
    {"Operators",
     "expect TestDial.level > 2\nexpect TestDial.level <= 3\nexpect TestDial.level != 4\nexpect TestDial.level >= "
     "3.0002\nexpect TestDial.level < 3.1",
     0, "passed: 5"},
    {"Widgets", "expect fill /UI/Bar 0.25\nexpect value /UI/Slider 4\nexpect scale /UI/Go 1", 0, "passed: 3"},
    {"Prefs",
     "pref int a 5\nexpect pref a 5\npref float b 1.5\nexpect pref b > 1\nexpect pref c absent\npref clear\nexpect "
     "pref a absent",
     0, "passed: 4"},
    {"ScenesByNumberAndName", "expect scene Bench\nscene Other\nexpect scene 4\nscene 3\nexpect scene 3", 0,
     "passed: 3"},
    {"TimeScale", "expect timescale 1", 0, "passed: 1"},
    {"ClickByPath", "click /UI/Go\nexpect TestDial.level 4\nexpect log \"bumped to 4\"", 0, "passed: 2"},
    {"ClickByBindingSkipsHiddenButtons", "click TestDial.Set(2)\nexpect TestDial.level 2", 0, "passed: 1"},
    {"ClickByOperation", "click TestDial.Bump\nexpect TestDial.level 4", 0, "passed: 1"},
    {"ClickByBindingTakesTheButtonAFingerReaches", "click TestDial.Set(5)\nexpect TestDial.level 5", 0, "passed: 1"},
    {"PressGivesTheButtonObject", "press /UI/Shrink\nexpect scale /UI/Shrink 0.8", 0, "passed: 1"},
    {"MarkOpensANewWindow", "click /UI/Go\nmark\nexpect no-log \"bumped to 4\"\nclick /UI/Go\nexpect log \"bumped to 5\"",
     0, "passed: 2"},
    {"LogCount", "click /UI/Twice\nexpect log \"twice\" count 2", 0, "passed: 1"},
    {"UntilAdvancesFrames", "until TestDial.frames >= 30 timeout 1\nexpect TestDial.frames 30", 0, "passed: 2"},
    {"UntilHoldingAtOnceRunsNoFrame", "until TestDial.frames 1 timeout 0\nexpect TestDial.frames 1", 0, "passed: 2"},
    {"UntilWaitsForAnObjectToAppear", "until active tag:crate true timeout 0.1", 0, "passed: 1"},
    {"Frames", "frames 10\nexpect TestDial.frames 11", 0, "passed: 1"},
    {"SecondsRoundUp", "seconds 0.01\nexpect TestDial.frames 2", 0, "passed: 1"},
    {"CommentsAndQuotes", "# a comment\n\nexpect TestDial.title \"dial\" # trailing\n", 0, "passed: 1"},
    {"DumpPrintsTheSubtree", "dump /World", 0, "- \"Box\" tag=\"crate\" active"},
    {"DumpShowsInactiveObjects", "dump /World", 0, "- \"Hidden\" tag=\"secret\" inactive\n"},
    {"DumpListsBindings", "dump /UI/SetTwo", 0, "click=TestDial.Set(2)"},
};
// The lambda makes the row's name the test's suffix, as in
// Passing/RunnerCases.EndsAsExpected/PathByNames. GoogleTest therefore needs names that are unique
// within a table and made of letters and digits. ValuesIn takes the whole array, so a new row
// needs no other edit.
INSTANTIATE_TEST_SUITE_P(Passing, RunnerCases, ::testing::ValuesIn(kPassing),
                         [](const auto& info) { return std::string(info.param.name); });

// These scripts are well formed but the game does not do what they ask. A reference that matches
// nothing belongs here only under until, which may wait for the object to appear; a plain expect
// on such a path ends with 2. Likewise a hidden or covered button gives 1, while an object that
// has no button at all gives 2. FloatOutsideTolerance is the partner of the passing 0.2504 row:
// 0.2506 is already too far from 0.25.
const Case kFailing[] = {
    {"FieldValue", "expect TestDial.level 4", 1, "test.scn:1: expected TestDial.level = 4 but it is 3\n"},
    {"FloatOutsideTolerance", "expect TestDial.ratio 0.2506", 1, "expected TestDial.ratio = 0.2506 but it is 0.25"},
    {"LineNumberCountsCommentsAndBlanks", "# c\n\nexpect TestDial.level 4", 1, "test.scn:3: expected"},
    {"Text", "expect text /UI/Label \"bye\"", 1, "expected text of /UI/Label \"bye\" but it shows \"hello\""},
    {"Inactive", "expect active /World/2 true", 1, "expected /World/2 active true but it is inactive"},
    {"InactiveParent", "scene Other\nexpect active /Marker false", 1, "but it is active"},
    {"Fill", "expect fill /UI/Bar 0.5", 1, "expected fill of /UI/Bar = 0.5 but it is 0.25"},
    {"Scale", "expect scale /UI/Go 0.8", 1, "but it is (1, 1, 1)"},
    {"HiddenButton", "click TestDial.Set(9)", 1, "test.scn:1: no active button bound to TestDial.Set(9)\n"},
    {"CoveredButton", "click TestDial.Set(6)", 1, "test.scn:1: TestDial.Set(6) is covered by Sheet\n"},
    {"CoveredButtonByPath", "press /UI/Buried\nexpect TestDial.level 3", 1, "test.scn:1: /UI/Buried is covered by Sheet\n"},
    {"UntilTimesOut", "until TestDial.level 9 timeout 0.1", 1,
     "test.scn:1: expected TestDial.level = 9 within 0.1 s but it is 3"},
    {"UntilReferenceNeverAppears", "until active /Nope true timeout 0.05", 1, "within 0.05 s but /Nope matches nothing"},
    {"LogMissing", "expect log \"never\"", 1, "but it was not logged since the mark"},
    {"LogCountWrong", "click /UI/Twice\nexpect log \"twice\" count 1", 1, "but it was logged 2 times since the mark"},
    {"NoLog", "click /UI/Go\nexpect no-log \"bumped to 4\"", 1, "but it was logged 1 time since the mark"},
    {"PrefAbsent", "expect pref zz 1", 1, "expected pref \"zz\" = 1 but it is absent"},
    {"PrefPresent", "pref int zz 1\nexpect pref zz absent", 1, "but it is 1"},
    {"Scene", "expect scene Other", 1, "expected scene Other but the active scene is 3 Bench"},
    {"TimeScale", "expect timescale 0", 1, "expected timescale = 0 but it is 1"},
};
// The separate prefix lets both tables use the same row name, as they do with TimeScale.
INSTANTIATE_TEST_SUITE_P(Failing, RunnerCases, ::testing::ValuesIn(kFailing),
                         [](const auto& info) { return std::string(info.param.name); });

// Status 2 covers both text that cannot be parsed, such as "frames x", and references the scene or
// a class cannot answer, such as /Nope/X or TestDial.nope. In QuotedCommand the quotes alone turn
// the known command frames into an unknown one.
const Case kScriptErrors[] = {
    {"UnknownCommand", "frames 1\njump 3", 2, "test.scn:2: unknown command 'jump'"},
    {"BadNumber", "frames x", 2, "test.scn:1: bad frame count 'x'"},
    {"NegativeSeconds", "seconds -1", 2, "seconds cannot be negative"},
    {"MissingToken", "expect active /World", 2, "missing active state"},
    {"ExtraToken", "frames 3 4", 2, "unexpected '4' at the end of the line (usage: frames N)"},
    {"UnknownClass", "expect Foo.x 1", 2, "no component class named 'Foo'"},
    {"UnknownField", "expect TestDial.nope 1", 2, "TestDial has no field 'nope'"},
    {"OperationAsValue", "expect TestDial.Bump 1", 2, "'TestDial.Bump' is an operation"},
    {"UnknownOperation", "click TestDial.Nope(1)", 2, "TestDial has no operation 'Nope'"},
    {"PathMatchesNothing", "expect /Nope/X 1", 2, "test.scn:1: /Nope/X matches nothing"},
    {"StepMatchesNothing", "expect TestDial.target/4 1", 2, "TestDial.target/4 matches nothing (Box has 0 children)"},
    {"ListIndexOutOfRange", "expect TestDial.values/5 1", 2, "TestDial.values holds 2 elements; no element '5'"},
    {"ListWithoutIndex", "expect TestDial.values 1", 2, "is a list"},
    {"NoActiveTag", "expect active tag:secret true", 2, "no active object has the tag 'secret'"},
    {"BadReference", "expect nodot 1", 2, "bad reference 'nodot'"},
    {"EmptyStep", "expect /World//Box 1", 2, "empty name in reference"},
    {"BadValue", "expect TestDial.level three", 2, "bad value 'three'"},
    {"TypeMismatch", "expect TestDial.on 1", 2, "TestDial.on: cannot compare with 1: it holds true, not a number"},
    {"OrderingTexts", "expect TestDial.title > \"a\"", 2, "> compares numbers only"},
    {"UntilWithoutTimeout", "until TestDial.level 3", 2, "until needs 'timeout S'"},
    {"SceneNotInList", "scene 9", 2, "scene '9' is not in the build list (it has 3 Bench, 4 Other)"},
    {"ObjectWithoutButton", "click /World/Box", 2, "/World/Box has no button"},
    {"TextNeedsAWidget", "expect text /World/Box \"x\"", 2, "/World/Box has no text"},
    {"PlaceNeedsAt", "place /World/Box /World", 2, "place needs 'at'"},
    {"UnknownKey", "key home", 2, "bad key 'home' (expected back)"},
    {"PrefKind", "pref long a 1", 2, "bad pref kind 'long' (expected int|float|clear)"},
    {"UnterminatedQuote", "expect TestDial.title \"dial", 2, "test.scn:1: unterminated quote"},
    {"QuotedCommand", "\"frames\" 1", 2, "unknown command 'frames'"},
};
INSTANTIATE_TEST_SUITE_P(ScriptErrors, RunnerCases, ::testing::ValuesIn(kScriptErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// The bad line comes last, after three good ones, so this passes only if the whole script is
// checked before its first line is carried out.
TEST_F(RunnerTest, ABadLineAnywhereRunsNothing) {
  RunResult r = run("pref int a 1\nclick /UI/Go\nframes 1\nbogus");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "test.scn:4: unknown command 'bogus'\n");
  // A pref line can run before any scene is loaded, so the missing key shows that not even the
  // set-up lines were carried out.
  EXPECT_FALSE(engine_->prefs().hasKey("a"));
  EXPECT_EQ(engine_->activeScene(), nullptr) << "the start scene is not even loaded";
}

TEST_F(RunnerTest, FailureEndsTheRunAndPrintsTheLastTwentyLogLines) {
  std::string script;
  for (int i = 0; i < 25; ++i) script += "click /UI/Go\n";  // "bumped to 4" .. "bumped to 28"
  script += "expect TestDial.level 0\npref int after 1\n";
  RunResult r = run(script);
  ASSERT_EQ(r.status, 1);
  // The pref line stands after the failed expectation, so its key must never be written.
  EXPECT_FALSE(engine_->prefs().hasKey("after"));
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Cuts err at each newline. Text after the final newline would be dropped, so the last log line
  // counts only if it is ended too.
  for (std::size_t nl; (nl = r.err.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(r.err.substr(start, nl - start));
  // One message and twenty log lines. Of "bumped to 4" to "bumped to 28", the last twenty begin at
  // 28 - 19 = 9.
  ASSERT_EQ(lines.size(), 21u) << r.err;
  EXPECT_EQ(lines[0], "test.scn:26: expected TestDial.level = 0 but it is 28");
  EXPECT_EQ(lines[1], "bumped to 9");
  EXPECT_EQ(lines.back(), "bumped to 28");
}

TEST_F(RunnerTest, SetUpLinesComeBeforeTheStartSceneAndASceneLineReplacesIt) {
  RunResult straightToOther = run("pref int a 2\nscene Other\nexpect scene Other");
  EXPECT_EQ(straightToOther.status, 0) << straightToOther.err;
  // Keeper comes from the start scene and survives a change to Other, as the
  // MemberInTheActiveSceneFirstThenSurvivors row shows. Finding none here therefore means Bench
  // was skipped, not built and then replaced.
  EXPECT_EQ(engine_->find("Keeper"), nullptr) << "the start scene was never built";
}

TEST_F(RunnerTest, TheStartSceneIsBuiltBeforeTheFirstLineThatPlays) {
  // No line names a scene, so Bench can only be the start scene. The pref is written before it is
  // built and must still be there afterwards.
  RunResult r = run("pref int a 1\ntilt 0.5\nexpect scene Bench\nexpect pref a 1");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(RunnerTest, PassedLineIsTheLastLine) {
  RunResult r = run("dump\nexpect TestDial.level 3");
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(r.err.empty()) << r.err;
  const std::string tail = "scenario passed: 1 expectations\n";
  // Guards the subtraction below: with a shorter out the unsigned difference would wrap round and
  // substr would throw instead of giving a readable failure.
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
  EXPECT_NE(r.out.find("scene 3 \"Bench\""), std::string::npos);
  EXPECT_NE(r.out.find("TestDial.shared = 7"), std::string::npos) << "statics are listed";
}

TEST_F(RunnerTest, PlaceCopiesWorldPositionAndRotation) {
  RunResult r = run("scene Other\nplace /Mover at /Marker");
  ASSERT_EQ(r.status, 0) << r.err;
  // The world stays up after run() returns, so the moved object can be inspected directly.
  const engine::Transform& mover = engine_->find("Mover")->transform();
  const engine::Transform& marker = engine_->find("Marker")->transform();
  EXPECT_NEAR(mover.position().x, 1, 1e-5);
  EXPECT_NEAR(mover.position().z, 3, 1e-5);
  EXPECT_NEAR(mover.rotation().y, marker.rotation().y, 1e-5);
  EXPECT_NEAR(mover.rotation().w, marker.rotation().w, 1e-5);
}

TEST_F(RunnerTest, TiltStaysAndBackKeyIsDownInTheNextFrameOnly) {
  RunResult r = run("tilt -0.25\nkey back");
  ASSERT_EQ(r.status, 0) << r.err;
  // The script ends at the key line with no frame after it, so the press is still waiting. The
  // first step shows it and the second clears it, while the tilt outlasts both.
  EXPECT_FALSE(engine_->input().backKeyDown());
  engine_->step(1 / 60.0f);
  EXPECT_TRUE(engine_->input().backKeyDown());
  engine_->step(1 / 60.0f);
  EXPECT_FALSE(engine_->input().backKeyDown());
  EXPECT_FLOAT_EQ(engine_->input().acceleration().x, -0.25f);
}

TEST_F(RunnerTest, SecondsAreWholeFramesOfTheRunsFrameRate) {
  struct Row {
    int fps;
    const char* seconds;
    int frames;
  };
  // A part of a frame counts as a whole one: 0.51 s at 60 fps is 30.6 frames and runs 31. A
  // product that is already whole must not gain a frame, so 0.3 s at 10 fps stays 3.
  const Row rows[] = {{30, "0.1", 3}, {60, "0.5", 30}, {60, "0.51", 31}, {10, "0.3", 3}, {60, "0", 0}};
  for (const Row& row : rows) {
    // Each row needs a new world, or the frame counter would carry on from the row before.
    // GoogleTest also calls SetUp and TearDown around the whole body, so both must bear repeated
    // calls.
    SetUp();
    // The added 1 is the frame already counted when the first line plays, so "seconds 0" expects
    // 1.
    RunResult r = run(std::string("seconds ") + row.seconds + "\nexpect TestDial.frames " + std::to_string(row.frames + 1),
                      row.fps);
    // An ASSERT here would return from the test and skip the TearDown below and the remaining
    // rows.
    EXPECT_EQ(r.status, 0) << row.fps << " fps, " << row.seconds << " s: " << r.err;
    TearDown();
  }
}

}  // namespace
}  // namespace automationtest

namespace automation {
namespace {

// Command sets come from several files; two of them claiming one name would silently
// shadow each other.
TEST(CommandTable, StandardNamesAreUnique) {
  EXPECT_TRUE(standardCommands().duplicates().empty())
      << "registered twice: " << ::testing::PrintToString(standardCommands().duplicates());
}

TEST(CommandTable, LaterRegistrationOfANameIsRecordedAndIgnored) {
  CommandTable t;
  int used = 0;
  auto make = [&used](int tag) {
    // The compile function notes its tag as soon as it is called, so compiling "go" reveals which
    // registration the table kept. The action it returns is never run and can stay empty.
    return CommandEntry{"go", "go", [&used, tag](Args&, const CommandTable&) -> Action {
                         used = tag;
                         return [](Session&) {};
                       }};
  };
  t.addCommand(make(1));
  t.addCommand(make(2));
  std::vector<Token> tokens{{"go", false}};
  Args args(tokens, 1, 1);
  t.command("go")->compile(args, t);
  EXPECT_EQ(used, 1);
  // Two registrations of one name leave a single entry, for the one that was turned away.
  EXPECT_EQ(t.duplicates(), std::vector<std::string>{"go"});
}

}  // namespace
}  // namespace automation
