// The settings panel: defaults on a fresh store, the toggles and what they switch, the
// transmission decided by its visible icon, shadows through the quality presets, the slider.
#include "front-end/game_settings.h"
#include "front-end/main_menu_scipt.h"
#include "front-end/front_end_world.h"
#include "front-end/traffic_setting.h"
#include "game-state/sound_manager.h"
#include "platform/packages/car-controller/steering_input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace {

using fetest::FrontEndWorld;
using frontend::GameSettings;
using frontend::MainMenuScipt;
using render::QualitySettings;

// Every test reaches the panel through the main menu, so the stored keys have to be in place
// before openSettings() runs. The settings pointer belongs to the latest visit and is replaced on
// each call.
class SettingsTest : public FrontEndWorld {
 protected:
  // The main menu with its settings panel opened, as the player opens it.
  GameSettings* openSettings() {
    open(fetest::kMainMenu);
    // The panel starts when it is first shown, and that start fills in the missing keys. Opening
    // the menu alone does not.
    click<MainMenuScipt>("SettngBtn");
    settings = find<GameSettings>();
    return settings;
  }
  static bool shown(engine::GameObject* o) { return o->activeSelf(); }
  // The sources are easy to swap by mistake: source2 plays the effects and source1 the music.
  bool effectsSource() const { return settings->sound->source2->enabled(); }
  bool musicSource() const { return settings->sound->source1->enabled(); }
  GameSettings* settings = nullptr;
};

TEST_F(SettingsTest, FreshStoreGetsTheDefaultsOnFirstOpening) {
  open(fetest::kMainMenu);
  // Checked before the panel is shown, so that the defaults below can only have come from its
  // start.
  for (const char* key : {"sounds", "music", "tiltsens", "transmission", "shadows"})
    EXPECT_FALSE(prefs().hasKey(key)) << key << " exists before the panel has started";
  openSettings();
  // The stored numbers do not share one meaning: 0 is on for sounds and music but off for shadows,
  // and transmission uses 1 for automatic.
  EXPECT_EQ(prefs().getInt("sounds"), 0);
  EXPECT_EQ(prefs().getInt("music"), 0);
  EXPECT_FLOAT_EQ(prefs().getFloat("tiltsens"), 1.0f);
  EXPECT_EQ(prefs().getInt("transmission"), 1);
  EXPECT_EQ(prefs().getInt("shadows"), 0);
  EXPECT_TRUE(shown(settings->soundActive));
  EXPECT_FALSE(shown(settings->soundInActive));
  EXPECT_TRUE(shown(settings->musicActive));
  EXPECT_FALSE(shown(settings->musicInActive));
  EXPECT_TRUE(shown(settings->Automatic));
  EXPECT_FALSE(shown(settings->Manual));
  EXPECT_TRUE(shown(settings->ShadowOff));
  EXPECT_FALSE(shown(settings->ShadowOn));
  EXPECT_EQ(QualitySettings::qualityLevel(), 3);
  EXPECT_FLOAT_EQ(settings->tiltslider->value(), 1.0f);
  EXPECT_TRUE(effectsSource());
  EXPECT_TRUE(musicSource());
}

// A run starts on the project's default preset; opening the panel on a fresh install must
// not change what the player sees (shadows vanishing under the finger).
TEST_F(SettingsTest, FreshPanelKeepsThePresetARunStartsWith) {
  // The quality level is static and outlives a test, so it is set here and not taken from whatever
  // ran before.
  QualitySettings::setQualityLevel(QualitySettings::kDefaultLevel);
  const bool shadowsBefore = QualitySettings::shadowsEnabled();
  openSettings();
  EXPECT_EQ(QualitySettings::qualityLevel(), QualitySettings::kDefaultLevel);
  EXPECT_EQ(QualitySettings::shadowsEnabled(), shadowsBefore);
}

