// The preference store: what it reads back, in memory and through its file, and what it
// does with damaged files, failed writes and the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <random>

#include "platform/engine/prefs.h"
#include "platform/engine/prefs_file.h"
#include "platform/engine/user_folders.h"
#include "support/quiet_log.h"
#include "support/temp_folder.h"

namespace {

using engine::FilePrefStore;
using engine::PrefStore;
using engine::PrefValues;
using enginetest::TempFolder;
using namespace std::string_literals;

class PrefStoreTest : public enginetest::QuietLogTest {};

// Comparing bits lets a NaN equal itself and tells -0.0 from 0.0, neither of which == on floats
// does.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Equal sizes plus every key of `a` found in `b` are enough for equality, because keys are unique;
// no second pass from `b` is needed.
bool sameValues(const PrefValues& a, const PrefValues& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [key, value] : a) {
    auto it = b.find(key);
    // The kinds must match before the std::get calls below, which throw when the variant holds the
    // other type.
    if (it == b.end() || it->second.index() != value.index()) return false;
    if (const int* i = std::get_if<int>(&value)) {
      if (*i != std::get<int>(it->second)) return false;
    } else if (bits(std::get<float>(value)) != bits(std::get<float>(it->second))) {
      return false;
    }
  }
  return true;
}

// ---- what a store reads back ----------------------------------------------------------

struct Write {
  std::string key;
  std::variant<int, float> value;
};
// nullopt: that kind of read gives the caller's default, as for an absent key.
struct Read {
  std::string key;
  // A key holds one kind at a time, so the cases fill in at most one of these two; with neither
  // filled in, the key is expected to be absent.
  std::optional<int> asInt;
  std::optional<float> asFloat;
};
struct StoreCase {
  const char* name;
  std::vector<Write> writes;
  std::vector<Read> reads;
};

const float kInf = std::numeric_limits<float>::infinity();

// Near-twins and keys that look like lines of the file itself. "a\\x41" is the five characters a,
// backslash, x, 4, 1; if the backslash were written unescaped, it would read back as "aA", which
// is also in the list. The s suffix on the key with a nul keeps the part after the nul, which a
// plain literal would lose.
const std::vector<std::string> kOddKeys = {
    "a", "a ", " a", "A", "aA", "a\\x41", "a\\", "a\\\\", "line\nbreak", "cr\rkey", "tab\tkey",
    "quote\"key", "\"", "nul\0key"s, "caf\u00e9 \u8eca", "", "\x7f\x01", "\xff\xfe not utf-8",
    "i \"x\" 1", "end 0", "haulwise-prefs 1"};

