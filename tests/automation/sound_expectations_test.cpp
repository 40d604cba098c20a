// `expect sound CLIP [count N]` and `expect listener X` in a scenario: counted since the
// last mark, by asset name, with the failure line naming what was found.
#include <gtest/gtest.h>

#include <sstream>

#include "automation/runner.h"
#include "automation/script.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "support/quiet_log.h"

namespace {

// Clicks once a frame while enabled; mutes the listener after its third click.
class Clicker : public engine::Component {
  // Must declare the describe function defined below the class, since the class body itself does
  // not.
  HW_COMPONENT(Clicker)
 public:
  // Has to be set before the first frame, because update() uses it without a check. The test does
  // so right after adding both components.
  audio::AudioSource* source = nullptr;
  int clicks = 0;
  void update() override {
    // The scenarios find the sound by this name, so it must match the name in their scripts.
    source->playOneShot(audio::AudioClip::make("scenario_click", 0.05f));
    // The third click is started before the volume drops. Testing for equality makes this happen
    // once, so later frames leave the listener alone.
    if (++clicks == 3) audio::AudioListener::setVolume(0);
  }
};
// Describing the field under this name is what lets a script read it as Clicker.clicks.
void Clicker::describe(engine::Describer<Clicker>& d) { d.field("clicks", &Clicker::clicks); }
HW_REGISTER(Clicker)

struct Case {
  const char* name;
  const char* script;
  // In the rows below, 0 is a pass, 1 an expectation that did not hold and 2 a command with a bad
  // or missing argument.
  int status;
  const char* message;  // part of the error output; "" when passing
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SoundExpectations : public ::testing::TestWithParam<Case> {};

TEST_P(SoundExpectations, Run) {
  const Case& c = GetParam();
  enginetest::QuietLog quiet;
  // The volume is static and outlives the engine, so a run that reached its third click would
  // otherwise leave the next one muted.
  audio::AudioListener::setVolume(1);
  engine::Engine eng;
  eng.newEmptyScene();
  engine::GameObject* o = eng.createObject("Clicker");
  auto* clicker = o->addComponent<Clicker>();
  clicker->source = o->addComponent<audio::AudioSource>();
  auto parsed = automation::parseScript(c.script, "sound.scenario");
  // The rows with bad arguments must get past this too: parsing only splits the text, and it is
  // runScenario that returns 2 for them.
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  std::ostringstream out, err;
  int status = automation::runScenario(eng, parsed.script, {}, out, err);
  audio::AudioListener::setVolume(1);
  EXPECT_EQ(status, c.status) << err.str();
  // Rows with an empty message, including those that end with 2, are judged by status alone.
  if (*c.message) {
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

// One frame gives one click, which fixes the counts. In since_mark two clicks fall before the mark
// and one after it, so the count is 1; in empty_window no frame follows the mark, so a count of 0
// holds. In until_listener the wait must end on the very frame of the third click, or clicks would
// have passed 3.
INSTANTIATE_TEST_SUITE_P(
    Scripts, SoundExpectations,
    ::testing::Values(
        Case{"counted", "frames 2\nexpect sound scenario_click count 2\nexpect sound scenario_click\n", 0, ""},
        Case{"since_mark", "frames 2\nmark\nframes 1\nexpect sound scenario_click count 1\n", 0, ""},
        Case{"quoted_name", "frames 1\nexpect sound \"scenario_click\"\n", 0, ""},
        Case{"wrong_count", "frames 2\nexpect sound scenario_click count 3\n", 1,
             "sound.scenario:2: expected sound \"scenario_click\" 3 times but it started 2 times"},
        Case{"never_started", "frames 2\nexpect sound horn\n", 1, "but it did not start"},
        Case{"empty_window", "frames 2\nmark\nexpect sound scenario_click count 0\n", 0, ""},
        Case{"listener", "expect listener 1\nframes 3\nexpect listener 0\n", 0, ""},
        Case{"listener_wrong", "frames 1\nexpect listener 0\n", 1, "expected listener volume 0 but it is 1"},
        Case{"until_listener", "until listener 0 timeout 1\nexpect Clicker.clicks 3\n", 0, ""},
        Case{"bad_count", "expect sound scenario_click count x\n", 2, ""},
        Case{"missing_volume", "expect listener\n", 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
