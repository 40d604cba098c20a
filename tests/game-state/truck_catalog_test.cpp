// The truck catalogue: the shipped file loads clean, and each kind of bad entry is named
// with its file and entry while the indexes stay in place.
#include <gtest/gtest.h>

#include <fstream>

#include "game-state/truck_catalog.h"
#include "platform/engine/assets.h"
#include "platform/engine/log.h"
#include "support/content_cases.h"
#include "support/quiet_log.h"
#include "support/temp_folder.h"

namespace {

using gamestate::parseTruckCatalog;

TEST(TruckCatalog, ShippedFileLoadsWithoutErrors) {
  // The text is read here and handed straight to the parser, so the test covers the shipped
  // content and not the loader's own file handling.
  const auto catalog = parseTruckCatalog(
      [] {
        std::ifstream in(engine::assetPath("trucks.json"));
        return std::string(std::istreambuf_iterator<char>(in), {});
      }(),
      "trucks.json");
  // GoogleTest evaluates the streamed message when the check fails and not otherwise, so front()
  // is not called on an empty list.
  EXPECT_TRUE(catalog.errors.empty()) << catalog.errors.front();
  // With fewer than two trucks the price loop below would compare nothing and pass.
  ASSERT_GE(catalog.trucks.size(), 2u);
  EXPECT_EQ(catalog.trucks[0].price, 0);
  // Each price is compared with the one before it, and strictly, so two trucks at the same price
  // fail as well.
  for (std::size_t i = 1; i < catalog.trucks.size(); ++i)
    EXPECT_GT(catalog.trucks[i].price, catalog.trucks[i - 1].price) << "dearer further on";
}

// A complete entry with price 0, which the first truck must have. Rows that put it first can
// therefore blame their error on the entry after it.
constexpr const char* kGood =
    R"({"name": "A", "price": 0, "stats": {"speed": 0.5, "engine": 0.5, "steering": 0.5, "power": 0.5}})";

TEST(TruckCatalog, ErrorsPointAtTheValueAndNameTheEntry) {
  struct Case {
    const char* name;
    std::string text;
    // The text has to single out one place. The bad mass is given as "5}}" because a bare "5" also
    // occurs in the 0.5 stats before it. A missing value is reported at the object that should
    // hold it: for a missing power that is the stats object, "{\"speed".
    const char* at;     // the first error's line and column are those of this text
    std::string error;  // the first error line after "t.json:LINE:COLUMN: "
    // Bad entries count too: a good truck followed by 7 gives 2, so the trucks after a bad one
    // would keep their indexes.
    std::size_t trucks;
  };
  // A std::string, because two C strings cannot be joined with +.
  const std::string good = kGood;
  // Rows may hold more than one mistake, since the first error alone is compared. "price in text"
  // also has empty stats, so it depends on the price being reported before them. A limit can
  // depend on another field: with a bonnet cab the tank may be 5.88 long at most, so 6.5 is
  // refused.
  const Case cases[] = {
      {"cut short", "{\"trucks\": [\n", "",
       "trucks[0]: not valid JSON: unexpected end of input; expected '[', '{', or a literal", 0},
      {"number too large for a double", "{\"trucks\": [{\"name\": \"A\", \"price\": 1e400}]}",
       "1e400", "trucks[0].price: the number 1e400 is too large", 0},
      {"no list", "{}", "{", "trucks: is missing", 0},
      {"not a list", "{\"trucks\": {}}", "{}", "trucks: must be a list", 0},
      {"empty list", "{\"trucks\": []}", "[", "trucks: must hold at least one truck", 0},
      {"a truck that is not an object", "{\"trucks\": [" + good + ", 7]}", "7",
       "trucks[1]: must be an object", 2},
      {"negative price",
       "{\"trucks\": [" + good +
           R"(, {"name": "B", "price": -5, "stats": {"speed": 1, "engine": 1, "steering": 1, "power": 1}}]})",
       "-5", "trucks[1].price: must be a whole number from 0 to 1000000000", 2},
      {"price in text", R"({"trucks": [{"name": "A", "price": "free", "stats": {}}]})", "\"free\"",
       "trucks[0].price: must be a whole number from 0 to 1000000000", 1},
      {"stat out of range",
       R"({"trucks": [{"name": "A", "price": 0, "stats": {"speed": 1.5, "engine": 0.5, "steering": 0.5, "power": 0.5}}]})",
       "1.5", "trucks[0].stats.speed: must be a number from 0 to 1", 1},
      {"missing stat",
       R"({"trucks": [{"name": "A", "price": 0, "stats": {"speed": 0.5, "engine": 0.5, "steering": 0.5}}]})",
       "{\"speed", "trucks[0].stats.power: is missing", 1},
      {"no name",
       "{\"trucks\": [" + good +
           R"(, {"price": 10, "stats": {"speed": 1, "engine": 1, "steering": 1, "power": 1}}]})",
       "{\"price", "trucks[1].name: is missing", 2},
      {"first truck not free",
       R"({"trucks": [{"name": "A", "price": 10, "stats": {"speed": 0.5, "engine": 0.5, "steering": 0.5, "power": 0.5}}]})",
       "10", "trucks[0].price: must be 0: the first truck is owned from the start", 1},
      {"handling out of range",
       R"({"trucks": [{"name": "A", "price": 0, "stats": {"speed": 0.5, "engine": 0.5, "steering": 0.5, "power": 0.5}, "handling": {"mass": 5}}]})",
       "5}}", "trucks[0].handling.mass: must be a number from 500 to 60000", 1},
      {"unknown cab",
       R"({"trucks": [{"name": "A", "price": 0, "stats": {"speed": 0.5, "engine": 0.5, "steering": 0.5, "power": 0.5}, "body": {"cab": "van"}}]})",
       "\"van\"", "trucks[0].body.cab: must be \"cabover\", \"sleeper\" or \"bonnet\"", 1},
      {"tank too long for a bonnet cab",
       R"({"trucks": [{"name": "A", "price": 0, "stats": {"speed": 0.5, "engine": 0.5, "steering": 0.5, "power": 0.5}, "body": {"cab": "bonnet", "tankLength": 6.5}}]})",
       "6.5", "trucks[0].body.tankLength: must be a number from 4 to 5.88", 1},
      {"five axles",
       R"({"trucks": [{"name": "A", "price": 0, "stats": {"speed": 0.5, "engine": 0.5, "steering": 0.5, "power": 0.5}, "body": {"axles": 5}}]})",
       "5}}]}", "trucks[0].body.axles: must be a whole number from 3 to 4", 1},
      {"colour of two numbers",
       R"({"trucks": [{"name": "A", "price": 0, "colour": [1, 0], "stats": {"speed": 0.5, "engine": 0.5, "steering": 0.5, "power": 0.5}}]})",
       "[1, 0]", "trucks[0].colour: must be a list of 3 numbers", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto catalog = parseTruckCatalog(c.text, "t.json");
    // front() below needs at least one error, so a row that parses without any stops the test
    // here.
    ASSERT_FALSE(catalog.errors.empty());
    EXPECT_EQ(catalog.errors.front(),
              "t.json:" + enginetest::lineColumnOf(c.text, c.at) + ": " + c.error);
    EXPECT_EQ(catalog.trucks.size(), c.trucks) << "a bad entry keeps its place";
    // Trucks in the list do not make the load a success; one error is enough for ok() to be false.
    EXPECT_FALSE(catalog.ok());
  }
}

// One bad value must not spoil its neighbours: speed is text and falls back, while engine beside
// it is still read as 0.25.
TEST(TruckCatalog, BadValuesKeepTheirDefaults) {
  const auto catalog = parseTruckCatalog(
      R"({"trucks": [{"name": "A", "price": 0, "stats": {"speed": "fast", "engine": 0.25, "steering": 0.5, "power": 0.5},
          "handling": {"maxSpeed": 95}}]})",
      "t.json");
  ASSERT_EQ(catalog.trucks.size(), 1u);
  // Compared with a freshly built TruckStats and not with a number, so the default can be changed
  // without touching this test.
  EXPECT_FLOAT_EQ(catalog.trucks[0].stats.speed, gamestate::TruckStats{}.speed);
  EXPECT_FLOAT_EQ(catalog.trucks[0].stats.engine, 0.25f);
  EXPECT_FLOAT_EQ(catalog.trucks[0].handling.maxSpeed, 95);
  // A handling block may be partial: maxSpeed is taken from the file and the absent mass keeps its
  // default.
  EXPECT_FLOAT_EQ(catalog.trucks[0].handling.mass, gamestate::TruckHandling{}.mass);
}