std::vector<StoreCase> storeCases() {
  std::vector<StoreCase> cases = {
      {"absent keys read the default", {}, {{"levelno", {}, {}}, {"", {}, {}}}},
      {"an integer overwrite keeps the last value",
       {{"cash", 2000}, {"cash", 3000}, {"cash", -1}},
       {{"cash", -1, {}}}},
      {"integers keep their whole range and a written 0 is present",
       {{"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}},
       {{"min", INT_MIN, {}}, {"max", INT_MAX, {}}, {"zero", 0, {}}}},
      {"floats keep their exact bits",
       {{"tiltsens", 1.0f},
        {"tiltsens", 0.1f},
        {"third", 1.0f / 3},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"big", std::numeric_limits<float>::max()},
        {"negzero", -0.0f},
        {"inf", kInf},
        {"ninf", -kInf},
        {"nan", std::numeric_limits<float>::quiet_NaN()}},
       {{"tiltsens", {}, 0.1f},
        {"third", {}, 1.0f / 3},
        {"tiny", {}, std::numeric_limits<float>::denorm_min()},
        {"big", {}, std::numeric_limits<float>::max()},
        {"negzero", {}, -0.0f},
        {"inf", {}, kInf},
        {"ninf", {}, -kInf},
        {"nan", {}, std::numeric_limits<float>::quiet_NaN()}}},
      {"a key takes the kind of its last write",
       {{"k", 5}, {"k", 2.5f}, {"j", 2.5f}, {"j", 7}},
       {{"k", {}, 2.5f}, {"j", 7, {}}}},
  };
  StoreCase odd{"keys are exact byte strings", {}, {}};
  for (std::size_t i = 0; i < kOddKeys.size(); ++i) {
    // Every key gets its own number, 100 for the first, 101 for the second and so on, so two keys
    // that were merged or swapped show up as a wrong value.
    odd.writes.push_back({kOddKeys[i], static_cast<int>(i) + 100});
    odd.reads.push_back({kOddKeys[i], static_cast<int>(i) + 100, {}});
  }
  // Never written, and differs from the stored "aA" only in case.
  odd.reads.push_back({"aa", {}, {}});
  cases.push_back(odd);
  return cases;
}

// Reads each key as both kinds, with and without a default. Reading the kind that is not stored
// must give the default, although hasKey() is true.
void checkReads(const PrefStore& store, const std::vector<Read>& reads) {
  for (const Read& r : reads) {
    SCOPED_TRACE("key \"" + r.key + "\"");
    EXPECT_EQ(store.hasKey(r.key), r.asInt.has_value() || r.asFloat.has_value());
    if (r.asInt) {
      EXPECT_EQ(store.getInt(r.key), *r.asInt);
      // The default of 42 is what proves a stored 0: without a default, getInt() gives 0 for an
      // absent key as well.
      EXPECT_EQ(store.getInt(r.key, 42), *r.asInt);
    } else {
      EXPECT_EQ(store.getInt(r.key), 0);
      EXPECT_EQ(store.getInt(r.key, 42), 42);
    }
    if (r.asFloat) {
      EXPECT_EQ(bits(store.getFloat(r.key)), bits(*r.asFloat));
      EXPECT_EQ(bits(store.getFloat(r.key, 4.5f)), bits(*r.asFloat));
    } else {
      EXPECT_EQ(bits(store.getFloat(r.key)), bits(0.0f));
      EXPECT_EQ(store.getFloat(r.key, 4.5f), 4.5f);
    }
  }
}

// File reads from the store that did the writing, so its answers may come from memory;
// FileReopened makes the values pass through the disk.
enum class StoreKind { Memory, File, FileReopened };

class StoreSemantics : public PrefStoreTest, public ::testing::WithParamInterface<StoreKind> {};

TEST_P(StoreSemantics, ReadsBackWhatWasWritten) {
  for (const StoreCase& c : storeCases()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::unique_ptr<PrefStore> store;
    if (GetParam() == StoreKind::Memory) {
      store = std::make_unique<engine::MemoryPrefStore>();
    } else {
      store = engine::openFilePrefStore(folder.path());
    }
    for (const Write& w : c.writes) {
      if (const int* i = std::get_if<int>(&w.value)) {
        store->setInt(w.key, *i);
      } else {
        store->setFloat(w.key, std::get<float>(w.value));
      }
    }
    if (GetParam() == StoreKind::FileReopened) {
      // The first store is gone before the second opens the folder; plain assignment would build
      // the new one while the old still lives.
      store.reset();
      store = engine::openFilePrefStore(folder.path());
    }
    checkReads(*store, c.reads);
  }
  // The mark is not moved inside the loop, so an error logged by any of the cases fails here.
  EXPECT_TRUE(errorsSinceMark().empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreSemantics,
                         ::testing::Values(StoreKind::Memory, StoreKind::File,
                                           StoreKind::FileReopened),
                         [](const auto& info) {
                           // The returned text becomes part of the test's name, where GoogleTest
                           // wants only letters, digits and underscores.
                           switch (info.param) {
                             case StoreKind::Memory: return "Memory";
                             case StoreKind::File: return "File";
                             default: return "FileReopened";
                           }
                         });

TEST_F(PrefStoreTest, ClearEmptiesTheFileToo) {
  TempFolder folder;
  auto store = engine::openFilePrefStore(folder.path());
  store->setInt("cash", 5);
  store->clear();
  EXPECT_FALSE(store->hasKey("cash"));
  // A second store on the same folder, opened while the first still lives, shows that clear() had
  // reached the file by the time it returned.
  EXPECT_FALSE(engine::openFilePrefStore(folder.path())->hasKey("cash"));
}

// ---- the text form --------------------------------------------------------------------

TEST(PrefFileText, FloatsReadBackToTheSameBits) {
  // The fixed seed gives the same floats on every run, so a failure can be repeated.
  std::mt19937 rng(20240601);
  PrefValues values;
  for (int i = 0; i < 20000; ++i) {
    // The generator yields full 32-bit values, so the floats cover very small, huge and negative
    // numbers and not just a comfortable range.
    float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    if (f != f) continue;  // NaN payloads are not kept; NaN itself is covered above
    values.emplace("f" + std::to_string(i), f);
  }
  engine::PrefFileParse parsed = engine::parsePrefFile(engine::formatPrefFile(values));
  // Lines count from 1, so 0 means that no line was bad.
  EXPECT_EQ(parsed.firstBadLine, 0) << parsed.problem;
  EXPECT_TRUE(sameValues(parsed.values, values));
}

// A file in the form earlier versions wrote must keep reading the same.
TEST(PrefFileText, ReadsTheSavedForm) {
  // Entries are a kind letter, a quoted key and a value; the last line gives their count, here 5.
  // In the second entry \x09 is a tab, \x0a a line break, \x22 a quote and the double backslash a
  // single one, so the key reads as a b, tab, c, line break, quote, backslash, d.
  std::string text =
      "haulwise-prefs 1\n"
      "i \"levelno\" 3\n"
      "i \"a b\\x09c\\x0a\\x22\\\\d\" -12\n"
      "f \"tiltsens\" 1.25\n"
      "f \"x\" 1e-05\n"
      "i \"\" 0\n"
      "end 5\n";
  engine::PrefFileParse parsed = engine::parsePrefFile(text);
  EXPECT_EQ(parsed.firstBadLine, 0) << parsed.problem;
  PrefValues expected{{"levelno", 3},     {"a b\tc\n\"\\d", -12}, {"tiltsens", 1.25f},
                      {"x", 1e-05f},      {"", 0}};
  EXPECT_TRUE(sameValues(parsed.values, expected));
}

// ---- damaged files --------------------------------------------------------------------

struct DamageCase {
  const char* name;
  std::string bytes;
  int badLine;
  // Entries that must survive the damage, from before and after the bad line.
  PrefValues kept;
};

const std::string H = "haulwise-prefs 1\n";

std::vector<DamageCase> damageCases() {
  // The entry cut inside its line is dropped although its 1 parses, since more digits may have
  // followed. A repeated key keeps its first value, and entries after the end line are not taken.
  // An unknown version in the header still lets well-formed entries through, but with Windows line
  // ends the entries are lost too.
  return {
      {"binary garbage", "\x00\xff\x13garbage\x01\n\x7f\x80"s, 1, {}},
      {"empty file", "", 1, {}},
      {"unknown header", "haulwise-prefs 9\ni \"a\" 1\nend 1\n", 1, {{"a", 1}}},
      {"windows line ends", "haulwise-prefs 1\r\ni \"a\" 1\r\nend 1\r\n", 1, {}},
      {"bad number", H + "i \"a\" 1\ni \"b\" 12x\nf \"c\" 0.5\nf \"d\" 1.0.0\nend 4\n", 3,
       {{"a", 1}, {"c", 0.5f}}},
      {"integer out of range", H + "i \"a\" 99999999999\ni \"b\" 2\nend 2\n", 2, {{"b", 2}}},
      {"malformed line", H + "hello\ni \"a\" 1\nx \"b\" 2\nend 3\n", 2, {{"a", 1}}},
      {"bad key escape", H + "i \"a\\q\" 1\ni \"b\\x4\" 1\ni \"c\" 3\nend 3\n", 2, {{"c", 3}}},
      {"cut inside a line", H + "i \"cash\" 2000\ni \"levelno\" 1", 3, {{"cash", 2000}}},
      {"cut at a line end", H + "i \"cash\" 2000\n", 3, {{"cash", 2000}}},
      {"end count wrong", H + "i \"a\" 1\nend 2\n", 3, {{"a", 1}}},
      {"repeated key", H + "i \"a\" 1\ni \"a\" 2\nend 2\n", 3, {{"a", 1}}},
      {"text after the end", H + "i \"a\" 1\nend 1\ni \"b\" 2\n", 4, {{"a", 1}}},
  };
}

// The single kept-aside copy in the folder, or "" when there is not exactly one.
std::string onlyAside(const TempFolder& folder) {
  auto names = enginetest::namesStartingWith(folder.path(), FilePrefStore::kAsidePrefix);
  // Several copies are treated like none, so a caller that checks for a non-empty result also
  // proves there is just one.
  return names.size() == 1 ? folder.file(names[0]) : "";
}

TEST_F(PrefStoreTest, DamagedFileIsReportedKeptAsideAndReplaced) {
  for (const DamageCase& c : damageCases()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::string path = folder.file(FilePrefStore::kFileName);
    enginetest::writeBytes(path, c.bytes);
    remark();
    auto store = std::make_unique<FilePrefStore>(folder.path());

    auto errors = errorsSinceMark();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("at line " + std::to_string(c.badLine) + " "), std::string::npos)
        << errors[0];
    std::string aside = onlyAside(folder);
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(errors[0].find(aside), std::string::npos) << errors[0];
    // The copy has to be the damaged file byte for byte, including nul bytes and missing line
    // ends, so that nothing is lost for a later rescue by hand.
    EXPECT_EQ(enginetest::readBytes(aside), c.bytes);
    EXPECT_TRUE(sameValues(store->values(), c.kept));
    // The player hears it once, on screen, with the name of the copy kept aside.
    EXPECT_EQ(store->takeStartNotice(), "Saved progress could not be read; it was kept aside as\n" +
                                            std::filesystem::path(aside).filename().string() + "; starting afresh");
    EXPECT_EQ(store->takeStartNotice(), "");

    // The first write after the damage must produce a whole file that holds the rescued entries as
    // well as the new one.
    store->setInt("new", 5);
    PrefValues expected = c.kept;
    expected["new"] = 5;
    engine::PrefFileParse onDisk = engine::parsePrefFile(enginetest::readBytes(path));
    EXPECT_EQ(onDisk.firstBadLine, 0) << onDisk.problem;
    EXPECT_TRUE(sameValues(onDisk.values, expected));
    // Writing afterwards must leave the copy alone.
    EXPECT_EQ(enginetest::readBytes(aside), c.bytes);

    store.reset();
    remark();
    store = std::make_unique<FilePrefStore>(folder.path());
    EXPECT_TRUE(errorsSinceMark().empty());
    EXPECT_EQ(store->takeStartNotice(), "");
    EXPECT_TRUE(sameValues(store->values(), expected));
    // The same name as before: a clean start adds no further copy.
    EXPECT_EQ(onlyAside(folder), aside);
  }
}

// Restarting without writing must not report the same damage again.
TEST_F(PrefStoreTest, DamageIsReportedOnlyOnce) {
  TempFolder folder;
  enginetest::writeBytes(folder.file(FilePrefStore::kFileName), H + "i \"a\" 1\njunk\nend 2\n");
  FilePrefStore first(folder.path());
  remark();
  FilePrefStore second(folder.path());
  EXPECT_TRUE(errorsSinceMark().empty());
  // Nothing was set through the first store, so opening the damaged file must itself have left the
  // rescued entry on disk.
  EXPECT_EQ(second.getInt("a"), 1);
}

// UTC time the given number of seconds from now, as eight digits, T, six digits and Z. It has to
// match the form the store gives its aside copies, or the test that plants such names would
// collide with nothing.
std::string stampIn(int seconds) {
  std::time_t t = std::time(nullptr) + seconds;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

TEST_F(PrefStoreTest, EarlierAsideCopiesAreNeverOverwritten) {
  TempFolder folder;
  // Copies already holding this second's names (and the next ones, should it tick over).
  std::vector<std::string> earlier;
  for (int s = 0; s < 3; ++s) {
    std::string name = folder.file(FilePrefStore::kAsidePrefix + stampIn(s));
    enginetest::writeBytes(name, "earlier " + std::to_string(s));
    earlier.push_back(name);
  }
  std::string path = folder.file(FilePrefStore::kFileName);
  // Each round damages the file and opens a store that is destroyed at once. Both rounds normally
  // fall within the seconds planted above, so the store has to find a free name twice.
  for (const std::string& damage : {"first damage"s, "second damage"s}) {
    enginetest::writeBytes(path, damage);
    FilePrefStore store(folder.path());
  }
  for (int s = 0; s < 3; ++s) EXPECT_EQ(enginetest::readBytes(earlier[s]), "earlier " + std::to_string(s));
  std::vector<std::string> kept;
  for (const auto& name : enginetest::namesStartingWith(folder.path(), FilePrefStore::kAsidePrefix)) {
    kept.push_back(enginetest::readBytes(folder.file(name)));
  }
  // A count of exactly 1 shows that neither copy was lost, overwritten or made twice.
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "first damage"), 1);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "second damage"), 1);
}

