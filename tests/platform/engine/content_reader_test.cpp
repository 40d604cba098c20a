// The content reader: every problem is one "FILE:LINE:COLUMN: ENTRY: what" line whose line
// and column point at the offending value, parse failures included, and files that are not
// small regular files are refused unread.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "platform/engine/bounded_file.h"
#include "platform/engine/content_reader.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace {

using engine::ContentFile;
using engine::ContentValue;
using engine::Range;

// Every line gets a closing newline, so an empty list gives "" and a single comparison checks the
// text, the number and the order of the lines.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// One row of the table: the text is parsed under the name "f.json", read is run on its root, and
// the whole error list must equal errors, so a surplus line fails the case as surely as a lacking
// one.
struct ReadCase {
  const char* name;
  const char* text;
  // Return values are dropped here; a row checks only what the reads report.
  // GoodValuesAreReadWithoutErrors covers the values.
  std::function<void(ContentValue)> read;  // reads the root as a loader would
  const char* errors;                      // every line, in order
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ContentReaderErrors : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ContentReaderErrors, PointAtTheValueAndNameTheEntry) {
  ContentFile file(GetParam().text, "f.json");
  // Runs even when the text did not parse, so rows with broken JSON that read something also show
  // that such reads add no line of their own.
  GetParam().read(file.root());
  EXPECT_EQ(joined(file.errors()), GetParam().errors);
}

