// The frame-rate text and the sound manager's rules about the two sound settings.
#include <cmath>

#include "front-end/fps_display.h"
#include "front-end/front_end_world.h"
#include "game-state/sound_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/ui/graphic.h"

namespace {

using fetest::FrontEndWorld;
using frontend::FPSDisplay;
using gamestate::SoundManager;

TEST(FpsFormat, OneDecimalForMillisecondsNoneForTheRate) {
  struct Case {
    float msec, fps;
    const char* text;
  };
  // The infinite rate goes with a frame time of zero and must print as "inf". The halves in the
  // last rows are exact in binary, so they really test the tie: the usual printf rounding would
  // give 16.2 and 60.
  const Case cases[] = {
      {16.6667f, 60.0f, "16.7 ms (60 fps)"},
      {33.3333f, 30.0f, "33.3 ms (30 fps)"},
      {5.04f, 198.41f, "5.0 ms (198 fps)"},
      {0.0f, INFINITY, "0.0 ms (inf fps)"},
      // Exact halves go up, not to the even neighbour.
      {16.25f, 60.5f, "16.3 ms (61 fps)"},
      {0.25f, 2.5f, "0.3 ms (3 fps)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FPSDisplay::format(c.msec, c.fps), c.text);
}

class FpsDisplayTest : public FrontEndWorld {
 protected:
  void SetUp() override {
    // Has to run first: it registers the screens and sets the sound system that open() uses.
    FrontEndWorld::SetUp();
    open(fetest::kModeSelection);
    fps = find<FPSDisplay>();
    ASSERT_NE(fps, nullptr);
  }
  // Reads a field by its described name. std::get throws if the field does not hold a float.
  float field(const char* name) const { return std::get<float>(FPSDisplay::staticType().field(name)->get(fps)); }
  FPSDisplay* fps = nullptr;
};

TEST_F(FpsDisplayTest, SettlesAtSixtyAndMovesATenthTowardsALongFrame) {
  // Each frame closes a tenth of the gap, so after 300 frames about 0.9^300 of the starting error
  // is left, far below what the text shows.
  frames(300);
  EXPECT_EQ(fps->fpsText->text, "16.7 ms (60 fps)");
  const float before = field("deltaTime");
  engine.step(0.5f);
  // With about 0.0167 s before, one frame of 0.5 s moves the value by 0.0483 to about 0.065 s.
  EXPECT_NEAR(field("deltaTime"), before + (0.5f - before) * 0.1f, 1e-5);
}

// Frozen, the scaled frame time is 0: the reading keeps its last running figure instead of
// decaying to "0.0 ms (inf fps)", and goes on from it once the game runs again.
TEST_F(FpsDisplayTest, FrozenTheTextKeepsItsLastRunningFigure) {
  frames(300);
  const float smoothed = field("deltaTime");
  for (float scale : {0.0f, 1.0f}) {
    SCOPED_TRACE(scale);
    engine.setTimeScale(scale);
    frames(600);
    EXPECT_EQ(fps->fpsText->text, "16.7 ms (60 fps)");
    EXPECT_NEAR(field("deltaTime"), smoothed, 1e-5);
    EXPECT_NEAR(field("fps"), 60, 0.5f);
  }
  engine.setTimeScale(0.5f);  // fast-forward or slow motion still reads the scaled time
  frames(300);
  EXPECT_EQ(fps->fpsText->text, "8.3 ms (120 fps)");
}

TEST_F(FpsDisplayTest, HideKeyTogglesTheText) {
  engine::GameObject& text = fps->fpsText->gameObject();
  engine.input().setKey(engine::Key::F3, true);
  frames();
  EXPECT_FALSE(text.activeSelf());
  // Released for a frame so that the next setKey is a new press and not the first one still held.
  engine.input().setKey(engine::Key::F3, false);
  frames();
  engine.input().setKey(engine::Key::F3, true);
  frames();
  EXPECT_TRUE(text.activeSelf());
}

// F3 is one remembered choice: hidden on one screen, the next screen (and the next run,
// through the store) opens with the frame rate hidden until F3 shows it again.
TEST_F(FpsDisplayTest, HiddenStaysHiddenOnTheNextScreen) {
  auto pressF3 = [&] {
    engine.input().setKey(engine::Key::F3, true);
    frames();
    engine.input().setKey(engine::Key::F3, false);
    frames();
  };
  pressF3();
  EXPECT_EQ(prefs().getInt("hidefps"), 1);
  for (int screen : {fetest::kMainMenu, fetest::kLevelSelection, fetest::kVehicleSelection}) {
    open(screen);
    // Looked up afresh on each screen, because the fixture's fps was taken from the screen opened
    // in SetUp.
    EXPECT_FALSE(find<FPSDisplay>()->fpsText->gameObject().activeSelf()) << screen;
  }
  pressF3();
  EXPECT_EQ(prefs().getInt("hidefps"), 0);
  open(fetest::kModeSelection);
  EXPECT_TRUE(find<FPSDisplay>()->fpsText->gameObject().activeSelf());
}

// Over the 3-D view the text may lie on white sky or black asphalt: a light text with a
// dark edge reads on both.
TEST_F(FpsDisplayTest, TheTextIsLightWithADarkEdgeOnEveryScreen) {
  auto luminance = [](engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  for (int screen : {fetest::kMainMenu, fetest::kModeSelection, fetest::kLevelSelection, fetest::kVehicleSelection}) {
    open(screen);
    const ui::Text* t = find<FPSDisplay>()->fpsText;
    EXPECT_GT(luminance(t->color), 0.85f) << screen;
    EXPECT_LT(luminance(t->outline), 0.15f) << screen;
    EXPECT_GT(t->outline.a, 0.7f) << screen;
  }
}

class SoundManagerTest : public FrontEndWorld {
 protected:
  // Both settings are stored inverted: 0 is on and 1 is off. They are written before the screen
  // opens so that its start-up sees them, and the mark afterwards keeps opening sounds out of
  // clicks().
  SoundManager* openWith(int soundsPref, int musicPref) {
    prefs().setInt("sounds", soundsPref);
    prefs().setInt("music", musicPref);
    open(fetest::kModeSelection);
    mark();
    return find<SoundManager>();
  }
};

TEST_F(SoundManagerTest, EffectsOffMeansSilentEvenAfterAResume) {
  SoundManager* s = openWith(1, 0);
  EXPECT_FALSE(s->source2->enabled());
  // True means resume. It enables source2 although effects are off, so the silence checked next
  // must come from each sound method reading the setting itself.
  s->pauseSounds(true);
  EXPECT_TRUE(s->source2->enabled());
  const std::size_t before = sounds->total();
  s->ButtonClickSound();
  s->HornSound();
  s->signalBlinkSounds();
  s->BusDoorOpenSound(true);
  EXPECT_EQ(sounds->total(), before);
  prefs().setInt("sounds", 0);  // read at the moment of use
  s->ButtonClickSound();
  // Counts from the mark in openWith, so 1 also confirms that the earlier click made no sound.
  EXPECT_EQ(clicks(), 1);
}

TEST_F(SoundManagerTest, RadioPlaysEachStationThenOneSilentPress) {
  SoundManager* s = openWith(0, 0);
  ASSERT_EQ(s->radiosounds.size(), 3u);
  // A cycle of four presses: three stations, one silent press, then the first station again.
  const char* expected[] = {"radio1", "radio2", "radio3", nullptr, "radio1"};
  for (const char* clip : expected) {
    // Taken anew for each press, so that an earlier start of the same clip is not counted.
    const std::size_t before = sounds->total();
    s->RadioSounds();
    if (clip)
      EXPECT_EQ(sounds->count(clip, before), 1) << clip;
    else
      EXPECT_EQ(sounds->total(), before) << "the fourth press starts nothing";
  }
  prefs().setInt("music", 1);
  const int count = s->count;
  s->RadioSounds();
  // An unchanged count means the press did not move the cycle on, so no station is skipped while
  // music is off.
  EXPECT_EQ(s->count, count) << "with music off the radio does nothing";
}

TEST_F(SoundManagerTest, PauseMutesTheListenerAndResumeUnmutes) {
  SoundManager* s = openWith(0, 0);
  // False pauses: it silences the shared listener and also disables source1, and resuming must
  // undo both.
  s->pauseSounds(false);
  EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 0);
  EXPECT_FALSE(s->source1->enabled());
  s->pauseSounds(true);
  EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 1);
  EXPECT_TRUE(s->source1->enabled());
}

}  // namespace
