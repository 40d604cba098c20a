// The passenger levels' data: the shipped file loads against the shipped city, and each kind
// of mistake is one line naming the file, the place in it and the entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/city_content.h"
#include "missions/mission_content.h"
#include "platform/engine/assets.h"
#include "support/quiet_log.h"
#include "support/temp_folder.h"
#include "support/case_name.h"
#include "support/content_cases.h"

namespace missiontest {
namespace {

// Tests the passenger-level parser from two sides: the shipped file must load with its expected
// levels, and every row of a table of broken texts must give exactly one error line and no levels.
// Each load is given the shipped city, because stops are judged against its roads and buildings.
// The broken texts are built from small JSON pieces, and the position expected in an error is
// looked up in the text itself, so a row can be reworded without counting columns by hand.
level::CityContent shippedCity() { return level::loadCityContent(engine::assetPath("city/city.json")).content; }

TEST(MissionContent, ShippedMissionsAreLevelsEightElevenAndFourteen) {
  enginetest::QuietLog quiet;
  missions::MissionLoad load = missions::loadMissionContent(engine::assetPath("missions.json"), shippedCity());
  ASSERT_TRUE(load.ok()) << load.errors.front();
  struct Want {
    int level, target, stops, cars;
  };
  // Three passengers per stop: one stop gives 3, two give 6, three give 9. The shipped levels
  // carry no path cars, unlike the fixture's own level 14, which has two.
  const Want wants[] = {{8, 3, 1, 0}, {11, 6, 2, 0}, {14, 9, 3, 0}};
  // Together with the three lookups below, the size shows that the file holds no further level.
  ASSERT_EQ(load.content.levels.size(), 3u);
  for (const Want& w : wants) {
    SCOPED_TRACE("level " + std::to_string(w.level));
    const missions::MissionLevel* l = load.content.level(w.level);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->target, w.target);
    EXPECT_EQ(static_cast<int>(l->stops.size()), w.stops);
    // Cars are counted per loop, so a level's traffic is the sum over its loops, and a level
    // without loops gives 0.
    int cars = 0;
    for (const auto& loop : l->loops) cars += loop.cars;
    EXPECT_EQ(cars, w.cars);
  }
  // A number the file does not give yields null, so a caller has to test the pointer before using
  // it.
  EXPECT_EQ(load.content.level(1), nullptr);
}

struct BadCase {
  const char* name;
  std::string text;
  // Has to single out the intended place. A value that occurs twice is given with what follows it:
  // in the row with level 8 twice, the tail "}]" fits the second level alone.
  const char* at;      // the text the line points at
  std::string entry;
  std::string error;
};

// Wraps the body of one level into a whole file, which is why most rows expect an entry under
// levels[0].
std::string levelWith(const std::string& body) { return "{\"levels\": [{" + body + "}]}"; }
// A stop the parser accepts, for rows whose mistake lies elsewhere. It must stay above the table:
// objects at namespace scope in one file are initialised in the order they are defined, and the
// rows read this string while they are built.
const std::string kStop = R"({"name": "S", "at": [157.75, 25], "heading": 0})";

class MissionContentErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(MissionContentErrors, NameTheFileThePlaceAndTheEntry) {
  const BadCase& k = GetParam();
  missions::MissionLoad load = missions::parseMissionContent(k.text, "missions.json", shippedCity());
  // Comparing the whole list makes a second error line fail too. In the first row the 16 is the
  // 24th character of a one-line text, so, with columns counted from 1, the line starts
  // "missions.json:1:24: levels[0].number: ".
  EXPECT_EQ(load.errors, std::vector<std::string>{"missions.json:" + enginetest::lineColumnOf(k.text, k.at) + ": " +
                                                  k.entry + ": " + k.error});
  EXPECT_TRUE(load.content.levels.empty());  // nothing half-read is played
}

// The stops at x = 157.75 and x = 142.25 mirror each other about x = 150, 7.75 to either side.
// With heading 0 the first is accepted and the second is on the left. At 154.9, an offset of 4.9,
// the bay reaches into the lane; at 161, an offset of 11, it is too far out.
const BadCase kBadCases[] = {
    {"level out of range", levelWith(R"("number": 16, "target": 0, "stops": [])" ), "16", "levels[0].number",
     "must be a whole number from 1 to 15"},
    {"stop beside no road", levelWith(R"("number": 8, "target": 3, "stops": [{"name": "S", "at": [100, 100], "heading": 0}])"),
     "[100, 100]", "levels[0].stops[0].at", "must stand beside a road, facing along it"},
    {"target the stops cannot give",
     levelWith(R"("number": 8, "target": 4, "stops": [)" + kStop + "]"), "4,", "levels[0].target",
     "is more than the 3 passengers its stops hold"},
    // A stop is where a truck pulls over: a lay-by beside its lane, clear of the traffic in
    // it, its passengers off the road.
    {"stop facing across its road",
     levelWith(R"("number": 8, "target": 3, "stops": [{"name": "S", "at": [157.75, 25], "heading": 90}])"),
     "[157.75, 25]", "levels[0].stops[0].at", "must stand beside a road, facing along it"},
    {"stop on the left of its road",
     levelWith(R"("number": 8, "target": 3, "stops": [{"name": "S", "at": [142.25, 25], "heading": 0}])"),
     "[142.25, 25]", "levels[0].stops[0].at",
     "stands on the left of its road for its heading; stops are on the right-hand side"},
    {"stop in the traffic lane",
     levelWith(R"("number": 8, "target": 3, "stops": [{"name": "S", "at": [154.9, 25], "heading": 0}])"),
     "[154.9, 25]", "levels[0].stops[0].at",
     "its bay reaches into the traffic lane; a stop stands in a lay-by beside it, its bay's inner side at most 1.5 m "
     "inside the road's edge"},
    {"stop too far from its road",
     levelWith(R"("number": 8, "target": 3, "stops": [{"name": "S", "at": [161, 25], "heading": 0}])"),
     "[161, 25]", "levels[0].stops[0].at",
     "stands too far from its road: its bay's outer side is more than 3.5 m beyond the road's edge"},
    {"stop whose lay-by runs into a building",
     levelWith(R"("number": 8, "target": 3, "stops": [{"name": "S", "at": [-30, 57.75], "heading": 270}])"),
     "[-30, 57.75]", "levels[0].stops[0].at", "its lay-by runs into the building at [-32.2, 67.8]"},
    {"stop whose passengers wait on the crossing road",
     levelWith(R"("number": 8, "target": 3, "stops": [{"name": "S", "at": [57.75, 40], "heading": 0}])"),
     "[57.75, 40]", "levels[0].stops[0].at", "its passengers would wait on a road"},
    {"stop without a name", levelWith(R"("number": 8, "target": 3, "stops": [{"at": [154.5, 25], "heading": 0}])"),
     "{\"at\"", "levels[0].stops[0].name", "is missing"},
    {"loop of one point",
     levelWith(R"("number": 8, "target": 3, "stops": [)" + kStop + R"(], "cars": [{"points": [[154.5, 0]], "cars": 1, "speed": 8}])"),
     "[[154.5", "levels[0].cars[0].points", "must hold at least two points"},
    {"too many cars on a loop",
     levelWith(R"("number": 8, "target": 3, "stops": [)" + kStop +
               R"(], "cars": [{"points": [[154.5, 0], [154.5, 30]], "cars": 7, "speed": 8}])"),
     "7,", "levels[0].cars[0].cars", "must be a whole number from 1 to 6"},
    {"a level twice",
     R"({"levels": [{"number": 8, "target": 0, "stops": []}, {"number": 8, "target": 0, "stops": []}]})",
     "8, \"target\": 0, \"stops\": []}]", "levels[1].number", "level 8 is given twice"},
};

// Every row becomes a test of its own, so one failing row does not keep the others from running,
// and a new row needs no change here.
INSTANTIATE_TEST_SUITE_P(BrokenMissions, MissionContentErrors, ::testing::ValuesIn(kBadCases), enginetest::CaseName());

TEST(MissionContent, AMissingFileIsOneLineAndNoLevels) {
  enginetest::QuietLog quiet;
  missions::MissionLoad load = missions::loadMissionContent("/nonexistent/missions.json", shippedCity());
  // With no text to point into, the line keeps the usual form with 1:1 as its position and
  // "(file)" as its entry.
  EXPECT_EQ(load.errors, std::vector<std::string>{"/nonexistent/missions.json:1:1: (file): cannot be read: there is no such file"});
  EXPECT_TRUE(load.content.levels.empty());
}

}  // namespace
}  // namespace missiontest