const ReadCase kReadCases[] = {
    {"wrong type", "{\n  \"a\": \"x\"\n}", [](ContentValue r) { r["a"].number(); },
     "f.json:2:8: a: must be a number\n"},
    {"missing member points at its object", "{\"list\": [\n  {\"b\": 1},\n  {\"c\": 2}\n]}",
     [](ContentValue r) {
       for (ContentValue e : r["list"].list()) e["b"].number();
     },
     "f.json:3:3: list[1].b: is missing\n"},
    {"out of range", "{\"s\": {\"speed\": 1.5}}",
     [](ContentValue r) { r["s"]["speed"].number(Range::within(0, 1)); },
     "f.json:1:17: s.speed: must be a number from 0 to 1\n"},
    {"positive", "{\"m\": 0}", [](ContentValue r) { r["m"].number(Range::positive()); },
     "f.json:1:7: m: must be a positive number\n"},
    {"beyond a float", "{\"m\": 1e300}", [](ContentValue r) { r["m"].number(); },
     "f.json:1:7: m: is too large a number\n"},
    {"whole number", "{\"p\": 2.5, \"q\": -1, \"r\": 99999999999999999999}",
     [](ContentValue r) {
       // The three values fail for different reasons but share one message: 2.5 has a fraction, -1
       // is below the range, and r does not fit.
       r["p"].integer(0, 10);
       r["q"].integer(0, 10);
       // Twenty nines are about 1e20, more than a 64-bit integer can hold. The value must be
       // refused as out of range, not wrapped into something that might pass.
       r["r"].integer(0, 10);
     },
     "f.json:1:7: p: must be a whole number from 0 to 10\n"
     "f.json:1:17: q: must be a whole number from 0 to 10\n"
     "f.json:1:26: r: must be a whole number from 0 to 10\n"},
    {"element of a list", "{\"c\": [0.5, 2, 0.5]}", [](ContentValue r) { r["c"].colour(); },
     "f.json:1:13: c[1]: must be a number from 0 to 1\n"},
    {"list of the wrong length", "{\"at\": [1, 2, 3]}", [](ContentValue r) { r["at"].vec2(); },
     "f.json:1:8: at: must be a list of 2 numbers\n"},
    {"text", "{\"n\": \"\", \"k\": 5}",
     [](ContentValue r) {
       // Without a rule an empty text is refused.
       r["n"].text();
       // The number 5 is no text under either rule, but the message follows the rule: AnyText
       // leaves out "that is not empty".
       r["k"].text(engine::TextRule::AnyText);
     },
     "f.json:1:7: n: must be a text that is not empty\nf.json:1:16: k: must be a text\n"},
    {"choice", "{\"kind\": \"wall\"}",
     [](ContentValue r) {
       // The message lists the choices in the order given here, with commas between them and "or"
       // before the last.
       r["kind"].oneOf({"barrier", "crate", "cone"});
     },
     "f.json:1:10: kind: must be \"barrier\", \"crate\" or \"cone\"\n"},
    {"true or false", "{\"on\": 1}", [](ContentValue r) { r["on"].boolean(); },
     "f.json:1:8: on: must be true or false\n"},
    {"one line for a wrong parent", "{\"g\": 7}",
     [](ContentValue r) {
       // g is the number 7, so looking inside it reports g itself, at column 7, and not g.x.
       r["g"]["x"].number();
       // The second look into the same wrong parent adds nothing; otherwise one mistake would give
       // a line for each member read.
       r["g"]["y"].number();
     },
     "f.json:1:7: g: must be an object\n"},
    {"one line for a missing parent", "{}",
     [](ContentValue r) {
       // An absent parent is reported under its own name and at the object that lacks it, here the
       // root at 1:1. The read of y below adds no second line.
       r["g"]["x"].number();
       r["g"]["y"].number();
     },
     "f.json:1:1: g: is missing\n"},
    {"left out is quiet, wrong is not", "{\"h\": {\"mass\": \"heavy\"}}",
     [](ContentValue r) {
       // colour is absent, which optional allows, so the read that follows has nothing to report.
       r.optional("colour").colour();
       r.optional("h").optional("speed").number();
       // mass is present but a text. Optional excuses only absence, so this is the one line the
       // row expects.
       r.optional("h").optional("mass").number();
       // Below an absent optional value even the plain [] lookup stays quiet, so a loader can read
       // a whole optional block without testing for it first.
       r.optional("none")["deeper"].number();
     },
     "f.json:1:16: h.mass: must be a number\n"},
    {"keys that are not names are quoted", "{\"my key\": {\"a.b\": null}}",
     [](ContentValue r) { r["my key"]["a.b"].text(); },
     "f.json:1:20: [\"my key\"][\"a.b\"]: must be a text that is not empty\n"},
    {"columns count characters, not bytes", "{\"n\": \"Zürich\", \"x\": true}",
     [](ContentValue r) { r["x"].number(); }, "f.json:1:22: x: must be a number\n"},
    {"a byte-order mark is skipped", "\xEF\xBB\xBF{\"x\": true}",
     [](ContentValue r) { r["x"].number(); }, "f.json:1:8: x: must be a number\n"},
    {"escaped keys are found", "{\"a\\u0062\": true}", [](ContentValue r) { r["ab"].number(); },
     "f.json:1:13: ab: must be a number\n"},
    {"a repeated key reads the last", "{\"x\": 1,\n \"x\": true}",
     [](ContentValue r) { r["x"].number(); }, "f.json:2:7: x: must be a number\n"},
    {"values in messages stay on one line", "{\"t\": \"a\\nb\"}",
     [](ContentValue r) { r["t"].fail(engine::quoted(*r["t"].text()) + " is unknown"); },
     "f.json:1:7: t: \"a\\nb\" is unknown\n"},
    {"the whole file", "[1]", [](ContentValue r) { r.object(); },
     "f.json:1:1: (file): must be an object\n"},
    {"every problem of the file", "{\"a\": [1, \"x\", 3, \"y\"]}",
     [](ContentValue r) {
       // A wrong element does not end the walk: a[1] and a[3] are both reported, in the order they
       // were read.
       for (ContentValue v : r["a"].list()) v.number();
     },
     "f.json:1:11: a[1]: must be a number\nf.json:1:19: a[3]: must be a number\n"},
    // Text that is not JSON: nothing but the one line, at the token that broke it.
    {"a number too large for a double", "{\"trucks\": [\n  {\"price\": 1e400}\n]}",
     [](ContentValue r) { r["trucks"].list(); },
     "f.json:2:13: trucks[0].price: the number 1e400 is too large\n"},
    {"cut short", "{\"trucks\": [", [](ContentValue r) { r["trucks"].list(); },
     "f.json:1:13: trucks[0]: not valid JSON: unexpected end of input; expected '[', '{', or a "
     "literal\n"},
    {"a word for a value", "{\n  \"debugLogEnable\": true,\n  oops\n}", [](ContentValue) {},
     "f.json:3:3: (file): not valid JSON: invalid literal; expected string literal\n"},
    {"a missing value", "{\n \"roads\": [\n  {\"name\": ,}\n ]\n}\n", [](ContentValue) {},
     "f.json:3:12: roads[0].name: not valid JSON: unexpected ','; expected '[', '{', or a "
     "literal\n"},
    {"empty text", "", [](ContentValue) {},
     "f.json:1:1: (file): not valid JSON: unexpected end of input; expected '[', '{', or a "
     "literal\n"},
};

// GoogleTest allows only letters, digits and underscores in test names, while the rows are named
// in plain words, so the names go through CaseName.
INSTANTIATE_TEST_SUITE_P(Reader, ContentReaderErrors, ::testing::ValuesIn(kReadCases),
                         enginetest::CaseName());

