// A passenger's parts are sound and put together make a person of about 1.8 m whose limbs
// hang from their pivots.
#include "models/figure_model.h"

#include <gtest/gtest.h>

#include "models/fault_text.h"

namespace {

TEST(FigureModel, PartsAreSoundAndHangFromTheirPivots) {
  const models::FigureLook look;
  auto body = models::figureBodyMesh(look), leg = models::figureLegMesh(look), arm = models::figureArmMesh(look);
  for (const auto* m : {&body, &leg, &arm}) EXPECT_EQ(modelstest::faultsOf(*m), "");
  EXPECT_NEAR(body->boundsMax.y, 1.9f, 0.15f) << "about a person's height";
  EXPECT_NEAR(leg->boundsMin.y, -models::kHipHeight, 0.01f) << "the shoe on the ground";
  EXPECT_LE(leg->boundsMax.y, 0.01f);
  EXPECT_LE(arm->boundsMax.y, 0.01f);
  EXPECT_GT(arm->boundsMin.y, -models::kShoulderHeight) << "the hand clear of the ground";
}

}  // namespace
