// Scenario expectations on sound: which clips started playing since the last mark (by
// their asset name) and the global listener volume.
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "automation/command_table.h"
#include "automation/literal.h"
#include "automation/session.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"

namespace automation {

namespace {

// Where the current window of the sound record starts.
struct SoundWindow {
  // Stays 0 until the mark hook runs; up to then the window is the whole record.
  std::size_t mark = 0;
};

std::string startedText(int n) {
  if (n == 0) return "it did not start";
  return n == 1 ? "it started once" : "it started " + std::to_string(n) + " times";
}

std::string volumeText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return std::string("it is ") + buf;
}

}  // namespace

void registerSoundCommands(CommandTable& t) {
  // Session::mark runs this hook, so the sound window moves together with the log window.
  t.onMark([](Session& s) { s.state<SoundWindow>().mark = audio::AudioSystem::of(s.engine()).total(); });

  // The outer lambda reads the arguments and returns the expected text with a check to run later.
  // The check captures clip and count by value because both locals are gone by then.
  t.addExpectation({"sound", "expect sound CLIP [count N]", [](Args& a, const CommandTable&) -> Check {
    const std::string clip = a.text("clip name");
    std::optional<int> count;
    // Zero is accepted: "count 0" expects that the clip did not start.
    if (a.accept("count")) count = a.whole("count", 0, std::numeric_limits<int>::max());
    a.finish();
    const std::string expected = "sound " + quoteText(clip) + (count ? " " + std::to_string(*count) + " times" : "");
    return {expected, [clip, count](Session& s) {
      const int n = audio::AudioSystem::of(s.engine()).count(clip, s.state<SoundWindow>().mark);
      // Without a count, one start or more holds. With "count 2", three starts fail and the
      // message reads "it started 3 times".
      const bool holds = count ? n == *count : n > 0;
      return holds ? Outcome::holds() : Outcome::fails(startedText(n));
    }};
  }});

  t.addExpectation({"listener", "expect listener X", [](Args& a, const CommandTable&) -> Check {
    const double wanted = a.number("listener volume");
    a.finish();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", wanted);
    // The volume is read when the check runs, not when the line is parsed, and marks play no part
    // in it.
    return {std::string("listener volume ") + buf, [wanted](Session&) {
      const float v = audio::AudioListener::volume();
      return compareNumbers(v, CompareOp::Eq, wanted) ? Outcome::holds() : Outcome::fails(volumeText(v));
    }};
  }});
}

}  // namespace automation
