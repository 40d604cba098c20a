// The stored shadow choice holds in whichever scene the game opens with, the level too
// (`--scene Level`), not only once it has passed the main menu.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/quality.h"
#include "scene_world.h"

namespace {

using render::QualitySettings;

class StoredShadowsTest : public scenetest::SceneWorld {
 protected:
  ~StoredShadowsTest() override {
    QualitySettings::clearRunLevel();
    QualitySettings::setQualityLevel(QualitySettings::kDefaultLevel);
  }
};

TEST_F(StoredShadowsTest, EveryGameSceneOpensWithTheStoredChoice) {
  for (const char* scene : {"MainMenu", "ModeSelection", "LevelSelection", "VehicleSelection", "Level"}) {
    for (int stored : {0, 1}) {
      SCOPED_TRACE(std::string(scene) + (stored ? ", shadows on" : ", shadows off"));
      // The run so far showed the other preset.
      QualitySettings::setQualityLevel(stored ? 3 : 4);
      engine.prefs().setInt("shadows", stored);
      load(scene);
      EXPECT_EQ(QualitySettings::shadowsEnabled(), stored == 1);
      EXPECT_EQ(QualitySettings::qualityLevel(), stored ? 4 : 3);
    }
  }
}

TEST_F(StoredShadowsTest, WithoutAStoredChoiceOrWithOneForTheRunThatPresetStays) {
  QualitySettings::setQualityLevel(QualitySettings::kDefaultLevel);
  load("Level");
  EXPECT_EQ(QualitySettings::qualityLevel(), QualitySettings::kDefaultLevel);
  // `--quality 4` over a stored "no shadows".
  engine.prefs().setInt("shadows", 0);
  QualitySettings::setRunLevel(4);
  for (const char* scene : {"MainMenu", "Level"}) {
    load(scene);
    EXPECT_EQ(QualitySettings::qualityLevel(), 4) << scene;
  }
}

}  // namespace
