// The medium rectangle of the level's stops goes away whenever the level runs again, by
// any path, and stays while the level is stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "level/game_control.h"
#include "level/map_manager.h"
#include "monetisation/ad_objects.h"
#include "monetisation/ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/packages/ads-sdk/ads_sdk.h"
#include "scene_world.h"

namespace {

class LevelMRec : public scenetest::SceneWorld {
 public:  // the cases below drive the fixture
  LevelMRec() { monetisation::registerAdsManagerTemplate(engine); }

  // Level 1, driving with the buttons, the medium rectangle made as start-up makes it.
  void drive() {
    engine.prefs().setInt("levelno", 1);
    load("Level");
    monetisation::AdsManager::instance()->InitializeMRecAds();
    control()->objectiveok();
    control()->ButtonControl();
    frames(2);
  }
  void back() {
    engine.input().pressBack();
    frames();
  }
  level::GameControl* control() { return level::GameControl::gameController; }
  level::MapManager* map() { return engine.findObjectOfType<level::MapManager>(true); }
  bool mRecShown() {
    const auto views = ads::find(engine)->overlay().views;
    return std::any_of(views.begin(), views.end(),
                       [](const ads::AdViewState& v) { return v.format == ads::AdFormat::MRec; });
  }
};

TEST_F(LevelMRec, GoesAwayWhenTheLevelRunsAgainByAnyPath) {
  struct Case {
    const char* path;
    std::function<void(LevelMRec&)> resume;
  };
  const Case cases[] = {
      {"the resume button", [](LevelMRec& t) { t.control()->ResumeButtonClicked(nullptr); }},
      {"the back key closes the pause, then the map opens and closes",
       [](LevelMRec& t) {
         t.back();
         t.map()->zoom();
         t.frames();
         t.map()->Cancle();
       }},
      {"the pause dialog hidden and time running again",
       [](LevelMRec& t) {
         t.control()->pauseDialoge->setActive(false);
         t.engine.setTimeScale(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    drive();
    ASSERT_FALSE(mRecShown());
    control()->PauseButtonClicked(nullptr);
    frames(10);
    ASSERT_TRUE(mRecShown()) << "the pause shows it";
    c.resume(*this);
    frames();
    EXPECT_FALSE(mRecShown());
  }
}

TEST_F(LevelMRec, StaysWhileTheLevelIsStopped) {
  drive();
  control()->PauseButtonClicked(nullptr);
  frames(30);
  EXPECT_TRUE(mRecShown()) << "paused";
  map()->zoom();  // the map over the pause: still stopped
  frames(30);
  EXPECT_TRUE(mRecShown()) << "map open";
}

}  // namespace
