// The run-time flags: cleared by the component's start, reachable through the describe
// table by their own names, as the scenario runner reads them.
#include "game-state/constants.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

using gamestate::Constants;

const std::set<std::string> kFlagNames = {"LevelOver",   "tankFill",       "starttime",
                                          "tiltcontrol", "steercontrol",   "gameOver",
                                          "collectAllCoins", "CompleteBeforeTime", "vehicleparked"};

class ConstantsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    info = engine::TypeRegistry::find("Constants");
    ASSERT_NE(info, nullptr);
  }
  void TearDown() override { Constants::reset(); }
  // Every static field of the table set to true through the table itself.
  void setAllThroughTable() {
    for (const auto& f : info->fields)
      if (f.isStatic) {
        ASSERT_TRUE(f.set(nullptr, true)) << f.name;
      }
  }
  const engine::TypeInfo* info = nullptr;
};

TEST_F(ConstantsTest, TableListsExactlyTheNineBoolFlagsAsStatics) {
  std::set<std::string> names;
  for (const auto& f : info->fields) {
    EXPECT_TRUE(f.isStatic) << f.name;
    EXPECT_EQ(f.type, "bool") << f.name;
    names.insert(f.name);
  }
  EXPECT_EQ(names, kFlagNames);
  EXPECT_EQ(info, &Constants::staticType());
}

TEST_F(ConstantsTest, TableReadsAndWritesTheFieldsThemselves) {
  const engine::FieldInfo* over = info->field("LevelOver");
  ASSERT_NE(over, nullptr);
  Constants::LevelOver = true;
  EXPECT_EQ(over->get(nullptr), engine::Value(true));
  ASSERT_TRUE(over->set(nullptr, false));
  EXPECT_FALSE(Constants::LevelOver);
  EXPECT_FALSE(over->set(nullptr, std::string("yes"))) << "only a bool fits";
}

TEST_F(ConstantsTest, ResetClearsEveryFlag) {
  setAllThroughTable();
  EXPECT_TRUE(Constants::tankFill && Constants::vehicleparked);
  Constants::reset();
  for (const auto& f : info->fields) EXPECT_EQ(f.get(nullptr), engine::Value(false)) << f.name;
}

TEST_F(ConstantsTest, ComponentClearsTheFlagsWhenItStartsNotWhenMade) {
  engine::Log::setEcho(false);
  engine::Engine eng;
  engine::Scene& scene = eng.newEmptyScene("Level");
  setAllThroughTable();
  eng.build(scene, [](engine::Scene& s) { s.createObject("Constants")->addComponent<Constants>(); });
  EXPECT_TRUE(Constants::LevelOver) << "awake leaves them";
  eng.step(0.02f);
  for (const auto& f : info->fields) EXPECT_EQ(f.get(nullptr), engine::Value(false)) << f.name;
  // Set during the level, they stay until the next level's component starts.
  Constants::tankFill = true;
  eng.step(0.02f);
  EXPECT_TRUE(Constants::tankFill);
}

}  // namespace
