// SoundManager: each effect against the "sounds" setting, the radio's cycle against "music",
// the horn as source 2's own clip, and pause / resume of both sources and the listener.
#include "game-state/sound_manager.h"

#include <functional>

#include "level/hud_world.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace leveltest {
namespace {

using audio::AudioClip;
using gamestate::SoundManager;

// Builds a manager with two sources and named clips. The pointers are null until make() runs and
// are replaced by each later call, so a test that calls make() in a loop must not keep the old
// ones.
class SoundManagerTest : public HudWorld {
 protected:
  // The manager and its two sources; its start runs on the first frame.
  void make() {
    engine::GameObject* o = object("SoundManager");
    music = o->addChild("Music")->addComponent<audio::AudioSource>();
    effects = o->addChild("Effects")->addComponent<audio::AudioSource>();
    sm = o->addComponent<SoundManager>();
    // The links are set before the first frame because the manager's start acts on source 2 there.
    // For the same reason a test that needs other settings writes them to the prefs before it
    // calls make().
    sm->source1 = music;
    sm->source2 = effects;
    sm->buttonclick = AudioClip::make("lv_click", 0.1f);
    sm->HornSoundclip = AudioClip::make("lv_horn", 2.0f);
    sm->blinksound = AudioClip::make("lv_blink", 0.1f);
    sm->busdoorOpen = AudioClip::make("lv_door", 0.5f);
    sm->radiosounds = {AudioClip::make("lv_radio0", 30), AudioClip::make("lv_radio1", 30),
                       AudioClip::make("lv_radio2", 30)};
    frames(1);
    // Taken after the first frame, so a sound made while the manager starts would not be counted
    // as the result of a press.
    mark = sound->total();
  }
  int played(const char* clip) const { return sound->count(clip, mark); }

  audio::AudioSource* music = nullptr;
  audio::AudioSource* effects = nullptr;
  SoundManager* sm = nullptr;
  std::size_t mark = 0;
};

// One row of the effect tests: the clip that must be recorded and the call that should play it.
struct EffectCase {
  const char* name;
  const char* clip;
  std::function<void(SoundManager&)> press;
};

// WithParamInterface adds the parameter to a fixture that is already a test. TestWithParam would
// bring in a second ::testing::Test base.
class SoundEffects : public SoundManagerTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SoundEffects, PlaysOnSourceTwoOnlyWhileEffectsAreOn) {
  make();
  GetParam().press(*sm);
  EXPECT_EQ(played(GetParam().clip), 1);
  // back() on an empty list is undefined, so the test stops here if nothing was played.
  ASSERT_FALSE(sound->since(mark).empty());
  EXPECT_EQ(sound->since(mark).back()->sourceComponent, effects);
}

TEST_P(SoundEffects, SilentWithSoundsOffEvenAfterAResumeEnabledTheSource) {
  // In these settings 1 means off and 0 means on.
  prefs().setInt("sounds", 1);
  make();
  EXPECT_FALSE(effects->enabled()) << "start disables source 2 with sounds off";
  sm->pauseSounds(true);  // resume turns both sources on whatever the settings say
  // With the source enabled again, silence can no longer come from a disabled source. The effect
  // call has to look at the setting itself.
  EXPECT_TRUE(effects->enabled());
  GetParam().press(*sm);
  // One more frame passes so that a sound started late would be counted too.
  frames(1);
  EXPECT_EQ(played(GetParam().clip), 0);
}

