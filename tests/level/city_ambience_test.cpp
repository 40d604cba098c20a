// The city's ambience loops only while the effects source it follows is on: the sound
// setting, pause and the outcomes switch that source, and the ambience goes with it.
#include "level/city_ambience.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "support/world_fixture.h"

namespace {

class CityAmbienceTest : public testsupport::WorldFixture {};

TEST_F(CityAmbienceTest, LoopsWhileTheEffectsAreOn) {
  audio::installAudio(engine, true);
  engine::Scene& scene = engine.newEmptyScene("Ambience");
  engine::GameObject* o = scene.createObject("Sounds");
  auto* effects = o->addChild("Effects")->addComponent<audio::AudioSource>();
  auto* loop = o->addChild("City Ambience")->addComponent<audio::AudioSource>();
  loop->clip = audio::AudioClip::make("test-city", 4);
  auto* ambience = loop->gameObject().addComponent<level::CityAmbience>();
  ambience->source = loop;
  ambience->follows = effects;
  frames(2);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_TRUE(loop->loop);
  effects->setEnabled(false);  // pause, an outcome, or effects off at start
  frames(1);
  EXPECT_FALSE(loop->isPlaying());
  effects->setEnabled(true);
  frames(1);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_EQ(audio::AudioSystem::of(engine).count("test-city"), 2) << "one start per time on, not one per frame";
}

}  // namespace