TEST_F(PrefStoreTest, UnreadablePathIsReportedAndKeptAside) {
  TempFolder folder;
  std::string path = folder.file(FilePrefStore::kFileName);
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);  // a folder where the file should be
  // Reading a folder as a file fails, but it can still be renamed; this inner file shows that it
  // was moved whole, with its contents.
  enginetest::writeBytes(path + "/inside", "kept");
  FilePrefStore store(folder.path());
  auto errors = errorsSinceMark();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot read " + path), std::string::npos) << errors[0];
  std::string aside = onlyAside(folder);
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(enginetest::readBytes(aside + "/inside"), "kept");
  store.setInt("a", 1);
  // With the folder out of the way, an ordinary file can take its place, and a fresh store reads
  // the value from it.
  EXPECT_EQ(FilePrefStore(folder.path()).getInt("a"), 1);
}

TEST_F(PrefStoreTest, LeftoverTemporaryFilesAreIgnoredAndRemoved) {
  TempFolder folder;
  {
    FilePrefStore store(folder.path());
    store.setInt("a", 1);
  }
  std::string leftover = folder.file(FilePrefStore::kTempPrefix + "12345"s);
  // Both entries are well formed, so reading this file by mistake would show: a would become 2 and
  // b would exist.
  enginetest::writeBytes(leftover, H + "i \"a\" 2\ni \"b\" 3\n");  // cut off by a crash
  remark();
  FilePrefStore store(folder.path());
  EXPECT_TRUE(errorsSinceMark().empty());
  EXPECT_EQ(store.getInt("a"), 1);
  EXPECT_FALSE(store.hasKey("b"));
  EXPECT_TRUE(enginetest::namesStartingWith(folder.path(), FilePrefStore::kTempPrefix).empty());
}

