/*
 * Turns a button press into one blocking probe and a line of text about it. Ping sets the pinging
 * flag and starts the probe routine; the routine waits two frames, runs TestPing::DoPing, then
 * builds the answer from TestPing's static fields and any look-up failure found in the log.
 */
#include "monetisation/test_ping_view.h"

#include "monetisation/test_ping.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"
#include "platform/ui/graphic.h"

namespace monetisation {

void TestPingView::describe(engine::Describer<TestPingView>& d) {
  d.field("answer", &TestPingView::answer).field("pinging", &TestPingView::pinging).operation("Ping", &TestPingView::Ping);
}
HW_REGISTER(TestPingView)

namespace {
constexpr std::string_view kLookupFailed = "ping failed : ";  // the probe's own log line
}

std::string TestPingView::describeResult(const std::string& lookupFailure) {
  const std::string host = TestPing::probeHost;
  if (!lookupFailure.empty()) return "Ping " + host + ": look-up failed (" + lookupFailure + ")";
  if (TestPing::ipAdd.empty()) return "Ping " + host + ": no IPv4 address";
  return "Ping " + host + " (" + TestPing::ipAdd + "): " + (TestPing::status ? "answered" : "no answer");
}

void TestPingView::Ping() {
  if (pinging) return;
  pinging = true;
  if (answer) answer->text = "Pinging " + TestPing::probeHost + " ...";
  startRoutine(probe());
}

engine::Routine TestPingView::probe() {
  // Let the "Pinging" line reach the screen before the probe holds the frame.
  co_await engine::nextFrame();
  co_await engine::nextFrame();
  // Only lines logged after this mark are searched, so a failure from an earlier press is not
  // shown again.
  const std::size_t mark = engine::Log::total();
  TestPing::DoPing();
  std::string failure;
  // When several lines match, the last one's text is kept.
  for (const auto* line : engine::Log::since(mark))
    if (line->text.starts_with(kLookupFailed)) failure = line->text.substr(kLookupFailed.size());
  if (answer) answer->text = describeResult(failure);
  pinging = false;
}

}  // namespace monetisation
