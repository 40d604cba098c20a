/*
 * Checks how the quality level is set, clamped and logged, what the preset table promises, and how
 * many antialiasing samples are picked. The level is static state shared by the whole process, so
 * the fixture puts it back to 4 after each test that changes it. The sample and table tests need
 * no fixture because they only read.
 */
#include "platform/render/quality.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/render/msaa_target.h"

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
  // A fresh mark for each request ties exactly one log line to each clamp.
  for (Case c : {Case{-1, 0}, Case{last + 1, last}, Case{99, last}}) {
    std::size_t mark = engine::Log::total();
    QualitySettings::setQualityLevel(c.asked);
    EXPECT_EQ(QualitySettings::qualityLevel(), c.got);
    EXPECT_EQ(engine::Log::since(mark).size(), 1u);
  }
}

}  // namespace
}  // namespace render

namespace render {
namespace {

TEST(MsaaSamples, TheWishWithinTheDriversOfferAsAPowerOfTwo) {
  struct Case {
    int wanted, driverMax, got;
  };
  // The smaller of wish and offer is rounded down to a power of two: 6 of 16 gives 4, and 4 of 3
  // gives 2. A result of one sample counts as none, so 4 of 1 gives 0.
  for (Case c : {Case{4, 8, 4}, Case{4, 4, 4}, Case{4, 2, 2}, Case{4, 1, 0}, Case{4, 0, 0}, Case{0, 16, 0},
                 Case{2, 16, 2}, Case{6, 16, 4}, Case{4, 3, 2}}) {
    EXPECT_EQ(msaaSamples(c.wanted, c.driverMax), c.got) << c.wanted << " wanted, " << c.driverMax << " offered";
  }
}

TEST(QualityPresets, AntialiasingGrowsWithThePresetAndShadowsStayOnFourAndFive) {
  const auto& p = QualitySettings::presets();
  EXPECT_EQ(p[4].msaaSamples, 4);
  EXPECT_LE(p[3].msaaSamples, 2);
  // Neighbouring presets may share a sample count; it just must not drop.
  for (std::size_t i = 1; i < p.size(); ++i) EXPECT_GE(p[i].msaaSamples, p[i - 1].msaaSamples);
  for (std::size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].shadows, i >= 4);
}

}  // namespace
}  // namespace render