TEST(ContentReader, GoodValuesAreReadWithoutErrors) {
  ContentFile file(R"({"n": "Oak", "p": 12, "f": 0.25, "b": false, "at": [1, -2], "size": [1, 2, 3],
                       "c": [0, 0.5, 1], "k": "crate", "o": {"z": 1, "a": 2}})",
                   "f.json");
  ContentValue r = file.root();
  EXPECT_EQ(r["n"].text(), "Oak");
  EXPECT_EQ(r["p"].integer(0, 100), 12);
  // 0.25 is a power of two and exact in a float, so it can be compared without a tolerance; the
  // same holds for 0.5 below.
  EXPECT_EQ(r["f"].number(Range::within(0, 1)), 0.25f);
  EXPECT_EQ(r["b"].boolean(), false);
  EXPECT_EQ(r["at"].vec2(), (engine::Vec2{1, -2}));
  EXPECT_EQ(r["size"].vec3(Range::positive()), (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(r["c"].colour()->g, 0.5f);
  // The result is the position in the list of choices, from 0: "crate" is the second, so 1.
  EXPECT_EQ(r["k"].oneOf({"barrier", "crate"}), 1u);
  EXPECT_EQ(r["o"].keys(), (std::vector<std::string>{"z", "a"})) << "in the order of the text";
  // An absent optional value gives an empty result, so value_or supplies the loader's default, and
  // the ok() check below shows that no error was recorded.
  EXPECT_EQ(r.optional("none").number().value_or(7), 7);
  EXPECT_TRUE(file.ok()) << joined(file.errors());
}

TEST(ContentReader, RefusedTextHasAQuietRoot) {
  // 1e400 is beyond the largest double, about 1.8e308, so the whole text is refused, though its
  // syntax is valid.
  ContentFile file("{\"a\": 1e400}", "f.json");
  EXPECT_FALSE(file.parsed());
  // Reads on a refused file return empty results; the count below shows that they add nothing to
  // the one parse error.
  EXPECT_FALSE(file.root()["a"].number());
  EXPECT_FALSE(file.root().object());
  EXPECT_EQ(file.errors().size(), 1u) << joined(file.errors());
}

TEST(ContentReader, TextOverTheLimitIsRefusedBeforeParsing) {
  // An array holding only spaces is valid JSON, and the two brackets take it two bytes past the
  // limit, so size is the only ground for refusing it.
  std::string text = "[" + std::string(engine::kMaxDataFileBytes, ' ') + "]";
  ContentFile file(text, "big.json");
  EXPECT_FALSE(file.parsed());
  EXPECT_EQ(joined(file.errors()),
            "big.json:1:1: (file): is larger than 4 MiB, the most a data file may hold\n");
}

// Paths that are not small regular files are refused without reading, so nothing hangs.
TEST(ContentReader, FilesThatAreNotSmallRegularFilesAreRefusedUnread) {
  enginetest::TempFolder folder;
  std::string fifo = folder.file("fifo.json");
  // Opening a FIFO for reading normally blocks until a writer comes. None ever does here, so a
  // loader that simply opened it would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string big = folder.file("big.json");
  enginetest::writeBytes(big, "[]");
  // Lengthens the file to one byte over the limit without writing 4 MiB; the added part reads as
  // zeros.
  ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(engine::kMaxDataFileBytes) + 1), 0);
  std::string locked = folder.file("locked.json");
  enginetest::writeBytes(locked, "{}");
  ::chmod(locked.c_str(), 0);
  // The expected result for the locked file depends on this: for root it loads, for anyone else
  // permission is denied.
  bool root = ::geteuid() == 0;  // root reads whatever the mode says

  struct Case {
    std::string path;
    std::string error;  // empty: read
    // True only for the path that does not exist. The locked file cannot be read either, but it is
    // there, so missing() must stay false for it.
    bool missing = false;
  };
  const Case cases[] = {
      {folder.path(), folder.path() + ":1:1: (file): is a folder, not a regular file"},
      {fifo, fifo + ":1:1: (file): is a FIFO, not a regular file"},
      {"/dev/zero", "/dev/zero:1:1: (file): is a device, not a regular file"},
      {big, big + ":1:1: (file): is larger than 4 MiB, the most a data file may hold"},
      {folder.file("none.json"),
       folder.file("none.json") + ":1:1: (file): cannot be read: there is no such file", true},
      {locked, root ? "" : locked + ":1:1: (file): cannot be read: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ContentFile file = ContentFile::load(c.path);
    EXPECT_EQ(joined(file.errors()), c.error.empty() ? "" : c.error + "\n");
    // A load counts as parsed exactly when no error is expected; among these cases that can only
    // be the locked file, and only for root.
    EXPECT_EQ(file.parsed(), c.error.empty());
    EXPECT_EQ(file.missing(), c.missing);
  }
}

TEST(BoundedFile, StopsAtTheLimitWhateverTheFileSays) {
  enginetest::TempFolder folder;
  enginetest::writeBytes(folder.file("a"), "12345");
  // The limit is inclusive: five bytes fit a limit of 5, and the next check shows that a limit of
  // 4 refuses them.
  EXPECT_EQ(engine::readBoundedFile(folder.file("a"), 5).bytes, "12345");
  EXPECT_EQ(engine::readBoundedFile(folder.file("a"), 4).status,
            engine::BoundedRead::Status::TooLarge);
  // A file that reports no size (as /proc files do) is still bounded by the read.
  engine::BoundedRead proc = engine::readBoundedFile("/proc/self/status", 16);
  // The status text is longer than 16 bytes although its reported size is 0, so a check of the
  // reported size alone would let it through.
  EXPECT_EQ(proc.status, engine::BoundedRead::Status::TooLarge);
}

}  // namespace
