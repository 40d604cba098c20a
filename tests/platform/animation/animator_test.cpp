// The animator as the game uses it: bool parameters drive transitions, the playing state's
// length is read on layer 0, time is scaled (nothing moves at time scale 0).
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "support/quiet_log.h"
#include "support/world_fixture.h"

namespace {

using animation::Animator;
using animation::AnimatorController;

// A fuel panel: idle -> opening (on "open") -> shown at its end; any state -> closing (on
// "close") -> idle at its end. The panel slides up as it opens.
AnimatorController panelController() {
  AnimatorController c;
  c.parameters = {"open", "close"};
  c.states = {{"idle", 0.25f, false, {}},
              {"opening", 1.5f, false, {}},
              {"shown", 1.0f, true, {}},
              {"closing", 0.75f, false, {}}};
  c.states[1].motion.position = animation::Vec3Track{{0, -100, 0}, {0, 0, 0}};
  c.transitions = {{0, 1, {{"open", true}}, false},
                   {1, 2, {}, true},
                   {-1, 3, {{"close", true}, {"open", false}}, false},
                   {3, 0, {}, true}};
  return c;
}

class AnimatorTest : public testsupport::WorldFixture {
 protected:
  void SetUp() override {
    frameTime = 0.05f;  // 20 fps: exact sums in a few steps
    engine.newEmptyScene();
    panel = engine.createObject("fuelBars");
    animator = panel->addComponent<Animator>();
    animator->setController(panelController());
  }
  std::string state() const { return animator->currentStateInfo(0).name; }

  engine::GameObject* panel = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithParametersOff) {
  EXPECT_EQ(state(), "idle");
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).length, 0.25f);
  EXPECT_FALSE(animator->getBool("open"));
  EXPECT_FALSE(animator->getBool("close"));
}

TEST_F(AnimatorTest, StateReadRightAfterSettingIsTheOneStillPlaying) {
  animator->setBool("open", true);
  EXPECT_EQ(state(), "idle");
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).length, 0.25f);
  frames(1);
  EXPECT_EQ(state(), "opening");
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).length, 1.5f);
}

TEST_F(AnimatorTest, EndTransitionWaitsForTheWholeLength) {
  animator->setBool("open", true);
  frames(1);  // enters "opening"
  frames(29);  // 1.45 s of 1.5
  EXPECT_EQ(state(), "opening");
  EXPECT_NEAR(animator->currentStateInfo(0).normalizedTime, 1.45f / 1.5f, 1e-4);
  frames(1);
  EXPECT_EQ(state(), "shown");
}

TEST_F(AnimatorTest, AllConditionsMustHoldAndAnyStateNeverReentersItself) {
  animator->setBool("open", true);
  frames(2);
  animator->setBool("close", true);  // "open" still true: no closing yet
  frames(1);
  EXPECT_EQ(state(), "opening");
  animator->setBool("open", false);
  frames(1);
  EXPECT_EQ(state(), "closing");
  frames(5);  // the any-state transition holds but does not restart the state
  EXPECT_NEAR(animator->currentStateInfo(0).normalizedTime, 0.25f / 0.75f, 1e-4);
  frames(10);  // played through: back to idle
  EXPECT_EQ(state(), "idle");
  frames(1);  // where the any-state rule takes it again
  EXPECT_EQ(state(), "closing");
}

TEST_F(AnimatorTest, StandsStillAtTimeScaleZero) {
  animator->setBool("open", true);
  engine.setTimeScale(0);
  frames(100);
  EXPECT_EQ(state(), "idle");  // not even the transition is taken
  engine.setTimeScale(1);
  frames(1);
  EXPECT_EQ(state(), "opening");
  frames(10);
  engine.setTimeScale(0);
  float before = animator->currentStateInfo(0).normalizedTime;
  frames(50);
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, before);
  engine.setTimeScale(0.5f);  // half speed: 20 frames of 0.05 s move the state 0.5 s
  frames(20);
  EXPECT_NEAR(animator->currentStateInfo(0).normalizedTime, before + 0.5f / 1.5f, 1e-4);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileFrozen) {
  animator->unscaledTime = true;
  animator->setBool("open", true);
  engine.setTimeScale(0);
  frames(1);
  EXPECT_EQ(state(), "opening");
}

TEST_F(AnimatorTest, MotionMovesTheObjectOverTheState) {
  animator->setBool("open", true);
  frames(1);
  frames(15);  // half of opening: eased half-way
  EXPECT_NEAR(panel->transform().localPosition().y, -50, 0.01);
  frames(15);
  EXPECT_EQ(state(), "shown");
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndIgnored) {
  std::size_t mark = engine::Log::total();
  animator->setBool("opn", true);
  animator->setBool("opn", true);
  EXPECT_FALSE(animator->getBool("opn"));
  int errors = 0;
  for (const auto* l : engine::Log::since(mark))
    if (l->text.find("no parameter 'opn'") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(animator->play("nowhere"));
  EXPECT_EQ(state(), "idle");
}

TEST_F(AnimatorTest, BrokenTransitionsAreReportedAndNeverTaken) {
  AnimatorController c = panelController();
  c.transitions.push_back({0, 9, {}, false});            // no state 9
  c.transitions.push_back({0, 2, {{"opened", true}}, false});  // no such parameter
  std::size_t mark = engine::Log::total();
  animator->setController(c);
  int errors = 0;
  for (const auto* l : engine::Log::since(mark))
    if (l->level == engine::LogLevel::Error && l->text.find("/fuelBars") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 2);
  frames(5);
  EXPECT_EQ(state(), "idle");
}

TEST_F(AnimatorTest, OtherLayersReadEmpty) {
  EXPECT_EQ(animator->currentStateInfo(1).length, 0);
  EXPECT_TRUE(animator->currentStateInfo(1).name.empty());
}

TEST_F(AnimatorTest, StateIsReflected) {
  const auto* field = Animator::staticType().field("state");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(std::get<std::string>(field->get(animator)), "idle");
  animator->play("shown");
  EXPECT_EQ(std::get<std::string>(field->get(animator)), "shown");
}

}  // namespace