TEST(TruckCatalog, MissingFileLogsAndGivesOneTruck) {
  enginetest::QuietLog quiet;
  // Lines logged before this point are left out, so the count of 1 below belongs to this load.
  const std::size_t mark = engine::Log::total();
  enginetest::TempFolder folder;
  // The folder exists and the file in it does not, so the error is about the file itself.
  const auto catalog = gamestate::loadTruckCatalog(folder.path() + "/none.json");
  // A failed load still gives one free truck, so index 0 stays usable for the caller.
  ASSERT_EQ(catalog.trucks.size(), 1u);
  EXPECT_EQ(catalog.trucks[0].price, 0);
  const auto lines = engine::Log::since(mark);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->level, engine::LogLevel::Error);
  // Nothing was read, so the position is 1:1 and "(file)" stands where other errors name the
  // entry.
  EXPECT_EQ(lines[0]->text,
            folder.path() + "/none.json:1:1: (file): cannot be read: there is no such file");
}

// Files no loader may read are refused unread, with the one line, and the default truck.
TEST(TruckCatalog, PathsThatAreNotSmallFilesAreRefused) {
  enginetest::QuietLog quiet;
  enginetest::TempFolder folder;
  for (const auto& c : enginetest::refusedPaths(folder, "trucks.json")) {
    SCOPED_TRACE(c.what);
    const auto catalog = gamestate::loadTruckCatalog(c.path);
    // The whole list is compared, so a second error after the refusal would fail. The log must
    // then hold the same single line.
    EXPECT_EQ(catalog.errors, std::vector<std::string>{c.error});
    ASSERT_EQ(catalog.trucks.size(), 1u);
    EXPECT_FALSE(catalog.ok());
    EXPECT_EQ(quiet.errors(), std::vector<std::string>{c.error});
    // Moves the log's mark on, so the next path is checked against its own line and not against
    // this one as well.
    quiet.remark();
  }
}

}  // namespace
