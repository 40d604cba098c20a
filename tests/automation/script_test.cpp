// Splitting scenario text into lines and tokens; numbers and comparisons of values.
#include <gtest/gtest.h>

#include "automation/literal.h"
#include "automation/script.h"

namespace automation {
namespace {

// One row of the splitting table. An outer list that is empty means the text keeps no line at all,
// as with comments and blank lines. An empty string inside a line is a real token, which is what a
// pair of quotes with nothing between them gives.
struct SplitCase {
  // The text is handed over as a C string, so a row cannot hold a NUL byte; that input is tested
  // separately with an explicit length.
  const char* text;
  std::vector<std::vector<std::string>> lines;  // tokens of each kept line
};

TEST(ScriptSplit, Tokens) {
  const SplitCase cases[] = {
      {"frames 3", {{"frames", "3"}}},
      {"  frames\t3  \r\n", {{"frames", "3"}}},
      {"# only a comment\n\n   \n", {}},
      {"expect text /A \"two words\"", {{"expect", "text", "/A", "two words"}}},
      {"expect log \"say \\\"hi\\\" \\\\ now\"", {{"expect", "log", "say \"hi\" \\ now"}}},
      {"expect log \"# not a comment\" # a comment", {{"expect", "log", "# not a comment"}}},
      {"a\nb c\n\nd", {{"a"}, {"b", "c"}, {"d"}}},
      {"\xEF\xBB\xBF" "frames 1", {{"frames", "1"}}},
      {"expect log \"\"", {{"expect", "log", ""}}},
  };
  // Failed ASSERTs end the whole test, so rows after a broken one are not run. The size check has
  // to come before the inner loop, which indexes the parsed lines by the expected count.
  for (const auto& c : cases) {
    ScriptParse p = parseScript(c.text, "f.scn");
    ASSERT_TRUE(p.ok()) << c.text << ": " << p.error;
    ASSERT_EQ(p.script.lines.size(), c.lines.size()) << c.text;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      // Only the token texts are compared here. Whether a token was quoted is lost in this copy
      // and is checked in the next test.
      std::vector<std::string> got;
      for (const auto& t : p.script.lines[i].tokens) got.push_back(t.text);
      EXPECT_EQ(got, c.lines[i]) << c.text;
    }
  }
}

TEST(ScriptSplit, LineNumbersAndQuotedFlag) {
  ScriptParse p = parseScript("# head\n\nexpect x \"5\"\nframes 5\n", "f.scn");
  ASSERT_TRUE(p.ok());
  ASSERT_EQ(p.script.lines.size(), 2u);
  EXPECT_EQ(p.script.lines[0].number, 3);
  EXPECT_EQ(p.script.lines[1].number, 4);
  EXPECT_TRUE(p.script.lines[0].tokens[2].quoted) << "a quoted 5 is a text, not a number";
  EXPECT_FALSE(p.script.lines[1].tokens[1].quoted);
}

TEST(ScriptSplit, Errors) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames 1\nexpect log \"open", "f.scn:2: unterminated quote starting at column 12"},
      {"expect log \"bad \\n escape\"", "f.scn:1: unknown escape '\\n'"},
      {"expect log \"ends in backslash\\", "f.scn:1: unterminated quote"},
      {std::string_view("frames\0 1", 9).data(), ""},  // checked below with the real length
  };
  // Stops one short of the end because the last row cannot be tested through a plain pointer: its
  // text would end at the NUL.
  for (std::size_t i = 0; i + 1 < std::size(cases); ++i) {
    ScriptParse p = parseScript(cases[i].first, "f.scn");
    EXPECT_FALSE(p.ok()) << cases[i].first;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the rest of the message may change freely. Columns count from 1: "expect log " takes 11
    // characters, so the open quote is at column 12.
    EXPECT_EQ(p.error.rfind(cases[i].second, 0), 0u) << p.error;
  }
  // The view carries its length past the embedded NUL, which lies in the second line, hence the 2
  // in the expected message.
  ScriptParse nul = parseScript(std::string_view("frames 1\nfra\0mes 1", 19), "f.scn");
  EXPECT_EQ(nul.error.rfind("f.scn:2: a NUL byte", 0), 0u) << nul.error;
}

TEST(ScriptSplit, JoinQuotesWhatNeedsIt) {
  ScriptParse p = parseScript("expect log \"a b\" plain \"\" \"q\\\"\"", "f.scn");
  ASSERT_TRUE(p.ok());
  // Joining must give back text that splits into the same tokens. Blanks, an empty token and an
  // inner quote each force quotes, with the inner quote escaped again, while "plain" stays bare.
  EXPECT_EQ(joinTokens(p.script.lines[0].tokens), "expect log \"a b\" plain \"\" \"q\\\"\"");
}

