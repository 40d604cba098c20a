// The level's feedback: the completion's cash counting up from the HUD's figure to the
// balance with a coin as it starts and as it lands; a collision's sound as loud as the hit
// was hard, the views' shake and the sparks or dust, and the scrape while grinding along.
#include <gtest/gtest.h>

#include "game-state/pref_keys.h"
#include "level/cash_count_up.h"
#include "level/crash_feedback.h"
#include "level/fuel_level_colour.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefs.h"
#include "platform/engine/scene.h"
#include "platform/packages/car-controller/car_camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "support/world_fixture.h"

namespace {

using engine::GameObject;

// Gives a test an engine with audio installed and an empty scene, in which it builds the objects
// it needs.
class FeedbackTest : public testsupport::WorldFixture {
 protected:
  void SetUp() override {
    audio::installAudio(engine, true);
    scene = &engine.newEmptyScene("Feedback");
  }
  // Walks the whole record and keeps overwriting, so the last play of the clip decides; a later
  // hit can thus be compared with an earlier one. A clip that was not played gives -1, below any
  // real volume.
  float volumeOf(const char* clip) {
    float v = -1;
    for (const auto* r : audio::AudioSystem::of(engine).since(0))
      if (r->clip == clip) v = r->volume;
    return v;
  }
  engine::Scene* scene = nullptr;
};

TEST_F(FeedbackTest, CashCountsUpFromTheHudsFigureWithACoinAtEachEnd) {
  for (bool soundsOff : {false, true}) {
    SCOPED_TRACE(soundsOff ? "effects off" : "effects on");
    // Without this the second round would still count the two coins of the first, where it expects
    // none.
    audio::AudioSystem::of(engine).clearRecord();
    // The stored value is inverted: 1 means the effects are off.
    engine.prefs().setInt(gamestate::keys::sounds, soundsOff ? 1 : 0);
    engine.prefs().setInt(gamestate::keys::cash, 5000);  // the completion has paid
    GameObject* hud = scene->createObject("Hud");
    auto* shown = hud->addComponent<ui::Text>();
    shown->text = "3000";
    GameObject* dialog = scene->createObject("Dialog");
    // The dialog stays inactive while the count gets its texts, source and clip, because switching
    // it on starts the count: the text is checked straight after that, before any frame has run.
    dialog->setActive(false);
    auto* count = dialog->addComponent<level::CashCountUp>();
    count->hudText = shown;
    count->dialogText = dialog->addComponent<ui::Text>();
    count->source = dialog->addComponent<audio::AudioSource>();
    count->coin = audio::AudioClip::make("test-coin", 0.5f);
    dialog->setActive(true);
    EXPECT_EQ(count->dialogText->text, "+2000 cash: 3000");
    int last = 3000;
    // A figure that jumped straight to 5000 would also never fall, so at least one value strictly
    // between the two ends must be seen.
    bool rose = false;
    for (int i = 0; i < 200; ++i) {
      frames(1);
      EXPECT_GE(count->shown(), last);
      rose = rose || (count->shown() > 3000 && count->shown() < 5000);
      last = count->shown();
    }
    EXPECT_TRUE(rose) << "counted through the figures between";
    EXPECT_EQ(count->dialogText->text, "+2000 cash: 5000");
    EXPECT_EQ(shown->text, "3000") << "the HUD's own figure is left alone";
    // Two coins are the one at the start and the one at the landing; with the effects off the
    // count still runs, in silence.
    EXPECT_EQ(audio::AudioSystem::of(engine).count("test-coin"), soundsOff ? 0 : 2);
  }
}

// The fuel bar shows its level in its colour: red near empty, green when full, and a
// brighter shade in the frames it moves.
TEST_F(FeedbackTest, TheFuelBarsColourFollowsItsLevel) {
  GameObject* o = scene->createObject("Bar");
  auto* fill = o->addComponent<ui::Image>();
  auto* bar = o->addComponent<ui::Slider>();
  bar->maxValue = 100;
  bar->fillImage = fill;
  o->addComponent<level::FuelLevelColour>()->bar = bar;
  // Leaves time for any brightening from the bar's setup to fade, so that the resting colour is
  // compared.
  frames(30);
  EXPECT_GT(fill->color.r, 2 * fill->color.g) << "empty: red";
  bar->setValue(100);
  frames(1);
  // A copy taken one frame after the change, while the brighter shade still shows; the next 30
  // frames let it settle.
  const engine::Color moving = fill->color;
  frames(30);
  EXPECT_GT(fill->color.g, 2 * fill->color.r) << "full: green";
  // Green leads in a full bar, so the brighter shade is looked for in the other two channels.
  EXPECT_GT(moving.r + moving.b, fill->color.r + fill->color.b) << "brighter while it moves";
}

// Calls the collision handlers directly with made-up collisions, so speed and normal are exact and
// no wall has to be driven into.
class CrashTest : public FeedbackTest {
 protected:
  void SetUp() override {
    // Must come first: it creates the scene that the truck is placed in.
    FeedbackTest::SetUp();
    truck = scene->createObject("Truck");
    body = truck->addComponent<physics::Rigidbody>();
    // Forces do not move a kinematic body, so its velocity is what the test sets.
    body->isKinematic = true;
    crash = truck->addComponent<level::CrashFeedback>();
    crash->impact = audio::AudioClip::make("test-impact", 0.5f);
    crash->impactSource = truck->addChild("Impact")->addComponent<audio::AudioSource>();
    crash->scrapeSource = truck->addChild("Scrape")->addComponent<audio::AudioSource>();
    crash->scrapeSource->clip = audio::AudioClip::make("test-scrape", 1);
    crash->sparks = truck->addChild("Sparks");
    crash->dust = truck->addChild("Dust");
    crash->sparks->setActive(false);
    crash->dust->setActive(false);
    camera = scene->createObject("Camera")->addComponent<carcontroller::CarCamera>();
    crash->cameras = {camera};
    frames(1);
  }
  // Builds a collision with a single contact. By default its normal points along x, as from a
  // wall; a landing passes an upward one.
  physics::Collision hit(engine::Vec3 closing, engine::Vec3 normal = {1, 0, 0}) {
    physics::Collision c;
    c.relativeVelocity = closing;
    c.contacts.push_back({{2, 1, 0}, normal, 0});
    return c;
  }
  GameObject* truck = nullptr;
  physics::Rigidbody* body = nullptr;
  level::CrashFeedback* crash = nullptr;
  carcontroller::CarCamera* camera = nullptr;
};

TEST_F(CrashTest, HarderHitsSoundLouderThrowSparksAndSoftOnesRaiseDust) {
  crash->onCollisionEnter(hit({0.5f, 0, 0}));
  EXPECT_EQ(crash->hits(), 0) << "a brush is no hit";
  // Much faster than the hit that counts below, so it is the upward normal that rules this one
  // out, not its speed.
  crash->onCollisionEnter(hit({0, -9, 0}, {0, 1, 0}));
  EXPECT_EQ(crash->hits(), 0) << "a landing is no hit";
  crash->onCollisionEnter(hit({3, 0, 0}));
  EXPECT_EQ(crash->hits(), 1);
  EXPECT_TRUE(crash->dust->activeSelf());
  EXPECT_FALSE(crash->sparks->activeSelf());
  // Kept now, because volumeOf reports the latest play and the hard hit will replace it.
  const float soft = volumeOf("test-impact");
  frames(30);
  EXPECT_FALSE(crash->dust->activeSelf()) << "the puff is gone";
  // This velocity runs along z, square to the contact's normal, and still has to count as hard:
  // the strength cannot rest on the part along the normal alone.
  crash->onCollisionEnter(hit({0, 0, 12}));
  EXPECT_TRUE(crash->sparks->activeSelf());
  EXPECT_GT(volumeOf("test-impact"), soft + 0.3f);
  EXPECT_GT(crash->lastStrength(), 0.7f);
}

TEST_F(CrashTest, ScrapesWhileTouchingAndMoving) {
  crash->onCollisionEnter(hit({2, 0, 0}));
  // The contact lasts until onCollisionExit, so with the truck at rest it is the missing speed
  // that keeps the scrape silent.
  body->velocity = {0, 0, 0};
  frames(1);
  EXPECT_FALSE(crash->scraping()) << "standing against the wall";
  body->velocity = {0, 0, 4};
  frames(1);
  EXPECT_TRUE(crash->scraping());
  EXPECT_TRUE(crash->scrapeSource->isPlaying());
  // The body still moves at 4 here, so the sound must stop because the contact ended.
  crash->onCollisionExit(hit({}));
  frames(1);
  EXPECT_FALSE(crash->scrapeSource->isPlaying());
}

}  // namespace
