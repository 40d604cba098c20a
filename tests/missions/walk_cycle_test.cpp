// The walk swings legs and arms against each other in step with the ground covered, and
// brings them to rest when the figure stands; being placed elsewhere is no step.
#include "missions/walk_cycle.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "support/world_fixture.h"

namespace {

using engine::GameObject;

class WalkCycleTest : public testsupport::WorldFixture {};

float pitchOf(GameObject* o) {
  float x = o->transform().localEulerAngles().x;
  return x > 180 ? x - 360 : x;
}

TEST_F(WalkCycleTest, LimbsSwingWhileWalkingAndRestWhenStanding) {
  engine::Scene& scene = engine.newEmptyScene("Walk");
  GameObject* walker = scene.createObject("Walker");
  auto* cycle = walker->addComponent<missions::WalkCycle>();
  cycle->leftLeg = walker->addChild("Left Leg");
  cycle->rightLeg = walker->addChild("Right Leg");
  cycle->leftArm = walker->addChild("Left Arm");
  cycle->rightArm = walker->addChild("Right Arm");
  frames(1);
  float widest = 0;
  for (int i = 0; i < 40; ++i) {
    walker->transform().setPosition(walker->transform().position() + engine::Vec3{0, 0, 0.06f});
    frames(1);
    widest = std::max(widest, std::fabs(pitchOf(cycle->leftLeg)));
    EXPECT_NEAR(pitchOf(cycle->leftLeg), -pitchOf(cycle->rightLeg), 0.01f);
    EXPECT_LE(pitchOf(cycle->leftLeg) * pitchOf(cycle->leftArm), 0.0f) << "an arm swings against its leg";
  }
  EXPECT_GT(widest, cycle->legSwing * 0.8f);
  const float phase = cycle->phase();
  walker->transform().setPosition({50, 0, 50});  // placed, not walked
  frames(1);
  EXPECT_FLOAT_EQ(cycle->phase(), phase);
  frames(30);
  EXPECT_NEAR(pitchOf(cycle->leftLeg), 0, 0.01f) << "at rest";
  EXPECT_FLOAT_EQ(cycle->swing(), 0);
}

}  // namespace