TEST(Literals, DecimalNumbers) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"3", 3},       {"-2.5", -2.5}, {"0.0005", 0.0005}, {".5", 0.5},  {"5.", 5},
      {"", {}},       {"-", {}},      {"1e3", {}},        {"0x10", {}}, {"+1", {}},
      {"1.2.3", {}},  {"inf", {}},    {"nan", {}},        {"3 ", {}},   {"--1", {}},
  };
  // An empty optional means the text is not a number. The accepted form is narrower than that of
  // strtod, which also reads exponents, hexadecimal, a leading plus, inf and nan. The whole text
  // must match, so "3 " with its trailing blank is refused.
  for (const auto& [text, want] : cases) EXPECT_EQ(parseDecimal(text), want) << "'" << text << "'";
}

TEST(Literals, TokensAsValues) {
  // The second member of the token is its quoted flag. It decides the kind before the text is
  // looked at: 2 is a number when bare and a text when quoted.
  EXPECT_EQ(parseLiteral({"true", false})->kind, Literal::Kind::Bool);
  EXPECT_EQ(parseLiteral({"none", false})->kind, Literal::Kind::None);
  EXPECT_EQ(parseLiteral({"2", true})->kind, Literal::Kind::Text) << "quoted numbers are texts";
  EXPECT_EQ(parseLiteral({"2", false})->kind, Literal::Kind::Number);
  // A bare word that is neither a number nor a keyword gives no value, so texts have to be quoted.
  EXPECT_FALSE(parseLiteral({"word", false}).has_value());
}

TEST(Literals, NumberComparisonsUseTheTolerance) {
  struct Row {
    double actual;
    CompareOp op;
    double expected;
    bool holds;
  };
  // The rows place the tolerance between 0.0004 and 0.0006. Every operator has to agree on it:
  // 1.0004 counts as equal to 1, so Gt and Ne fail while Le holds, and 0.9996 likewise fails Lt
  // but passes Ge.
  const Row rows[] = {
      {1.0004, CompareOp::Eq, 1, true},  {1.0006, CompareOp::Eq, 1, false}, {1.0004, CompareOp::Ne, 1, false},
      {1.0004, CompareOp::Gt, 1, false}, {1.0006, CompareOp::Gt, 1, true},  {0.9996, CompareOp::Lt, 1, false},
      {0.9996, CompareOp::Ge, 1, true},  {1.0004, CompareOp::Le, 1, true},  {0.5, CompareOp::Le, 1, true},
      {2, CompareOp::Ge, 1, true},       {0, CompareOp::Ge, 1, false},
  };
  for (const auto& r : rows)
    EXPECT_EQ(compareNumbers(r.actual, r.op, r.expected), r.holds)
        << r.actual << " " << opText(r.op) << " " << r.expected;
}

TEST(Literals, ValuesOfOtherKinds) {
  // Passed to each comparison by reference; its content is not checked here.
  std::string why;
  Literal text{Literal::Kind::Text, 0, false, "abc"};
  Literal yes{Literal::Kind::Bool, 0, true, {}};
  Literal none;
  Literal three{Literal::Kind::Number, 3, false, {}};
  // The result is an optional bool, so comparing it with true demands both that an answer exists
  // and that it is yes.
  EXPECT_EQ(compareValue(engine::Value{std::string("abc")}, CompareOp::Eq, text, why), true);
  EXPECT_EQ(compareValue(engine::Value{std::string("abd")}, CompareOp::Ne, text, why), true);
  EXPECT_EQ(compareValue(engine::Value{true}, CompareOp::Eq, yes, why), true);
  EXPECT_EQ(compareValue(engine::Value{3}, CompareOp::Eq, three, why), true);
  EXPECT_EQ(compareValue(engine::Value{3.0f}, CompareOp::Eq, three, why), true);
  EXPECT_EQ(compareValue(engine::Value{}, CompareOp::Eq, none, why), true);
  // No answer is different from false: kinds that do not fit each other give an empty optional, so
  // a mistyped expectation can be told apart from one that merely does not hold.
  EXPECT_FALSE(compareValue(engine::Value{true}, CompareOp::Eq, three, why).has_value());
  EXPECT_FALSE(compareValue(engine::Value{3}, CompareOp::Eq, yes, why).has_value());
  // Both sides are texts here, yet Lt still has no answer: the operator has to suit the kind as
  // well.
  EXPECT_FALSE(compareValue(engine::Value{std::string("a")}, CompareOp::Lt, text, why).has_value());
  EXPECT_FALSE(compareValue(engine::Value{3}, CompareOp::Eq, none, why).has_value());
  // Button arguments: an int binding matches the number written in the script.
  EXPECT_TRUE(argumentMatches(engine::Value{5}, Literal{Literal::Kind::Number, 5, false, {}}));
  EXPECT_FALSE(argumentMatches(engine::Value{5}, Literal{Literal::Kind::Number, 6, false, {}}));
}

}  // namespace
}  // namespace automation