// ---- failed writes --------------------------------------------------------------------

struct FailCase {
  const char* name;
  // Root is not held back by permission bits, so a case that relies on them would not fail there
  // and is skipped.
  bool needsNonRoot;
  // Its strerror() text must appear in the logged line, which ties the report to the real cause
  // and not to a later step.
  int expectedErrno;
  // False only where the case itself deletes the folder and the old file with it.
  bool oldFileRemains;
  std::function<void(const TempFolder&)> breakIt;
  std::function<void(const TempFolder&)> repair;
};

// Shared by the two lambdas of the size-limit case, which capture nothing: one stores the limit
// here and the other puts it back.
rlimit savedLimit{};

// The temporary file this process writes in a case's data folder.
std::string ownTemp(const TempFolder& top) {
  // Has to be the very name the store picks, prefix plus process id: one case puts a folder there,
  // so that opening it for writing fails with EISDIR.
  return top.path() + "/data/" + FilePrefStore::kTempPrefix + std::to_string(::getpid());
}

std::vector<FailCase> failCases() {
  return {
      {"file size limit, as on a full disk", false, EFBIG, true,
       [](const TempFolder&) {
         // By default this signal ends the process when a write passes the limit; ignored, it lets
         // the write fail with EFBIG instead.
         std::signal(SIGXFSZ, SIG_IGN);
         getrlimit(RLIMIT_FSIZE, &savedLimit);
         rlimit small = savedLimit;
         // Only the soft limit drops, so an ordinary user can raise it again. The header line
         // alone is 17 bytes with its line break, so 16 cannot hold even that.
         small.rlim_cur = 16;  // bytes
         setrlimit(RLIMIT_FSIZE, &small);
       },
       [](const TempFolder&) {
         // The limit is lifted before the signal gets its default action back, so at no point can
         // a long write end the process.
         setrlimit(RLIMIT_FSIZE, &savedLimit);
         std::signal(SIGXFSZ, SIG_DFL);
       }},
      {"temporary file cannot be created", false, EISDIR, true,
       [](const TempFolder& f) { ::mkdir(ownTemp(f).c_str(), 0700); },
       [](const TempFolder& f) { ::rmdir(ownTemp(f).c_str()); }},
      {"folder removed", false, ENOENT, false,
       [](const TempFolder& f) { std::filesystem::remove_all(f.path() + "/data"); },
       [](const TempFolder& f) { ::mkdir((f.path() + "/data").c_str(), 0700); }},
      {"read-only folder", true, EACCES, true,
       [](const TempFolder& f) { ::chmod((f.path() + "/data").c_str(), 0500); },
       [](const TempFolder& f) { ::chmod((f.path() + "/data").c_str(), 0700); }},
  };
}

