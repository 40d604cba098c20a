// The level set-up: objective table and tank filling, the level's objects, the cash text,
// the start report in both modes, random parking places, and the start point that the
// vehicle manager takes from the level number read on creation.
#include <climits>
#include <set>

#include "level/vehicle_manager.h"
#include "level_world.h"
#include "platform/packages/car-controller/car_controller.h"

namespace leveltest {
namespace {

using gamestate::Constants;
using level::LevelManager;

constexpr const char* kFirst = "Fill the Tanker from oil refinery";
constexpr const char* kFill = "Drive Carefully and fill the Tanker from oil refinery";
constexpr const char* kDeliver = "Drive Carefully and deliver the oil to pointed Petrol Pump";

class LevelManagerTest : public LevelWorld {
 protected:
  // What the objective dialog says until the set-up writes it.
  LevelManagerTest() {
    extraBuild = [](engine::Scene&, Level& l) { l.objectiveText->text = "scene objective"; };
  }
};

TEST_F(LevelManagerTest, ObjectiveAndTankFillFollowTheLevelTable) {
  struct Case {
    int levelno;
    bool presetFill;  // the flag as an earlier step left it
    std::string text;
    bool tankFill;
    int played = 0;  // 0: the stored level; stored levels outside 1..15 play level 1
  };
  const Case cases[] = {
      {1, false, kFirst, true},      {2, true, kDeliver, false},  {3, false, kFill, true},
      {8, true, kDeliver, false},    {14, true, kDeliver, false}, {15, false, kFill, true},
      {0, false, kFirst, true, 1},   {16, true, kFirst, true, 1}, {-3, false, kFirst, true, 1},
      {INT_MIN, true, kFirst, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("levelno " + std::to_string(c.levelno));
    prefs().setInt("levelno", c.levelno);
    engine.loadSceneNow(kLevelScene);
    // Without the flags' reset the set-up alone decides the flag.
    engine.find("Constants")->getComponent<Constants>()->setEnabled(false);
    Constants::tankFill = c.presetFill;
    frames();
    EXPECT_EQ(Constants::tankFill, c.tankFill);
    const int played = c.played ? c.played : c.levelno;
    EXPECT_EQ(LevelManager::LevelNumber, played);
    EXPECT_EQ(lv.objectiveText->text, c.text);
    EXPECT_TRUE(shown(lv.objective));
    for (int n = 1; n <= LevelManager::kLevelCount; ++n)
      EXPECT_EQ(shown(lv.manager->gameObject().child(n - 1)), n == played) << "level object " << n;
  }
}

// The flags' reset starts before the set-up, so it cannot undo the filling flag.
TEST_F(LevelManagerTest, TankFillSurvivesTheFlagsReset) {
  for (int levelno : {1, 2}) {
    SCOPED_TRACE(levelno);
    Constants::tankFill = levelno == 2;  // the opposite, left from an earlier level
    prefs().setInt("levelno", levelno);
    startLevel();
    EXPECT_EQ(Constants::tankFill, levelno == 1);
  }
}

TEST_F(LevelManagerTest, CashTextShowsTheStoredCash) {
  startLevel();
  EXPECT_EQ(lv.cash->text, "0");
  prefs().setInt("cash", 4000);
  startLevel();
  EXPECT_EQ(lv.cash->text, "4000");
}

TEST_F(LevelManagerTest, StartResetsTheLevelsPassengerStatics) {
  LevelManager::passenger = 4;
  LevelManager::lastparking = nullptr;
  prefs().setInt("levelno", 3);
  startLevel();
  lv.manager->SetParking(1);
  ASSERT_NE(LevelManager::lastparking, nullptr);
  LevelManager::passenger = 2;
  startLevel();  // a reload, as restart does
  EXPECT_EQ(LevelManager::lastparking, nullptr);
  EXPECT_EQ(LevelManager::passenger, 0);
  EXPECT_EQ(LevelManager::TotalsParking, 1);  // kept: this level did not call SetParking
}

TEST_F(LevelManagerTest, LevelStartIsReportedWithTheModeLabel) {
  withAnalytics();
  struct Case {
    bool freeMode;
    std::string mode;
  };
  for (const Case& c : {Case{false, "day_mode"}, Case{true, "snow_mode"}}) {
    SCOPED_TRACE(c.mode);
    gamestate::freeMode = c.freeMode;
    prefs().setInt("levelno", 6);
    const auto before = sentNamed("level_start").size();
    startLevel();
    const auto sent = sentNamed("level_start");
    ASSERT_EQ(sent.size(), before + 1);
    const std::vector<analytics::Parameter> expected = {
        {"level_name", "haulwise"}, {"level_name", c.mode}, {"level", 6}};
    EXPECT_EQ(sent.back().parameters, expected);
  }
}

TEST_F(LevelManagerTest, WithoutAnAnalyticsManagerTheLevelStillStarts) {
  ASSERT_EQ(monetisation::FireBaseManager::Instance, nullptr);
  prefs().setInt("levelno", 2);
  startLevel();
  EXPECT_EQ(lv.objectiveText->text, kDeliver);
  EXPECT_TRUE(shown(lv.manager->gameObject().child(1)));
}

TEST_F(LevelManagerTest, SetParkingPicksDifferentPlacesAndDetachesThem) {
  struct Case {
    int asked;
    int picked;
  };
  for (const Case& c : {Case{3, 3}, Case{5, 5}, Case{7, 5}, Case{0, 0}}) {
    SCOPED_TRACE("asked " + std::to_string(c.asked));
    prefs().setInt("levelno", 1);
    startLevel();
    std::vector<GameObject*> before;
    for (int i = 0; i < lv.parking->childCount(); ++i) before.push_back(lv.parking->child(i));
    lv.manager->SetParking(c.asked);
    EXPECT_EQ(LevelManager::TotalsParking, c.asked);
    EXPECT_EQ(lv.parking->childCount(), 5 - c.picked);
    std::set<GameObject*> chosen;
    for (GameObject* place : before) {
      if (place->parent() == lv.parking) {
        EXPECT_FALSE(place->activeSelf()) << place->name();
        continue;
      }
      EXPECT_EQ(place->parent(), nullptr) << place->name();
      EXPECT_TRUE(place->activeInHierarchy()) << place->name();
      chosen.insert(place);
    }
    EXPECT_EQ(static_cast<int>(chosen.size()), c.picked);
    if (c.picked > 0) {
      EXPECT_TRUE(chosen.count(LevelManager::lastparking));
    } else {
      EXPECT_EQ(LevelManager::lastparking, nullptr);
    }
  }
}

TEST_F(LevelManagerTest, LastPickIsTheLastParkingPlace) {
  startLevel();
  lv.manager->SetParking(2);
  GameObject* first = LevelManager::lastparking;
  lv.manager->SetParking(1);  // a further pick among the three left
  EXPECT_NE(LevelManager::lastparking, first);
  EXPECT_EQ(lv.parking->childCount(), 2);
  EXPECT_GE(lv.manager->rand, 0);
  EXPECT_LT(lv.manager->rand, 3);
}

// The vehicle manager is made after the level set-up and reads the level number that the
// set-up took from "levelno" on its creation.
TEST_F(LevelManagerTest, VehicleStartsOnTheLevelsCareerOrFreeModeStartPoint) {
  struct Case {
    bool freeMode;
    int levelno;
    engine::Vec3 at;
  };
  const Case cases[] = {{false, 1, {1, 0, 0}}, {false, 4, {4, 0, 0}}, {true, 1, {0, 0, 1}}, {true, 9, {0, 0, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE((c.freeMode ? "free mode, level " : "career, level ") + std::to_string(c.levelno));
    gamestate::freeMode = c.freeMode;
    prefs().setInt("levelno", c.levelno);
    startLevel();
    GameObject* truck = engine.findObjectOfType<level::VehicleManager>()->selectedVehicle;
    ASSERT_NE(truck, nullptr);
    EXPECT_TRUE(truck->activeInHierarchy());
    EXPECT_EQ(truck->tag(), "Player");
    const engine::Vec3 p = truck->transform().position();
    EXPECT_NEAR(p.x, c.at.x, 1e-4);
    EXPECT_NEAR(p.z, c.at.z, 1e-4);
  }
}

}  // namespace
}  // namespace leveltest
