/*
 * Checks the shipped city, the road and bay lookups, and the wording of errors that name an entry
 * in words, such as "level 3" or "pump 2". A broken case parses the shipped text, lets its lambda
 * damage one entry, loads the result from memory and searches the joined errors for the expected
 * line. Edits use indexes from 0 while the messages count from 1, so an edit to levels[2] is
 * reported as level 3. The expected names come from the city file and must change along with it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "level/city_content.h"
#include "platform/engine/case_name.h"

namespace {

using Json = nlohmann::json;

// Gives empty text if the file cannot be opened; the callers then fail at parsing.
std::string shippedText() {
  std::ifstream in(HW_CITY_FILE);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Serves both as the text that is searched for an expected error and as the message printed on
// failure.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(CityContent, ShippedCityLoadsWithFifteenLevelsInOrder) {
  level::CityLoad load = level::loadCityContent(HW_CITY_FILE);
  ASSERT_TRUE(load.ok()) << joined(load.errors);
  const auto& c = load.content;
  // Fatal, because the loop reads 15 levels by index.
  ASSERT_EQ(c.levels.size(), 15u);
  for (int n = 1; n <= 15; ++n) {
    const auto& l = c.levels[n - 1];
    EXPECT_EQ(l.number, n);
    // The refinery and the pumps take turns: levels 1, 3 up to 15 end at the refinery, levels 2 to
    // 14 at a pump.
    EXPECT_EQ(l.atRefinery(), n % 2 == 1) << "level " << n;
    EXPECT_GT(l.minutes, 0);
    // Every target is somewhere a tanker can stand off the road.
    EXPECT_EQ(c.roadAt(c.targetBay(l).at), nullptr) << "level " << n;
  }
  EXPECT_EQ(c.levelsMin().size(), 15u);
  EXPECT_FALSE(c.water.empty());
  EXPECT_FALSE(c.obstacles.empty());
  // The duplicate-name case copies the first pump's name to the second, so it needs two of them.
  EXPECT_GE(c.pumps.size(), 2u);
}

TEST(CityContent, TargetBayOfAPumpLevelIsThatPump) {
  level::CityLoad load = level::parseCityContent(shippedText(), "city.json");
  ASSERT_TRUE(load.ok());
  const auto& c = load.content;
  const auto& two = c.levels[1];
  const level::CityPump* p = c.pump(two.target);
  ASSERT_NE(p, nullptr);
  // The bay reached through the level must be the one found by the pump's name; one coordinate is
  // enough to tell them apart from a mix-up along x.
  EXPECT_FLOAT_EQ(c.targetBay(two).at.x, p->bay.at.x);
  EXPECT_FLOAT_EQ(c.targetBay(c.levels[0]).at.y, c.refinery.bay.at.y);
}

TEST(CityContent, RoadAtKnowsTheRoadRectangle) {
  level::CityContent c;
  // Half of 10 is 5, so the points at 4.9 and 5.1 sit just inside and just outside the edge, and
  // 51 is just past the end at 50.
  c.roadWidth = 10;
  c.roads.push_back({"A", {-50, 0}, {50, 0}});
  c.roads.push_back({"B", {0, -50}, {0, 50}});
  // Points far from (0, 0) are used because both roads cover the crossing, where either name could
  // be the answer.
  EXPECT_EQ(c.roadAt({40, 4.9f})->name, "A");
  EXPECT_EQ(c.roadAt({4.9f, -40})->name, "B");
  EXPECT_EQ(c.roadAt({40, 5.1f}), nullptr);
  EXPECT_EQ(c.roadAt({51, 0}), nullptr);
}

// A broken copy of the shipped city and the error line it must give.
struct BadCase {
  const char* what;
  // Works on a fresh parse of the shipped text, so cases cannot affect one another.
  std::function<void(Json&)> breakIt;
  // Searched for as a part of the output, so it may stop before the end of the message.
  const char* error;
};

// Lets GoogleTest print the description of a failing case in place of the bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class CityContentErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CityContentErrors, NamesTheFileAndTheEntry) {
  Json city = Json::parse(shippedText());
  GetParam().breakIt(city);
  level::CityLoad load = level::parseCityContent(city.dump(1), "city.json");
  EXPECT_FALSE(load.ok());
  // A search, not an equality: one edit may cause further errors, and those do not fail the case.
  // The whole list is printed when the line is not there.
  EXPECT_NE(joined(load.errors).find(GetParam().error), std::string::npos) << joined(load.errors);
}

// The outer list names one damaged entry per case. Where an entry has a name, the expected line
// may carry it too, as in road 1 "South Road", so renaming it in the city file breaks the case.
const BadCase kBadCases[] = {
    {"odd level at a pump", [](Json& c) { c["levels"][2]["target"] = "Pine Pump"; },
     "city.json: level 3: target must be \"refinery\" on odd levels"},
    {"even level at an unknown pump", [](Json& c) { c["levels"][3]["target"] = "Nowhere"; },
     "city.json: level 4: target \"Nowhere\" is not a pump of the city"},
    {"even level at the refinery", [](Json& c) { c["levels"][1]["target"] = "refinery"; },
     "city.json: level 2: target \"refinery\" is not a pump of the city"},
    {"a level missing", [](Json& c) { c["levels"].erase(14); },
     "city.json: \"levels\" must hold 15 levels, it holds 14"},
    {"levels out of order", [](Json& c) { c["levels"][4]["number"] = 6; },
     "city.json: level 5: \"number\" must be 5 (levels are listed in order)"},
    {"no minutes", [](Json& c) { c["levels"][6].erase("minutes"); }, "city.json: level 7: \"minutes\" is missing"},
    {"zero minutes", [](Json& c) { c["levels"][6]["minutes"] = 0; }, "city.json: level 7: \"minutes\" must be positive"},
    {"free-mode start without a heading", [](Json& c) { c["levels"][0]["truckpos"].erase("heading"); },
     "city.json: level 1 truckpos: \"heading\" is missing"},
    {"start off the roads", [](Json& c) { c["levels"][0]["start"]["at"] = {-100, -100}; },
     "city.json: level 1 start: does not lie on a road"},
    {"start in the river", [](Json& c) { c["levels"][0]["start"]["at"] = {184, 0}; },
     "city.json: level 1 start: lies in water \"River\""},
    {"start on an obstacle", [](Json& c) { c["levels"][0]["start"]["at"] = c["obstacles"][0]["at"]; },
     "city.json: level 1 start: is blocked by obstacle \"Road Works Oak\""},
    {"building on a road", [](Json& c) { c["buildings"][0]["at"] = {-50, 0}; },
     "city.json: building 1: stands on road \"Oak Avenue\""},
    {"building with no height", [](Json& c) { c["buildings"][1]["size"][1] = 0; },
     "city.json: building 2: \"size\" must be positive"},
    {"colour out of range", [](Json& c) { c["buildings"][0]["colour"] = {0.5, 2, 0.5}; },
     "city.json: building 1: \"colour\" values must lie within 0..1"},
    {"crooked road", [](Json& c) { c["roads"][0]["to"] = {157, -140}; },
     "city.json: road 1 \"South Road\": must run straight along x or z"},
    {"intersection beside the roads", [](Json& c) { c["intersections"][0]["at"] = {-100, -100}; },
     "city.json: intersection \"West Avenue x South Road\": does not lie where two roads cross"},
    {"two pumps of one name", [](Json& c) { c["pumps"][1]["name"] = c["pumps"][0]["name"]; },
     "city.json: pump 2 \"Pine Pump\": the name is already taken"},
    {"pump bay on the road", [](Json& c) { c["pumps"][0]["at"] = {50, 0}; },
     "city.json: pump \"Pine Pump\": its bay lies on a road"},
    {"tree on a road", [](Json& c) { c["trees"][0] = {150, 0}; }, "city.json: tree 1: stands on road \"East Avenue\""},
    {"tree in the lake", [](Json& c) { c["trees"][0] = {100, -100}; }, "city.json: tree 1: stands in water \"Lake\""},
    {"building in a pump's lane",
     [](Json& c) {
       // The first coordinate is the pump's own and the second is 10 further on, which puts the
       // building in front of the bay. It is the pump that is reported, not the building that was
       // moved.
       c["buildings"][0]["at"] = {c["pumps"][0]["at"][0], c["pumps"][0]["at"][1].get<float>() + 10};
       c["buildings"][0]["size"] = {6, 6, 6};
     },
     "city.json: pump \"Pine Pump\": its bay is blocked by building 1"},
    {"unknown obstacle kind", [](Json& c) { c["obstacles"][0]["kind"] = "wall"; },
     "city.json: obstacle 1 \"Road Works Oak\": \"kind\" must be \"barrier\", \"crate\" or \"cone\""},
    {"level obstacle without size", [](Json& c) { c["levels"][2]["obstacles"][0].erase("size"); },
     "city.json: level 3 obstacle 1 \"Cone 1\": \"size\" is missing"},
    {"refinery bay off its site", [](Json& c) { c["refinery"]["bay"] = {0, 0}; },
     "city.json: refinery: \"bay\" must lie on the refinery's site"},
    {"water turned inside out", [](Json& c) { c["water"][0]["max"] = {0, 0}; },
     "city.json: water 1 \"Lake\": \"max\" must lie beyond \"min\" on both axes"},
    {"no ground", [](Json& c) { c.erase("ground"); }, "city.json: \"ground\" must be an object"},
    {"text for a number", [](Json& c) { c["roadWidth"] = "wide"; }, "city.json: \"roadWidth\" must be a number"},
};

// The description becomes the test's name, so it has to stay unique within the list.
INSTANTIATE_TEST_SUITE_P(BrokenCity, CityContentErrors, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return enginetest::testName(info.param.what); });

TEST(CityContent, BrokenJsonNamesTheLine) {
  level::CityLoad load = level::parseCityContent("{\n \"roads\": [\n  {\"name\": ,}\n ]\n}\n", "city.json");
  // Fatal, since the next line reads the first element; it also shows that bad syntax gives a
  // single error and no follow-ups.
  ASSERT_EQ(load.errors.size(), 1u);
  EXPECT_EQ(load.errors[0], "city.json: line 3: not valid JSON");
}

TEST(CityContent, MissingFileIsReportedNotThrown) {
  level::CityLoad load = level::loadCityContent("/nonexistent/city.json");
  ASSERT_EQ(load.errors.size(), 1u);
  // rfind with position 0 can match at the very start alone, so this is a test for a prefix. The
  // expected line begins with the file's name without its folder, and what follows the prefix is
  // left open.
  EXPECT_EQ(load.errors[0].rfind("city.json: cannot be read", 0), 0u);
}

}  // namespace