TEST_F(PrefStoreTest, FailedWriteKeepsTheOldFileAndTheValue) {
  for (const FailCase& c : failCases()) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && ::geteuid() == 0) continue;
    TempFolder top;
    std::string data = top.path() + "/data";
    std::string path = data + "/" + FilePrefStore::kFileName;
    FilePrefStore store(data);
    store.setInt("a", 1);
    // The first setInt() made the folder and the file; these bytes are what a failed write must
    // leave in place.
    std::string before = enginetest::readBytes(path);

    c.breakIt(top);
    remark();
    store.setInt("a", 2);
    store.setFloat("b", 0.5f);
    // Repaired before any check: the size limit applies to the whole process, and a failing ASSERT
    // would leave the test with the damage still in force.
    c.repair(top);

    auto errors = errorsSinceMark();
    ASSERT_EQ(errors.size(), 1u);  // the same failure again is not repeated
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(std::strerror(c.expectedErrno)), std::string::npos) << errors[0];
    EXPECT_FALSE(store.saved());
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_EQ(store.getFloat("b"), 0.5f);
    if (c.oldFileRemains) {
      EXPECT_EQ(enginetest::readBytes(path), before);
    }
    // A failed write must clean up after itself. The folder that one case put under this name is
    // already gone through its repair.
    EXPECT_TRUE(enginetest::namesStartingWith(data, FilePrefStore::kTempPrefix).empty());

    // The same value again must still reach the disk once it can.
    remark();
    store.setInt("a", 2);
    EXPECT_TRUE(store.saved());
    EXPECT_TRUE(errorsSinceMark().empty());
    FilePrefStore reopened(data);
    EXPECT_EQ(reopened.getInt("a"), 2);
    // Only a was set again, yet b arrives too: a write carries all values, including those from
    // earlier failed ones.
    EXPECT_EQ(reopened.getFloat("b"), 0.5f);
  }
}