TEST_F(SettingsTest, StoredStateIsShownAndExistingKeysAreKept) {
  struct Case {
    const char* name;
    int sounds, music, transmission, shadows;
    bool effectsOn, musicOn, automatic, shadowsOn;
  };
  // In each key one value is special and all others fall to the other side: 1 is off for sounds
  // and music, 1 is automatic, 1 is shadows on. The second row shows it: 2, 2, 0, 2 reads as
  // effects on, music on, manual, and shadows off with preset 3.
  const Case cases[] = {
      {"all off, manual, shadows", 1, 1, 2, 1, false, false, false, true},
      {"a stored 2 counts as on; transmission 0 is manual", 2, 2, 0, 2, true, true, false, false},
      {"automatic", 0, 0, 1, 0, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().clear();
    prefs().setInt("sounds", c.sounds);
    prefs().setInt("music", c.music);
    prefs().setInt("transmission", c.transmission);
    prefs().setInt("shadows", c.shadows);
    prefs().setFloat("tiltsens", 2.5f);
    openSettings();
    EXPECT_EQ(shown(settings->soundActive), c.effectsOn);
    EXPECT_EQ(shown(settings->soundInActive), !c.effectsOn);
    EXPECT_EQ(effectsSource(), c.effectsOn);
    EXPECT_EQ(shown(settings->musicActive), c.musicOn);
    EXPECT_EQ(musicSource(), c.musicOn);
    EXPECT_EQ(shown(settings->Automatic), c.automatic);
    EXPECT_EQ(shown(settings->Manual), !c.automatic);
    EXPECT_EQ(shown(settings->ShadowOn), c.shadowsOn);
    EXPECT_EQ(QualitySettings::qualityLevel(), c.shadowsOn ? 4 : 3);
    EXPECT_FLOAT_EQ(settings->tiltslider->value(), 2.5f);
    // Values such as 0 for transmission or 2 for sounds must survive the opening as they are, even
    // though the panel would not write them itself.
    EXPECT_EQ(prefs().getInt("transmission"), c.transmission) << "an existing key is not rewritten";
    EXPECT_EQ(prefs().getInt("sounds"), c.sounds);
  }
}

TEST_F(SettingsTest, SoundAndMusicTogglesStoreOneForOffAndSwitchTheirSource) {
  // Starting from 2 shows that the press does not count upwards: 2 is on, so it goes to 1 for off,
  // and the next press gives 0, never 2 again.
  prefs().setInt("sounds", 2);
  openSettings();
  // The menu's settings button plays a click, so the count restarts here for the zero expected at
  // the end.
  mark();
  click<GameSettings>("soundNext");
  // The log line carries the value from before the press.
  EXPECT_TRUE(logged("sound pref in fun: 2"));
  EXPECT_EQ(prefs().getInt("sounds"), 1);
  EXPECT_FALSE(shown(settings->soundActive));
  EXPECT_FALSE(effectsSource());
  click<GameSettings>("soundNext");
  EXPECT_TRUE(logged("sound pref in fun: 1"));
  EXPECT_EQ(prefs().getInt("sounds"), 0);
  EXPECT_TRUE(effectsSource());

  click<GameSettings>("MusicNext");
  EXPECT_TRUE(logged("music pref in fun: 0"));
  EXPECT_EQ(prefs().getInt("music"), 1);
  EXPECT_TRUE(shown(settings->musicInActive));
  EXPECT_FALSE(musicSource());
  EXPECT_TRUE(effectsSource()) << "music leaves the effects alone";
  EXPECT_EQ(clicks(), 0) << "the panel's controls play no click";
}

// Three menu presses, one click. The first close and the reopening happen with effects off and
// stay silent; the last close comes after they are switched on again. The scene is not reloaded in
// between, so the change has to work at once.
TEST_F(SettingsTest, ClickFollowsTheStoredSoundSettingAtTheMomentOfUse) {
  openSettings();
  click<GameSettings>("soundNext");  // effects off
  mark();
  click<MainMenuScipt>("SettingDialoge_Cancle");
  EXPECT_EQ(clicks(), 0);
  click<MainMenuScipt>("SettngBtn");
  click<GameSettings>("soundNext");  // on again
  click<MainMenuScipt>("SettingDialoge_Cancle");
  EXPECT_EQ(clicks(), 1);
}

TEST_F(SettingsTest, TransmissionIsDecidedByTheVisibleIcon) {
  openSettings();
  mark();
  click<GameSettings>("TransmissionControl");
  EXPECT_TRUE(logged("trans pref in fun: 1"));
  EXPECT_EQ(prefs().getInt("transmission"), 2);
  EXPECT_TRUE(shown(settings->Manual));
  click<GameSettings>("TransmissionControl");
  EXPECT_EQ(prefs().getInt("transmission"), 1);
  EXPECT_TRUE(shown(settings->Automatic));
  // The store says manual, the panel shows automatic: the press goes to manual.
  prefs().setInt("transmission", 2);
  // If the store decided, its 2 would flip to 1. The result stays 2 because the automatic icon was
  // showing, while the log still reports the stored value.
  click<GameSettings>("TransmissionControl");
  EXPECT_TRUE(logged("trans pref in fun: 2"));
  EXPECT_EQ(prefs().getInt("transmission"), 2);
  EXPECT_TRUE(shown(settings->Manual));
}

TEST_F(SettingsTest, ShadowsSwitchTheQualityPreset) {
  openSettings();
  mark();
  click<GameSettings>("ShadowNext");
  EXPECT_TRUE(logged("shadows pref in fun: 0"));
  EXPECT_EQ(prefs().getInt("shadows"), 1);
  EXPECT_EQ(QualitySettings::qualityLevel(), 4);
  EXPECT_TRUE(QualitySettings::shadowsEnabled());
  EXPECT_TRUE(shown(settings->ShadowOn));
  EXPECT_FALSE(shown(settings->ShadowOff));
  click<GameSettings>("ShadowNext");
  EXPECT_EQ(prefs().getInt("shadows"), 0);
  EXPECT_EQ(QualitySettings::qualityLevel(), 3);
  EXPECT_FALSE(QualitySettings::shadowsEnabled());
  // A value the game never writes counts as off; the press turns shadows on.
  prefs().setInt("shadows", 7);
  // Here only 1 counts as on, so 7 becomes 1 and not 0.
  click<GameSettings>("ShadowNext");
  EXPECT_EQ(prefs().getInt("shadows"), 1);
  EXPECT_EQ(QualitySettings::qualityLevel(), 4);
}

TEST_F(SettingsTest, SliderShowsTheSensitivityTheTruckSteersWith) {
  // What steers: the stored value within the slider's range (see the car controller).
  struct Case {
    float stored, shown;
  };
  // The limits come from the car controller's constants, so the panel and the steering cannot
  // drift apart unnoticed. -1 is raised to the minimum and 9 lowered to the maximum, while 0 and
  // 1.75 pass unchanged.
  for (Case c : {Case{-1, carcontroller::kTiltSensitivityMin}, Case{0, 0}, Case{1.75f, 1.75f},
                 Case{9, carcontroller::kTiltSensitivityMax}}) {
    prefs().clear();
    prefs().setFloat("tiltsens", c.stored);
    openSettings();
    EXPECT_FLOAT_EQ(settings->tiltslider->value(), c.shown) << c.stored;
  }
}

TEST_F(SettingsTest, SliderWritesEveryValueAndTheNextOpeningShowsTheLast) {
  openSettings();
  for (float v : {0.5f, 0.75f, 1.25f, 2.2f}) {
    // Each change has to reach the store at once; there is no closing or confirming step that
    // would save it later.
    settings->tiltslider->setValue(v);
    EXPECT_FLOAT_EQ(prefs().getFloat("tiltsens"), v);
  }
  // This reloads the menu, so the slider can only get 2.2 from the store. Setting up the slider
  // must not write over the key either, which the last line checks.
  openSettings();
  EXPECT_FLOAT_EQ(settings->tiltslider->value(), 2.2f);
  EXPECT_FLOAT_EQ(prefs().getFloat("tiltsens"), 2.2f);
}

}  // namespace

