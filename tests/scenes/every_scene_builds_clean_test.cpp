// Every scene of the build list and every level in both modes builds and plays its first
// second without an error line: a misspelt binding, scheduled call or look-up in any of
// them fails here (as an UnknownName at its line) even when no test presses that button.
#include <gtest/gtest.h>

#include <string>

#include "game-state/run_mode.h"
#include "scene_world.h"

namespace {

class EverySceneBuildsClean : public scenetest::SceneWorld {
 protected:
  ~EverySceneBuildsClean() override { gamestate::freeMode = false; }

  // Loads the scene, plays one second and returns the error lines logged meanwhile.
  std::vector<std::string> play(int index) {
    log.remark();
    engine.loadSceneNow(index);
    run(1.0);
    return errors();
  }
};

TEST_F(EverySceneBuildsClean, EverySceneOfTheBuildList) {
  ASSERT_FALSE(engine.buildList().indices().empty());
  for (int index : engine.buildList().indices()) {
    SCOPED_TRACE(*engine.buildList().nameOf(index));
    EXPECT_EQ(play(index), std::vector<std::string>{});
  }
}

TEST_F(EverySceneBuildsClean, EveryLevelInBothModes) {
  const int level = engine.buildList().indexOf("Level");
  ASSERT_GE(level, 0);
  for (bool free : {false, true}) {
    for (int n = 1; n <= 15; ++n) {
      SCOPED_TRACE((free ? "free mode, level " : "career, level ") + std::to_string(n));
      gamestate::freeMode = free;
      engine.prefs().setInt("levelno", n);
      EXPECT_EQ(play(level), std::vector<std::string>{});
    }
  }
}

}  // namespace