// ---- the data folder ------------------------------------------------------------------

TEST_F(PrefStoreTest, MissingFoldersAreCreatedPrivate) {
  TempFolder top;
  std::string data = top.path() + "/one/two/haulwise";
  FilePrefStore store(data);
  store.setInt("a", 1);
  EXPECT_TRUE(store.saved());
  struct stat st {};
  ASSERT_EQ(::stat(data.c_str(), &st), 0);
  // The mask 077 picks the group and other bits, so all access beyond the owner's must be off.
  EXPECT_EQ(st.st_mode & 077, 0u);
  EXPECT_TRUE(errorsSinceMark().empty());
}

TEST_F(PrefStoreTest, FolderThatCannotBeMadeLeavesAMemoryStore) {
  TempFolder top;
  // A plain file in the middle of the path stops folder creation even for root, so this case needs
  // no permission check.
  enginetest::writeBytes(top.file("plain"), "x");
  FilePrefStore store(top.file("plain") + "/haulwise");
  store.setInt("a", 3);
  EXPECT_EQ(store.getInt("a"), 3);
  EXPECT_FALSE(store.saved());
  auto errors = errorsSinceMark();
  // Only the first line is pinned down; the write that could not be saved may add others.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("cannot create folder " + top.file("plain")), std::string::npos);
}

