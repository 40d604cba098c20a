// Audio sources on the null device: what the record holds (clip, source, one-shot, count,
// listener volume), what a disabled source does, and how playback ends in real time.
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "support/quiet_log.h"
#include "support/world_fixture.h"

namespace {

using audio::AudioClip;
using audio::AudioListener;
using audio::AudioSource;
using audio::AudioSystem;

// Gives each test two sources on one object, "/Sound/Sources", so that effects on a single source
// can be told from effects on the object. Tests start plays, step time with frames() and read the
// outcome from the system's record, its voice count or isPlaying().
class AudioSourceTest : public testsupport::WorldFixture {
 protected:
  void SetUp() override {
    frameTime = 1.0f / 60;
    // The listener's volume is static and outlives the engine of a single test, so it is reset
    // here and again in TearDown; otherwise a test that mutes it would change the next one.
    AudioListener::setVolume(1);
    engine.newEmptyScene();
    audio::installAudio(engine, /*headless=*/true);
    // Has to follow installAudio, which puts the system into the engine.
    sys = engine.system<AudioSystem>();
    GameObjectPtr root = engine.createObject("Sound");
    holder = root->addChild("Sources");
    music = holder->addComponent<AudioSource>();
    effects = holder->addComponent<AudioSource>();
  }
  void TearDown() override {
    AudioListener::setVolume(1);
  }
  using GameObjectPtr = engine::GameObject*;

  AudioSystem* sys = nullptr;
  engine::GameObject* holder = nullptr;
  AudioSource* music = nullptr;
  AudioSource* effects = nullptr;
  // The clips are made in code with a set length, so the timing tests do not depend on the sound
  // files.
  AudioClip* click = AudioClip::make("test_click", 0.05f);
  AudioClip* horn = AudioClip::make("test_horn", 1.0f);
  AudioClip* tune = AudioClip::make("test_tune", 0.5f);
  enginetest::QuietLog log_;
};

TEST_F(AudioSourceTest, RecordNamesClipSourceAndKind) {
  effects->clip = horn;
  effects->play();
  effects->playOneShot(click, 0.5f);
  auto plays = sys->since(0);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0]->clip, "test_horn");
  EXPECT_EQ(plays[0]->source, "/Sound/Sources");
  EXPECT_EQ(plays[0]->sourceComponent, effects);
  EXPECT_FALSE(plays[0]->oneShot);
  EXPECT_EQ(plays[1]->clip, "test_click");
  EXPECT_TRUE(plays[1]->oneShot);
  EXPECT_FLOAT_EQ(plays[1]->volume, 0.5f);
  // A one-shot plays over the clip and does not replace it.
  EXPECT_EQ(effects->clip, horn);
  EXPECT_TRUE(effects->isPlaying());
}

TEST_F(AudioSourceTest, CountsSinceAMark) {
  effects->playOneShot(click);
  // A mark is the running total at that moment. It is 1 here, so the first click counts in the
  // whole record but not after the mark.
  std::size_t mark = sys->total();
  effects->playOneShot(click);
  effects->playOneShot(click);
  effects->clip = horn;
  effects->play();
  EXPECT_EQ(sys->count("test_click"), 3);
  EXPECT_EQ(sys->count("test_click", mark), 2);
  EXPECT_EQ(sys->count("test_horn", mark), 1);
  EXPECT_EQ(sys->count("test_tune", mark), 0);
}

TEST_F(AudioSourceTest, LongRecordDropsOldPlaysButKeepsCountingFromMarks) {
  const int plays = 25000;  // past the kept limit
  AudioClip* tick = AudioClip::make("test_tick", 0.01f);  // over within a frame
  for (int i = 0; i < plays; ++i) {
    effects->playOneShot(tick);
    // One frame after every 100 plays outlasts the 0.01 s ticks, so their voices can end instead
    // of piling up to 25000.
    if (i % 100 == 99) frames(1);
  }
  std::size_t mark = sys->total();
  EXPECT_EQ(mark, static_cast<std::size_t>(plays));
  // The total still counts plays that were dropped from the record, so a mark is a running number
  // and not an index into what since() returns.
  EXPECT_LT(sys->since(0).size(), static_cast<std::size_t>(plays));
  effects->playOneShot(horn);
  EXPECT_EQ(sys->count("test_horn", mark), 1);
  EXPECT_EQ(sys->count("test_tick", mark), 0);
}

