// The filling hose: entering the pump's trigger swings the nozzle from the trigger's hose
// point to the tank's manhole within its reach time, and oil is heard while the gauge moves.
#include "missions/fill_hose.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/slider.h"
#include "support/world_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Builds a truck and a pump on the same spot and calls the trigger handler directly, so no driving
// or physics contact is needed. Entering the pump's trigger starts the reach, which runs by time
// alone; pouring and its sound then follow changes of the gauge's value, which the test moves by
// hand.
class FillHoseTest : public testsupport::WorldFixture {};

TEST_F(FillHoseTest, TheNozzleReachesTheManholeAndOilRunsWhileTheGaugeMoves) {
  audio::installAudio(engine, true);
  engine::Scene& scene = engine.newEmptyScene("Pump");
  GameObject* truck = scene.createObject("Truck");
  truck->transform().setPosition({10, 0, 5});
  auto* hose = truck->addComponent<missions::FillHose>();
  // Given in the truck's own space: with the truck at (10, 0, 5) the manhole lies at (10, 3.5, 6),
  // the x and z the nozzle must reach.
  hose->fillPoint = {0, 3.5f, 1};
  for (int i = 0; i < 5; ++i) {
    GameObject* piece = truck->addChild("Hose");
    piece->setActive(false);
    hose->segments.push_back(piece);
  }
  hose->nozzle = truck->addChild("Nozzle");
  hose->nozzle->setActive(false);
  hose->fillSource = truck->addComponent<audio::AudioSource>();
  hose->fillSource->clip = audio::AudioClip::make("test-fill", 1);
  auto* gauge = scene.createObject("Gauge")->addComponent<ui::Slider>();
  gauge->maxValue = 100;
  hose->gauge = gauge;
  GameObject* pump = scene.createObject("Pump");
  pump->setTag("pumpparking");
  pump->transform().setPosition({10, 0, 5});
  // In world space this is (14, 1.6, 5), where the first hose piece has to stay once the nozzle
  // has swung over.
  pump->addChild("Hose Point")->transform().setLocalPosition({4, 1.6f, 0});
  auto* trigger = pump->addComponent<physics::BoxCollider>();
  trigger->isTrigger = true;
  GameObject* other = scene.createObject("Other");
  auto* elsewhere = other->addComponent<physics::BoxCollider>();
  frames(1);

  // This collider's object has no pump tag, so entering it must start nothing.
  hose->onTriggerEnter(*elsewhere);
  EXPECT_FALSE(hose->reaching()) << "only the pump's trigger";
  hose->onTriggerEnter(*trigger);
  ASSERT_TRUE(hose->reaching());
  EXPECT_TRUE(hose->nozzle->activeSelf());
  // The division drops any part frame; the two extra frames make up for it, so the reach is
  // complete when it is read.
  frames(static_cast<int>(hose->reachTime / frameTime) + 2);
  EXPECT_FLOAT_EQ(hose->reach(), 1);
  const Vec3 nozzle = hose->nozzle->transform().position();
  EXPECT_NEAR(nozzle.x, 10, 0.01f);
  EXPECT_NEAR(nozzle.z, 6, 0.01f);
  EXPECT_GT(nozzle.y, 3.5f) << "the grip over the manhole";
  EXPECT_NEAR((hose->segments.front()->transform().position() - Vec3{14, 1.6f, 5}).length(), 0, 0.01f);
  EXPECT_FALSE(hose->pouring()) << "the gauge has not moved yet";
  // A new value on each frame keeps the gauge moving; the 30 frames afterwards leave it at 10, and
  // the sound has to stop.
  for (int i = 1; i <= 10; ++i) {
    gauge->setValue(static_cast<float>(i));
    frames(1);
  }
  EXPECT_TRUE(hose->pouring());
  EXPECT_TRUE(hose->fillSource->isPlaying());
  frames(30);
  EXPECT_FALSE(hose->fillSource->isPlaying()) << "quiet once the gauge stands still";
}

}  // namespace