// The last lambda supplies the end of each test's name. GoogleTest needs these names unique and
// made of letters, digits and underscores, which a new row must respect.
INSTANTIATE_TEST_SUITE_P(
    Each, SoundEffects,
    ::testing::Values(EffectCase{"click", "lv_click", [](SoundManager& s) { s.ButtonClickSound(); }},
                      EffectCase{"horn", "lv_horn", [](SoundManager& s) { s.HornSound(); }},
                      EffectCase{"indicator", "lv_blink", [](SoundManager& s) { s.signalBlinkSounds(); }},
                      EffectCase{"door", "lv_door", [](SoundManager& s) { s.BusDoorOpenSound(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, StartFollowsTheSettingsAndUnmutesTheListener) {
  struct Case {
    int sounds, music;
    bool effectsOn, musicOn;
  };
  // All four combinations are tried, so a start that read one setting for both sources would fail
  // on the two mixed rows.
  for (Case c : {Case{0, 0, true, true}, Case{1, 0, false, true}, Case{0, 1, true, false},
                 Case{1, 1, false, false}}) {
    // make() adds another manager on each round, so each round begins with a new scene, and the
    // settings are stored before make() runs the start.
    engine.newEmptyScene("Level");
    audio::AudioListener::setVolume(0);  // as an outcome of the last level left it
    prefs().setInt("sounds", c.sounds);
    prefs().setInt("music", c.music);
    make();
    EXPECT_EQ(effects->enabled(), c.effectsOn) << "sounds " << c.sounds;
    EXPECT_EQ(music->enabled(), c.musicOn) << "music " << c.music;
    EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 1);
  }
}

TEST_F(SoundManagerTest, HornIsSourceTwosOwnClipAndStopsOnRelease) {
  make();
  sm->ButtonClickSound();
  // The click before this is a one-shot, while the horn is put on the source as its own clip. That
  // is what lets a release stop it with isPlaying() going false.
  sm->HornSound();
  EXPECT_EQ(effects->clip, sm->HornSoundclip);
  EXPECT_TRUE(effects->isPlaying());
  sm->HornSoundoff();
  EXPECT_FALSE(effects->isPlaying());
  sm->ButtonClickSound();  // one-shots leave the source's clip alone
  EXPECT_EQ(effects->clip, sm->HornSoundclip);
}

TEST_F(SoundManagerTest, HornSoundsFromPressToReleaseLongerThanItsClip) {
  make();
  sm->HornSound();
  // At 60 frames a second this is 4 s. A horn played once would have ended after 2 s, so the
  // source has to loop while the horn is held.
  frames(4 * 60);  // twice the clip's 2 s
  EXPECT_TRUE(effects->isPlaying()) << "the horn is still held";
  sm->HornSoundoff();
  frames(1);
  EXPECT_FALSE(effects->isPlaying());
  EXPECT_FALSE(effects->loop) << "one-shot effects after it are not repeated";
}

// In a paused level the listener is muted and both sources are off; a dialog's button
// still clicks audibly through the interface source, and still obeys "sounds".
TEST_F(SoundManagerTest, ClicksAreHeardInAPausedLevelThroughTheInterfaceSource) {
  // The first round expects one click and the second, with sounds off, expects none.
  for (int soundsSetting : {0, 1}) {
    engine.newEmptyScene("Level");
    prefs().setInt("sounds", soundsSetting);
    make();
    auto* ui = sm->gameObject().addChild("Interface")->addComponent<audio::AudioSource>();
    // Pausing sets the listener's volume to 0, and this flag lets the source be heard in spite of
    // it.
    ui->ignoreListenerVolume = true;
    sm->uiSource = ui;
    sm->pauseSounds(false);
    sm->ButtonClickSound();
    auto plays = sound->since(mark);
    if (soundsSetting == 1) {
      EXPECT_TRUE(plays.empty()) << "sounds off: no click";
      // There is no play to look at in this round, and plays[0] below would read past the end of
      // an empty list.
      continue;
    }
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]->sourceComponent, ui);
    // The product is 0 if either factor is 0, so the recorded listener volume must not be the
    // muted one.
    EXPECT_GT(plays[0]->volume * plays[0]->listenerVolume, 0) << "heard over the muted listener";
  }
}

TEST_F(SoundManagerTest, RadioPlaysEachStationThenOneSilentPressThenTheFirstAgain) {
  make();
  // Three stations make a cycle of four presses. The null entry is the press that wraps the count
  // to 0 and starts nothing, and the fifth press is the first station again.
  const char* expected[] = {"lv_radio0", "lv_radio1", "lv_radio2", nullptr, "lv_radio0"};
  for (int press = 0; press < 5; ++press) {
    // Each press gets its own mark, so an earlier station's play cannot pass for this one's.
    const std::size_t before = sound->total();
    sm->RadioSounds();
    auto plays = sound->since(before);
    if (expected[press]) {
      ASSERT_EQ(plays.size(), 1u) << "press " << press + 1;
      EXPECT_EQ(plays[0]->clip, expected[press]);
      EXPECT_EQ(plays[0]->sourceComponent, music);
      // A station is the source's own clip and not a one-shot, which is why the silent press can
      // still find lv_radio2 on the source and playing.
      EXPECT_FALSE(plays[0]->oneShot);
    } else {
      EXPECT_TRUE(plays.empty()) << "press " << press + 1 << " starts nothing";
      EXPECT_EQ(sm->count, 0);
      EXPECT_TRUE(music->isPlaying()) << "the last station goes on";
      EXPECT_EQ(music->clip->name(), "lv_radio2");
    }
  }
  EXPECT_EQ(sm->count, 1);
}

TEST_F(SoundManagerTest, RadioDoesNothingWithMusicOff) {
  prefs().setInt("music", 1);
  make();
  // Starting from 2 shows both possible mistakes: a press that counted on and a press that reset
  // the count to 0.
  sm->count = 2;
  // The resume turns source 1 on although music is off, so the refusal has to come from the
  // setting.
  sm->pauseSounds(true);
  sm->RadioSounds();
  EXPECT_EQ(sm->count, 2);
  EXPECT_EQ(sound->total(), mark);
}

TEST_F(SoundManagerTest, PauseMutesBothSourcesAndResumeBringsThemBack) {
  make();
  // Something must be playing first, or isPlaying() being false after the pause would prove
  // nothing.
  sm->RadioSounds();
  sm->pauseSounds(false);
  EXPECT_FALSE(music->enabled());
  EXPECT_FALSE(effects->enabled());
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 0);
  sm->ButtonClickSound();
  EXPECT_EQ(played("lv_click"), 0) << "a disabled source plays nothing";
  sm->pauseSounds(true);
  EXPECT_TRUE(music->enabled());
  EXPECT_TRUE(effects->enabled());
  EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 1);

  // Both sources are on at this point. PauseSound acts on source 2 and PauseMusic on source 1,
  // each leaving the other as it was; in both, false pauses and true resumes.
  sm->PauseSound(false);
  EXPECT_FALSE(effects->enabled());
  EXPECT_TRUE(music->enabled());
  sm->PauseMusic(false);
  EXPECT_FALSE(music->enabled());
  sm->PauseSound(true);
  sm->PauseMusic(true);
  EXPECT_TRUE(effects->enabled());
  EXPECT_TRUE(music->enabled());
}