TEST_F(AudioSourceTest, RecordKeepsListenerVolume) {
  AudioListener::setVolume(0);
  effects->playOneShot(click);
  AudioListener::setVolume(1);
  effects->playOneShot(click);
  auto plays = sys->since(0);
  ASSERT_EQ(plays.size(), 2u);
  // The volume is stored as it was when the play started: raising it afterwards leaves the first
  // entry at 0.
  EXPECT_EQ(plays[0]->listenerVolume, 0);
  EXPECT_EQ(plays[1]->listenerVolume, 1);
}

// Interface clicks must be heard over a muted (paused) game; the game's own sounds not.
TEST_F(AudioSourceTest, SourceThatIgnoresTheListenerIsHeardWhileMuted) {
  effects->ignoreListenerVolume = true;
  AudioListener::setVolume(0);
  effects->playOneShot(click);
  music->playOneShot(click);
  auto plays = sys->since(0);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0]->listenerVolume, 1) << "the interface source is heard";
  EXPECT_EQ(plays[1]->listenerVolume, 0) << "an ordinary source stays muted";
}

TEST_F(AudioSourceTest, ListenerVolumeStaysWithinRange) {
  struct Case {
    float set, expected;
  };
  for (Case c : {Case{-1, 0}, Case{0.25f, 0.25f}, Case{3, 1}}) {
    AudioListener::setVolume(c.set);
    EXPECT_EQ(AudioListener::volume(), c.expected) << c.set;
  }
  const auto* field = AudioListener::staticType().field("volume");
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isStatic);
  // A static field belongs to no object, so it is read with a null one. The value is 1 because the
  // last case set 3 and was held to the upper limit.
  EXPECT_EQ(std::get<float>(field->get(nullptr)), 1.0f);
}

