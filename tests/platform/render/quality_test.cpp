/*
 * Checks which presets draw shadows and how a level outside the preset list is handled. The level
 * is static state shared by the tests, so the fixture sets it back to 4 after each one.
 */
#include "platform/render/quality.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"

namespace render {
namespace {

struct QualityTest : ::testing::Test {
  void SetUp() override { engine::Log::setEcho(false); }
  void TearDown() override { QualitySettings::setQualityLevel(4); }
};

TEST_F(QualityTest, PresetFourDrawsShadowsAndThreeDoesNot) {
  QualitySettings::setQualityLevel(3);
  EXPECT_EQ(QualitySettings::qualityLevel(), 3);
  EXPECT_FALSE(QualitySettings::shadowsEnabled());
  QualitySettings::setQualityLevel(4);
  EXPECT_TRUE(QualitySettings::shadowsEnabled());
  EXPECT_GT(QualitySettings::current().shadowMapSize, 0);
  EXPECT_GT(QualitySettings::current().shadowDistance, 0);
}

TEST_F(QualityTest, LevelsOutsideTheListAreClampedAndLogged) {
  const int last = static_cast<int>(QualitySettings::presets().size()) - 1;
  struct Case {
    int asked, got;
  };
  // With N presets, -1 becomes 0 while N and 99 both become N - 1, and each call adds exactly one
  // log entry.
  for (Case c : {Case{-1, 0}, Case{last + 1, last}, Case{99, last}}) {
    std::size_t mark = engine::Log::total();
    QualitySettings::setQualityLevel(c.asked);
    EXPECT_EQ(QualitySettings::qualityLevel(), c.got);
    EXPECT_EQ(engine::Log::since(mark).size(), 1u);
  }
}

}  // namespace
}  // namespace render