TEST_F(SoundManagerTest, UnsetSourcesAndClipsAreSkipped) {
  // make() is not used here, so the sources, clips and station list stay unset and each call has
  // to cope with that. No mark is taken either, so the final check covers the whole sound record.
  engine::GameObject* o = object("Bare");
  auto* bare = o->addComponent<SoundManager>();
  frames(1);
  bare->ButtonClickSound();
  bare->HornSound();
  bare->HornSoundoff();
  bare->RadioSounds();  // no stations: the press only resets the count
  bare->pauseSounds(false);
  EXPECT_EQ(bare->count, 0);
  EXPECT_EQ(sound->total(), 0u);
}

// The names are looked up as strings, so renaming a method or field in the type's table compiles
// without complaint and fails here.
TEST_F(SoundManagerTest, OperationsAreBindableByName) {
  const engine::TypeInfo& t = SoundManager::staticType();
  for (const char* op : {"ButtonClickSound", "HornSound", "HornSoundoff", "signalBlinkSounds",
                         "BusDoorOpenSound", "RadioSounds", "pauseSounds", "PauseSound", "PauseMusic"})
    EXPECT_NE(t.operation(op), nullptr) << op;
  for (const char* f : {"source1", "source2", "buttonclick", "HornSoundclip", "blinksound",
                        "radiosounds", "count", "busdoorOpen"})
    EXPECT_NE(t.field(f), nullptr) << f;
}

}  // namespace
}  // namespace leveltest