// Every way a source can be switched off: it plays nothing, one-shots included.
TEST_F(AudioSourceTest, SwitchedOffSourcePlaysNothing) {
  struct Case {
    const char* name;
    // The lambdas below capture nothing, which is what lets them convert to this plain function
    // pointer.
    void (*switchOff)(AudioSource&, engine::GameObject&);
  };
  const Case cases[] = {
      {"disabled", [](AudioSource& s, engine::GameObject&) { s.setEnabled(false); }},
      {"object hidden", [](AudioSource&, engine::GameObject& o) { o.setActive(false); }},
      {"parent hidden", [](AudioSource&, engine::GameObject& o) { o.parent()->setActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.switchOff(*effects, *holder);
    // Marked after switching off, so only the two attempts below could raise the total.
    std::size_t mark = sys->total();
    effects->clip = horn;
    effects->play();
    effects->playOneShot(click);
    EXPECT_EQ(sys->total(), mark);
    EXPECT_FALSE(effects->isPlaying());
    // Undoes all three switches whichever one the case used, so the next case starts with
    // everything on.
    effects->setEnabled(true);
    holder->setActive(true);
    holder->parent()->setActive(true);
  }
}

TEST_F(AudioSourceTest, DisablingStopsWhatPlays) {
  music->clip = tune;
  music->loop = true;
  music->play();
  ASSERT_TRUE(music->isPlaying());
  music->setEnabled(false);
  EXPECT_FALSE(music->isPlaying());
  music->setEnabled(true);  // no play on awake: stays silent
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEachEnable) {
  music->clip = tune;
  music->playOnAwake = true;
  music->setEnabled(false);
  // Taken while the source is off, so the count of 1 belongs to the enabling alone.
  std::size_t mark = sys->total();
  music->setEnabled(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(sys->count("test_tune", mark), 1);
}

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthInRealTime) {
  music->clip = tune;  // 0.5 s
  music->play();
  engine.setTimeScale(0);  // sound is not paused by the time scale
  // 20 frames are 0.33 s, within the 0.5 s tune; the 12 after them make 0.53 s, past its end.
  frames(20);
  EXPECT_TRUE(music->isPlaying());
  frames(12);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, PitchShortensOrStretchesTheClip) {
  struct Case {
    float pitch;
    int framesPlaying;  // at 60 fps, for the 0.5 s tune
  };
  // Playing time is length / pitch: 0.5 / 2 = 0.25 s or 15 frames, and 0.5 / 0.5 = 1 s or 60
  // frames, so each case checks one frame before the end. Pitch -3 is raised to 0.05, giving 10 s
  // or 600 frames, which lies between the checks at 500 and 610.
  for (Case c : {Case{2, 14}, Case{0.5f, 59}, Case{-3, 500}}) {  // below 0.05: slowest, never stuck
    SCOPED_TRACE(c.pitch);
    music->clip = tune;
    music->pitch = c.pitch;
    music->play();
    frames(c.framesPlaying);
    EXPECT_TRUE(music->isPlaying());
    frames(c.pitch < 0 ? 110 : 3);
    EXPECT_FALSE(music->isPlaying());
  }
  // The record holds the pitch actually used, not the -3 that was set.
  EXPECT_FLOAT_EQ(sys->since(0).back()->pitch, 0.05f);
}

TEST_F(AudioSourceTest, PitchChangeReachesThePlayingClip) {
  music->clip = tune;
  music->play();
  frames(15);  // 0.25 s at pitch 1: half the tune left
  music->pitch = 2;
  frames(1);  // taken up at the end of the frame's updates
  frames(8);  // 0.13 s at double speed covers the rest
  // Without the change the 24 frames would cover only 0.4 s of the 0.5 s tune, and it would still
  // be playing.
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
  music->clip = tune;
  music->loop = true;
  music->play();
  // 2 s, four times the tune's length.
  frames(120);
  EXPECT_TRUE(music->isPlaying());
  music->stop();
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndReplacesTheClip) {
  effects->clip = tune;
  effects->play();
  frames(20);  // 0.33 s into the 0.5 s tune
  effects->play();
  // 35 frames in all are 0.58 s, past the tune's end, but only 0.25 s have gone since the restart.
  frames(15);  // would have ended without the restart
  EXPECT_TRUE(effects->isPlaying());
  effects->clip = horn;
  effects->play();
  EXPECT_EQ(sys->since(0).back()->clip, "test_horn");
  EXPECT_EQ(sys->voiceCount(), 1u);  // the tune's voice was stopped
  // 0.67 s outlasts the tune but not the 1 s horn, so what still plays is the new clip.
  frames(40);
  EXPECT_TRUE(effects->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsOneShotsToo) {
  effects->clip = tune;
  effects->play();
  effects->playOneShot(horn);
  music->playOneShot(horn);
  // The tune, the one-shot over it and the other source's one-shot each hold a voice of their own.
  ASSERT_EQ(sys->voiceCount(), 3u);
  effects->stop();
  EXPECT_FALSE(effects->isPlaying());
  EXPECT_EQ(sys->voiceCount(), 1u);  // the other source's one-shot goes on
}

TEST_F(AudioSourceTest, EndedVoicesAreForgotten) {
  effects->playOneShot(click);  // 0.05 s
  // Five frames are 0.083 s, past the click's end; the voice goes without a call to stop().
  frames(5);
  EXPECT_EQ(sys->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, NoClipPlaysNothing) {
  effects->play();
  effects->playOneShot(nullptr);
  EXPECT_EQ(sys->total(), 0u);
}

TEST_F(AudioSourceTest, ClipFieldReadsAndSetsByAssetName) {
  const auto* field = AudioSource::staticType().field("clip");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->type, "AudioClip");
  // An empty clip reads as monostate, not as an empty string, so a reader has to check which
  // alternative the value holds before taking a name.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(field->get(effects)));
  effects->clip = horn;
  EXPECT_EQ(std::get<std::string>(field->get(effects)), "test_horn");
  EXPECT_TRUE(field->set(effects, engine::Value{std::string("test_click")}));
  EXPECT_EQ(effects->clip, click);
  // The word "none" clears the clip and counts as success, while an unknown name makes set()
  // return false.
  EXPECT_TRUE(field->set(effects, engine::Value{std::string("none")}));
  EXPECT_EQ(effects->clip, nullptr);
  EXPECT_FALSE(field->set(effects, engine::Value{std::string("no_such_clip_here")}));
}

TEST(AudioSystemTest, HeadlessUsesTheNullDevice) {
  engine::Engine engine;
  audio::installAudio(engine, /*headless=*/true);
  ASSERT_NE(engine.system<AudioSystem>(), nullptr);
  EXPECT_FALSE(engine.system<AudioSystem>()->realDevice());
  audio::installAudio(engine, true);  // a second install keeps the first
  // Both ways of reaching the system have to give the same object after the repeated install.
  EXPECT_EQ(&AudioSystem::of(engine), engine.system<AudioSystem>());
}

}  // namespace