namespace {

TEST_F(SettingsTest, StoredShadowChoiceHoldsFromTheMenuWithoutOpeningThePanel) {
  struct Case {
    const char* name;
    int stored;  // -1: never chosen
    int preset;
  };
  const Case cases[] = {{"never chosen: the default stays", -1, 2}, {"on", 1, 4}, {"off", 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().clear();
    if (c.stored >= 0) prefs().setInt("shadows", c.stored);
    // Preset 2 is neither of the two the shadow setting uses, 3 and 4, so an unwanted switch on a
    // store without the key would show.
    QualitySettings::setQualityLevel(2);
    open(fetest::kMainMenu);
    EXPECT_EQ(QualitySettings::qualityLevel(), c.preset);
    // The menu applies a stored choice but must not create the key, or a player who never chose
    // would look like one who did.
    EXPECT_EQ(prefs().hasKey("shadows"), c.stored >= 0) << "nothing is written";
  }
}

}  // namespace

namespace {

TEST_F(SettingsTest, TrafficRowStepsNormalLightOffAndShowsIt) {
  struct Case {
    const char* name;
    int stored;  // -1: never written
    const char* shownFirst;
    int afterPress;
    const char* shownAfter;
  };
  // The stored value steps 0, 1, 2 and back to 0, shown as NORMAL, LIGHT and OFF. An unknown value
  // is read as normal before the step: 7 goes to 1, whereas plain counting modulo 3 would give (7
  // + 1) % 3 = 2, which is OFF.
  const Case cases[] = {{"absent", -1, "NORMAL", 1, "LIGHT"},
                        {"light", 1, "LIGHT", 2, "OFF"},
                        {"off", 2, "OFF", 0, "NORMAL"},
                        {"an unknown value", 7, "NORMAL", 1, "LIGHT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().clear();
    if (c.stored >= 0) prefs().setInt("traffic", c.stored);
    openSettings();
    auto* row = find<frontend::TrafficSetting>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->label->text, c.shownFirst);
    click<frontend::TrafficSetting>("TrafficNext");
    EXPECT_EQ(prefs().getInt("traffic"), c.afterPress);
    EXPECT_EQ(row->label->text, c.shownAfter);
  }
}

}  // namespace
