// Clip-based animation: default and named clips, isPlaying over the clip's length in
// scaled time, looping, and an already playing clip that is played again.
#include <gtest/gtest.h>

#include "platform/animation/animation.h"
#include "platform/engine/engine.h"
#include "support/quiet_log.h"
#include "support/world_fixture.h"

namespace {

using animation::Animation;

class AnimationTest : public testsupport::WorldFixture {
 protected:
  void SetUp() override {
    // Frames of 0.05 s put the clip ends on whole frames: the 0.5 s clip takes 10, the 1 s clip
    // 20.
    frameTime = 0.05f;
    engine.newEmptyScene();
    dollar = engine.createObject("dollar");
    anim = dollar->addComponent<Animation>();
    // Order matters: play() without a name takes the first entry while no default is named, and
    // the tests rely on that being "Pop".
    anim->clips = {{"Pop", 0.5f, false, {}}, {"Move_Walk225", 1.0f, true, {}}};
    // Only "Pop" gets a track, growing from 1 to 2, so the object's scale shows how far the clip
    // has run.
    anim->clips[0].motion.scale = animation::Vec3Track{{1, 1, 1}, {2, 2, 2}};
  }
  engine::GameObject* dollar = nullptr;
  Animation* anim = nullptr;
};

TEST_F(AnimationTest, DefaultClipPlaysForItsLengthThenStops) {
  EXPECT_FALSE(anim->isPlaying());
  ASSERT_TRUE(anim->play());  // no default named: the first clip
  EXPECT_TRUE(anim->isPlaying("Pop"));
  frames(9);  // 0.45 s
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_GT(dollar->transform().localScale().x, 1.5f);
  frames(1);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(dollar->transform().localScale(), engine::Vec3::one());  // back to the start
}

TEST_F(AnimationTest, NamedDefaultClip) {
  anim->clip = "Move_Walk225";
  anim->play();
  EXPECT_TRUE(anim->isPlaying("Move_Walk225"));
  EXPECT_FALSE(anim->isPlaying("Pop"));
}

TEST_F(AnimationTest, StandsStillAtTimeScaleZero) {
  anim->play("Pop");
  engine.setTimeScale(0);
  frames(100);
  EXPECT_TRUE(anim->isPlaying());
  // 100 frames are 5 s unscaled, ten times the clip's length, yet its time has not moved; the 10
  // frames after the scale returns to 1 then play it whole.
  EXPECT_FLOAT_EQ(anim->time(), 0);
  engine.setTimeScale(1);
  frames(10);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, PlayingTheSameClipAgainDoesNotRestartIt) {
  anim->play("Move_Walk225");
  frames(6);
  anim->play("Move_Walk225");  // a walk played every step keeps walking
  // Six frames of 0.05 s; a restart would read 0 here.
  EXPECT_NEAR(anim->time(), 0.3f, 1e-4);
  anim->play("Pop");  // another clip replaces it from the start
  EXPECT_TRUE(anim->isPlaying("Pop"));
  EXPECT_FLOAT_EQ(anim->time(), 0);
}

TEST_F(AnimationTest, LoopingClipKeepsPlaying) {
  anim->play("Move_Walk225");
  frames(100);
  EXPECT_TRUE(anim->isPlaying());
  anim->stop();
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, UnknownClipIsRefused) {
  EXPECT_FALSE(anim->play("Fly"));
  EXPECT_FALSE(anim->isPlaying());
  // With the list empty there is no first clip to fall back on, so play() has to report failure.
  anim->clips.clear();
  EXPECT_FALSE(anim->play());
}

TEST_F(AnimationTest, HidingTheObjectStopsIt) {
  anim->play("Move_Walk225");
  dollar->setActive(false);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, PlaysAutomaticallyWhenShown) {
  // Hidden before the flag is set, so that the start can only come from showing the object again.
  dollar->setActive(false);
  anim->playAutomatically = true;
  dollar->setActive(true);
  EXPECT_TRUE(anim->isPlaying("Pop"));
  const auto* field = Animation::staticType().field("isPlaying");
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(std::get<bool>(field->get(anim)));
}

}  // namespace
