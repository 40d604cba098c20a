/*
 * Holds the city loader to both sides of its contract: the shipped file must load clean and keep
 * its rules for fifteen levels, and damaged input must come back as error lines instead of an
 * exception. The table of broken cities works on the shipped text: it is parsed to JSON, a case
 * edits the tree, and the tree is dumped and handed to the loader. The same dump and tree then
 * serve to check that the reported line and column land on the value at fault. Since the cases
 * edit the shipped city in place, they lean on its coordinates, names and list order, and a change
 * to that file can call for one here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "level/city_content.h"
#include "support/case_name.h"
#include "support/content_cases.h"
#include "support/quiet_log.h"

namespace {

using Json = nlohmann::json;

// A file that cannot be opened gives an empty string here; the cases that parse it would then fail
// with a JSON exception, not with a message about the file.
std::string shippedText() {
  std::ifstream in(HW_CITY_FILE);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Levels are numbered from 1 and stored from 0, so level n is levels[n - 1]. Odd levels deliver to
// the refinery and even ones to a pump, which is also what the first broken cases below violate.
TEST(CityContent, ShippedCityLoadsWithFifteenLevelsInOrder) {
  level::CityLoad load = level::loadCityContent(HW_CITY_FILE);
  ASSERT_TRUE(load.ok()) << joined(load.errors);
  const auto& c = load.content;
  ASSERT_EQ(c.levels.size(), 15u);
  for (int n = 1; n <= 15; ++n) {
    const auto& l = c.levels[n - 1];
    EXPECT_EQ(l.number, n);
    EXPECT_EQ(l.atRefinery(), n % 2 == 1) << "level " << n;
    EXPECT_GT(l.minutes, 0);
    // Every target is somewhere a tanker can stand off the road.
    EXPECT_EQ(c.roadAt(c.targetBay(l).at), nullptr) << "level " << n;
  }
  EXPECT_EQ(c.levelsMin().size(), 15u);
  EXPECT_FALSE(c.water.empty());
  EXPECT_FALSE(c.obstacles.empty());
  EXPECT_GE(c.pumps.size(), 2u);
}

TEST(CityContent, TargetBayOfAPumpLevelIsThatPump) {
  // The second argument is the name the error lines start with; nothing is opened under it.
  level::CityLoad load = level::parseCityContent(shippedText(), "city.json");
  ASSERT_TRUE(load.ok());
  const auto& c = load.content;
  // Index 1 is level 2, an even one, so its target is a pump's name; index 0 is level 1, whose bay
  // is the refinery's own.
  const auto& two = c.levels[1];
  const level::CityPump* p = c.pump(two.target);
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(c.targetBay(two).at.x, p->bay.at.x);
  EXPECT_FLOAT_EQ(c.targetBay(c.levels[0]).at.y, c.refinery.bay.at.y);
}

// Uses a hand-made city so that the edges are known: a width of 10 reaches 5 to either side of the
// middle line, so 4.9 is on the road and 5.1 is off it. The probes stand 40 along one road, well
// clear of the other. The point at 51 is on A's middle line but 1 past its end, so a road must not
// be extended beyond its end points.
TEST(CityContent, RoadAtKnowsTheRoadRectangle) {
  level::CityContent c;
  c.roadWidth = 10;
  c.roads.push_back({"A", {-50, 0}, {50, 0}});
  c.roads.push_back({"B", {0, -50}, {0, 50}});
  EXPECT_EQ(c.roadAt({40, 4.9f})->name, "A");
  EXPECT_EQ(c.roadAt({4.9f, -40})->name, "B");
  EXPECT_EQ(c.roadAt({40, 5.1f}), nullptr);
  EXPECT_EQ(c.roadAt({51, 0}), nullptr);
}

// "levels[3].start" -> "/levels/3/start" (the entries of the city are plain names).
Json::json_pointer pointerOf(const std::string& entry) {
  std::string p;
  for (char ch : entry) {
    if (ch == '.' || ch == '[')
      p += '/';
    else if (ch != ']')
      p += ch;
  }
  // A JSON pointer must be empty or start with a slash, otherwise the library throws; "roads[1]"
  // has become "roads/1" by now and gets its slash here.
  return Json::json_pointer(p.empty() || p[0] == '/' ? p : "/" + p);
}

std::size_t offsetOf(const std::string& text, std::size_t line, std::size_t column) {
  std::size_t at = 0;
  for (std::size_t l = 1; l < line; ++l) {
    at = text.find('\n', at);
    if (at == std::string::npos) return text.size();
    ++at;
  }
  return at + column - 1;
}

// The error line "city.json:LINE:COLUMN: ENTRY: WHAT" is in the list, and LINE:COLUMN is
// where the entry's value starts in the text (its object's, for an entry that is missing).
::testing::AssertionResult pointsAtTheEntry(const std::vector<std::string>& errors,
                                            const std::string& text, const Json& city,
                                            const std::string& entry, const std::string& what) {
  // The brackets and dots of the entry are escaped, as "[2]" would otherwise be a character class
  // that matches a bare 2. The groups are the line, the column and the message; the message is
  // compared as plain text below, so it needs no escaping.
  std::regex line("city\\.json:([0-9]+):([0-9]+): " +
                  std::regex_replace(entry, std::regex(R"([\[\].])"), R"(\$&)") + ": (.*)");
  for (const std::string& e : errors) {
    std::smatch m;
    // Lines that do not fit are passed over, so a case may cause further errors besides the one it
    // names.
    if (!std::regex_match(e, m, line) || m[3] != what) continue;
    // For a missing entry the pointer climbs until something exists: with "levels[6].minutes"
    // erased it stops at levels[6], whose opening brace is then the expected place. The climb ends
    // at the root at the latest, which is always there.
    Json::json_pointer at = pointerOf(entry);
    while (!city.contains(at)) at = at.parent_pointer();
    const Json& value = city[at];
    // A list or object is compared by its opening bracket alone, because dump() without an indent
    // lays it out differently from the indented text. Plain values are compared whole, strings
    // with their quotes.
    std::string expected = value.is_structured() ? value.dump().substr(0, 1) : value.dump();
    std::size_t offset = offsetOf(text, std::stoul(m[1]), std::stoul(m[2]));
    if (text.compare(offset, expected.size(), expected) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << e << "\npoints at: " << text.substr(offset, 40) << "\nnot at: " << expected;
  }
  return ::testing::AssertionFailure() << "no line for " << entry << ": " << what << " in\n"
                                       << joined(errors);
}

// A broken copy of the shipped city and the error it must give.
struct BadCase {
  // Also the source of the test's name, so it should differ from case to case.
  const char* what;
  // Edits the parsed city in place, before it is turned back into text.
  std::function<void(Json&)> breakIt;
  // The path as the loader writes it, with list indices from 0: "levels[2]" is level 3.
  const char* entry;
  // The whole message after the entry, compared exactly.
  const char* error;
};

// GoogleTest finds this by argument lookup and prints the description for a failing case, where it
// would otherwise dump the struct's bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class CityContentErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CityContentErrors, PointAtTheEntry) {
  // Parsed afresh for each case, so that one case's damage does not reach the next.
  Json city = Json::parse(shippedText());
  GetParam().breakIt(city);
  // The indent puts members on lines of their own, which makes the reported line meaningful. The
  // library sorts object keys, so positions hold for this dump and not for the shipped file.
  std::string text = city.dump(1);
  level::CityLoad load = level::parseCityContent(text, "city.json");
  EXPECT_FALSE(load.ok());
  EXPECT_TRUE(pointsAtTheEntry(load.errors, text, city, GetParam().entry, GetParam().error));
}

const BadCase kBadCases[] = {
    {"odd level at a pump", [](Json& c) { c["levels"][2]["target"] = "Pine Pump"; },
     "levels[2].target", "must be \"refinery\" on odd levels"},
    {"even level at an unknown pump", [](Json& c) { c["levels"][3]["target"] = "Nowhere"; },
     "levels[3].target", "\"Nowhere\" is not a pump of the city"},
    {"even level at the refinery", [](Json& c) { c["levels"][1]["target"] = "refinery"; },
     "levels[1].target", "\"refinery\" is not a pump of the city"},
    {"a level missing", [](Json& c) { c["levels"].erase(14); }, "levels",
     "must hold 15 levels, it holds 14"},
    {"levels out of order", [](Json& c) { c["levels"][4]["number"] = 6; }, "levels[4].number",
     "must be 5 (levels are listed in order)"},
    {"no minutes", [](Json& c) { c["levels"][6].erase("minutes"); }, "levels[6].minutes",
     "is missing"},
    {"zero minutes", [](Json& c) { c["levels"][6]["minutes"] = 0; }, "levels[6].minutes",
     "must be a positive number"},
    {"free-mode start without a heading",
     [](Json& c) { c["levels"][0]["truckpos"].erase("heading"); }, "levels[0].truckpos.heading",
     "is missing"},
    {"start off the roads",
     [](Json& c) {
       // A braced pair of numbers becomes a JSON list of two, the form the city uses for its
       // points.
       c["levels"][0]["start"]["at"] = {-100, -100};
     },
     "levels[0].start", "does not lie on a road"},
    {"start in the river",
     [](Json& c) {
       c["levels"][0]["start"]["at"] = {184, 0};
     },
     "levels[0].start", "lies in water \"River\""},
    {"start on an obstacle",
     [](Json& c) { c["levels"][0]["start"]["at"] = c["obstacles"][0]["at"]; }, "levels[0].start",
     "is blocked by obstacle \"Road Works Oak\""},
    {"start on the wrong side of the road",
     [](Json& c) {
       // 46.5 and 53.5, the x of the starts in the next cases, lie 3.5 m either side of x = 50:
       // the same road, but the lane for the opposite heading.
       c["levels"][0]["start"]["at"] = {46.5, -125};
     },
     "levels[0].start", "does not stand in a lane facing along it (traffic keeps to the right)"},
    {"free-mode start facing across its road",
     [](Json& c) { c["levels"][0]["truckpos"]["heading"] = 90; }, "levels[0].truckpos",
     "does not stand in a lane facing along it (traffic keeps to the right)"},
    {"start 13 m behind a cone",
     [](Json& c) {
       // The cone goes into the level's own list, so this also shows that a level's obstacles
       // count for its start, as the city's do.
       c["levels"][0]["obstacles"] =
           Json::parse(R"([{"name": "Cone", "kind": "cone", "at": [53.5, -112], "size": [0.7, 1, 0.7], "heading": 0}])");
     },
     "levels[0].start", "has obstacle \"Cone\" within 25 m of road ahead"},
    {"start facing a pond across its lane",
     [](Json& c) {
       // The pond begins at z = -72, 8 m ahead of this start and so within the 25 m, and its 50 to
       // 57 in x spans the lane around 53.5.
       c["levels"][0]["start"]["at"] = {53.5, -80};
       c["levels"][0]["truckpos"]["at"] = {53.5, -80};
       c["water"].push_back(Json::parse(R"({"name": "Pond", "min": [50, -72], "max": [57, -68]})"));
     },
     "levels[0].start", "has water \"Pond\" within 25 m of road ahead"},
    {"start with no way to its target",
     [](Json& c) {
       // Down East Avenue: crates ahead, road works to the right, a dead end to the left.
       c["levels"][0]["start"] = Json::parse(R"({"at": [146.5, 120], "heading": 180})");
       // The crates lie 120 m down the road from the start, far past the 25 m looked at ahead of
       // it, so the case reaches the search for a route.
       c["obstacles"].push_back(Json::parse(R"({"name": "Crates", "kind": "crate", "at": [146, 0], "size": [3, 2, 3], "heading": 30})"));
     },
     "levels[0].start", "has no way along open lanes to its target \"refinery\""},
    {"building on a road",
     [](Json& c) {
       c["buildings"][0]["at"] = {-50, 0};
     },
     "buildings[0]", "stands on road \"Oak Avenue\""},
    {"building with no height", [](Json& c) { c["buildings"][1]["size"][1] = 0; },
     "buildings[1].size[1]", "must be a positive number"},
    {"colour out of range",
     [](Json& c) {
       // Just the middle channel is out of range, so the error has to name index 1 and not the
       // colour as a whole.
       c["buildings"][0]["colour"] = {0.5, 2, 0.5};
     },
     "buildings[0].colour[1]", "must be a number from 0 to 1"},
    {"crooked road",
     [](Json& c) {
       c["roads"][0]["to"] = {157, -140};
     },
     "roads[0]", "must run straight along x or z and have two different ends"},
    {"a road ending at the river with no railing", [](Json& c) { c.erase("railings"); }, "roads[1]",
     "ends 15 m from water \"River\" with no railing across its way"},
    {"a railing narrower than the road it closes",
     [](Json& c) { c["railings"][1]["from"] = {169.5, -52}; }, "roads[1]",
     "ends 15 m from water \"River\" with no railing across its way"},
    {"a railing along the road instead of across it",
     [](Json& c) { c["railings"][1] = Json::parse(R"({"name": "R", "from": [158, -58], "to": [168, -58]})"); },
     "roads[1]", "ends 15 m from water \"River\" with no railing across its way"},
    {"a railing on a road",
     [](Json& c) { c["railings"][0] = Json::parse(R"({"name": "R", "from": [150, -166], "to": [150, -134]})"); },
     "railings[0]", "stands on road \"South Road\""},
    {"a railing in the river",
     [](Json& c) { c["railings"][0] = Json::parse(R"({"name": "R", "from": [180, -166], "to": [180, -134]})"); },
     "railings[0]", "stands in water \"River\""},
    {"crooked railing", [](Json& c) { c["railings"][2]["to"] = {170, 66}; }, "railings[2]",
     "must run straight along x or z and have two different ends"},
    {"intersection beside the roads",
     [](Json& c) {
       c["intersections"][0]["at"] = {-100, -100};
     },
     "intersections[0].at", "does not lie where two roads cross"},
    {"two pumps of one name", [](Json& c) { c["pumps"][1]["name"] = c["pumps"][0]["name"]; },
     "pumps[1].name", "is already taken"},
    {"pump bay on the road",
     [](Json& c) {
       c["pumps"][0]["at"] = {50, 0};
     },
     "pumps[0]", "its bay lies on a road; it must stand beside one"},
    {"tree on a road",
     [](Json& c) {
       c["trees"][0] = {150, 0};
     },
     "trees[0]", "stands on road \"East Avenue\""},
    {"tree in the lake",
     [](Json& c) {
       c["trees"][0] = {100, -100};
     },
     "trees[0]", "stands in water \"Lake\""},
    {"building in a pump's lane",
     [](Json& c) {
       // Puts the building's middle 10 m along z from the pump. With the 6 m size set next it
       // covers 7 to 13 m, and the shipped building's size plays no part. The error is expected at
       // the pump, with the building named in its text.
       c["buildings"][0]["at"] = {c["pumps"][0]["at"][0], c["pumps"][0]["at"][1].get<float>() + 10};
       c["buildings"][0]["size"] = {6, 6, 6};
     },
     "pumps[0]", "its bay is blocked by buildings[0]"},
    {"unknown obstacle kind", [](Json& c) { c["obstacles"][0]["kind"] = "wall"; },
     "obstacles[0].kind", "must be \"barrier\", \"crate\" or \"cone\""},
    {"level obstacle without size", [](Json& c) { c["levels"][2]["obstacles"][0].erase("size"); },
     "levels[2].obstacles[0].size", "is missing"},
    {"refinery bay off its site",
     [](Json& c) {
       c["refinery"]["bay"] = {0, 0};
     },
     "refinery.bay", "must lie on the refinery's site"},
    {"water turned inside out",
     [](Json& c) {
       // This is inside out only while the first water's "min" is zero or more on some axis.
       c["water"][0]["max"] = {0, 0};
     },
     "water[0].max", "must lie beyond \"min\" on both axes"},
    {"no ground", [](Json& c) { c.erase("ground"); }, "ground", "is missing"},
    {"text for a number", [](Json& c) { c["roadWidth"] = "wide"; }, "roadWidth",
     "must be a positive number"},
    {"a list for an object", [](Json& c) { c["refinery"] = Json::array(); }, "refinery",
     "must be an object"},
    {"a level that is not an object", [](Json& c) { c["levels"][8] = 9; }, "levels[8]",
     "must be an object"},
    {"a point of one number", [](Json& c) { c["pumps"][0]["at"] = {5}; }, "pumps[0].at",
     "must be a list of 2 numbers"},
};

// GoogleTest wants test names that are unique and made of plain characters, hence the conversion
// of the description.
INSTANTIATE_TEST_SUITE_P(BrokenCity, CityContentErrors, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return enginetest::testName(info.param.what); });

TEST(CityContent, BrokenJsonNamesTheLine) {
  level::CityLoad load = level::parseCityContent("{\n \"roads\": [\n  {\"name\": ,}\n ]\n}\n", "city.json");
  ASSERT_EQ(load.errors.size(), 1u);
  EXPECT_EQ(load.errors[0],
            "city.json:3:12: roads[0].name: not valid JSON: unexpected ','; expected '[', '{', or "
            "a literal");
}

// Text that is not JSON is refused whole, in one line at the point where it broke.
TEST(CityContent, DamagedTextIsOneLineAtTheBreak) {
  const std::string shipped = shippedText();
  std::string huge = shipped;
  // The 13 skips the quoted key, the colon and the space, leaving the two digits of 14 to be
  // replaced. The value is part of the search, so a new road width in the city needs a new text
  // here. 1e400 is valid JSON but past the largest double, about 1.8e308.
  huge.replace(huge.find("\"roadWidth\": 14") + 13, 2, "1e400");
  // Points just past the key, colon and space, where the first level's value begins; cutting there
  // leaves a key with no value.
  const std::size_t minutes = shipped.find("\"minutes\": ") + 11;
  struct Case {
    const char* what;
    std::string text;
    const char* at;  // the line and column of this text; empty: the end
    std::string error;
  };
  const Case cases[] = {
      {"number too large for a double", huge, "1e400", "roadWidth: the number 1e400 is too large"},
      {"cut short", shipped.substr(0, minutes), "",
       "levels[0].minutes: not valid JSON: unexpected end of input; expected '[', '{', or a "
       "literal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    level::CityLoad load = level::parseCityContent(c.text, "city.json");
    // Comparing the whole list also proves that no second error follows the first.
    EXPECT_EQ(load.errors,
              std::vector<std::string>{"city.json:" + enginetest::lineColumnOf(c.text, c.at) +
                                       ": " + c.error});
  }
}

TEST(CityContent, MissingFileIsReportedNotThrown) {
  level::CityLoad load = level::loadCityContent("/nonexistent/city.json");
  ASSERT_EQ(load.errors.size(), 1u);
  // With no text to point into, the line keeps its usual shape with position 1:1 and "(file)" for
  // the entry.
  EXPECT_EQ(load.errors[0],
            "/nonexistent/city.json:1:1: (file): cannot be read: there is no such file");
}

TEST(CityContent, PathsThatAreNotSmallFilesAreRefusedUnread) {
  enginetest::QuietLog quiet;
  // Declared outside the loop so that it outlives the paths made with it.
  enginetest::TempFolder folder;
  for (const auto& c : enginetest::refusedPaths(folder, "city.json")) {
    SCOPED_TRACE(c.what);
    level::CityLoad load = level::loadCityContent(c.path);
    EXPECT_EQ(load.errors, std::vector<std::string>{c.error});
    EXPECT_FALSE(load.ok());
  }
}

}  // namespace