// Holds one environment variable for a scope: remembers its state when built and puts it back when
// destroyed, also when an ASSERT leaves the test early.
class EnvVar {
 public:
  explicit EnvVar(const char* name) : name_(name) {
    const char* v = std::getenv(name);
    // Copied into a string, since the pointer from getenv() may no longer be good after a later
    // setenv().
    if (v) saved_ = v;
  }
  ~EnvVar() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A null value removes the variable altogether, which is a different state from setting it to
  // empty text.
  void set(const char* value) {
    if (value) {
      ::setenv(name_, value, 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  // Stays without a value when the variable was not set, so that the destructor removes it again
  // instead of leaving it empty.
  std::optional<std::string> saved_;
};

TEST(UserFolders, FollowXdgRules) {
  using engine::UserFolder;
  struct Case {
    UserFolder kind;
    const char* variable;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An absolute XDG path wins and gets the program's folder added. A relative one is passed over
  // in favour of the default below HOME. The rows with HOME as /home/p/ and / check that joining
  // never doubles the slash.
  const Case cases[] = {
      {UserFolder::Data, "XDG_DATA_HOME", "/data/xdg", "/home/p", "/data/xdg/haulwise"},
      {UserFolder::Data, "XDG_DATA_HOME", nullptr, "/home/p", "/home/p/.local/share/haulwise"},
      {UserFolder::Data, "XDG_DATA_HOME", "", "/home/p", "/home/p/.local/share/haulwise"},
      {UserFolder::Data, "XDG_DATA_HOME", "relative/dir", "/home/p", "/home/p/.local/share/haulwise"},
      {UserFolder::Data, "XDG_DATA_HOME", nullptr, "/home/p/", "/home/p/.local/share/haulwise"},
      {UserFolder::Config, "XDG_CONFIG_HOME", "/cfg", "/home/p", "/cfg/haulwise"},
      {UserFolder::Config, "XDG_CONFIG_HOME", "relative", "/home/p", "/home/p/.config/haulwise"},
      {UserFolder::State, "XDG_STATE_HOME", "/state", "/home/p", "/state/haulwise"},
      {UserFolder::State, "XDG_STATE_HOME", nullptr, "/", "/.local/state/haulwise"},
  };
  EnvVar home("HOME");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + "=" + (c.xdg ? c.xdg : "(unset)") + " HOME=" + c.home);
    // Built anew for each case, so one row's variable is back to its old state before the next row
    // sets its own.
    EnvVar xdg(c.variable);
    xdg.set(c.xdg);
    home.set(c.home);
    EXPECT_EQ(engine::userFolder(c.kind), c.expected);
    engine::redirectUserFolders("/run/own");
    // A redirect beats the environment for each kind of folder and is used as it stands, with no
    // program name added.
    EXPECT_EQ(engine::userFolder(c.kind), "/run/own");
    engine::redirectUserFolders("");
    // defaultDataFolder() takes no kind, so only the rows about data have an answer to compare it
    // with.
    if (c.kind == UserFolder::Data) {
      EXPECT_EQ(engine::defaultDataFolder(), c.expected);
    }
  }
}

}  // namespace
