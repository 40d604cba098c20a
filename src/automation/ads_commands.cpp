// Scenario commands and expectations of the device around the game and of its SDKs:
// reachability, focus and clock jumps; the simulated ad network (held ads, failing loads,
// finishing the full-screen ad on screen); what analytics was sent and which ad impressions
// the ad manager raised since the last mark.
#include <cmath>
#include <limits>
#include <map>

#include "automation/command_table.h"
#include "automation/errors.h"
#include "automation/session.h"
#include "monetisation/ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/packages/ads-sdk/ads_sdk.h"
#include "platform/packages/analytics-sdk/analytics_sdk.h"

namespace automation {

namespace {

// ---- Device -----------------------------------------------------------------------------

void setReachable(engine::Engine& e, bool online) {
  // The kind of services object is found at run time, since the engine only hands out the base
  // type. One that is neither kind ends in a ScriptError instead of ignoring the command.
  const auto r = online ? engine::Reachability::ViaLocalNetwork : engine::Reachability::NotReachable;
  if (auto* test = dynamic_cast<engine::TestServices*>(&e.services())) {
    test->reach = r;
  } else if (auto* desktop = dynamic_cast<engine::DesktopServices*>(&e.services())) {
    desktop->forceReachability(true, r);
  } else {
    throw ScriptError("these application services cannot change reachability");
  }
}

void jumpClock(engine::Engine& e, double seconds) {
  const auto d = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(seconds));
  if (auto* test = dynamic_cast<engine::TestServices*>(&e.services())) {
    test->clock += d;
  } else if (auto* desktop = dynamic_cast<engine::DesktopServices*>(&e.services())) {
    desktop->advanceClock(std::chrono::duration_cast<std::chrono::seconds>(d));
  } else {
    throw ScriptError("these application services have no clock to move");
  }
}

// ---- Ads ---------------------------------------------------------------------------------

ads::Sdk& requireAds(Session& s) {
  // Called from inside the actions, not while arguments are read, so a script with ads commands
  // can be parsed without an SDK and fails only when such a command is played.
  ads::Sdk* sdk = ads::find(s.engine());
  if (!sdk) throw ScriptError("no ad SDK is installed in this run");
  return *sdk;
}

// The result is dereferenced unchecked, which relies on parseAdFormat knowing each word in this
// list. A new format must be added in both places.
ads::AdFormat readFormat(Args& a) {
  const std::string f = a.choice("ad format", {"banner", "mrec", "interstitial", "rewarded", "appopen"});
  return *ads::parseAdFormat(f);
}

// ---- Analytics ---------------------------------------------------------------------------

struct AnalyticsWindow {
  // The SDK's count of sent events at the last mark. At 0, before the first mark, the check looks
  // at events from the start.
  std::uint64_t mark = 0;
};

// The value stays text as the script wrote it; valueMatches decides how to read it from the type
// the event holds.
struct ParamWanted {
  std::string name;
  std::string value;
};

// The type in the event decides the comparison: a string must match exactly, a number is compared
// with the wanted text read as a decimal. Text that is not a number never matches a numeric
// parameter.
bool valueMatches(const analytics::ParameterValue& have, const std::string& want) {
  if (std::holds_alternative<std::string>(have)) return std::get<std::string>(have) == want;
  const auto n = parseDecimal(want);
  if (!n) return false;
  const double v = std::holds_alternative<double>(have) ? std::get<double>(have)
                                                        : static_cast<double>(std::get<std::int64_t>(have));
  // The tolerance lets a script write a rounded value: 2.5 matches 2.5004 but not 2.501.
  return std::fabs(v - *n) <= 0.0005;
}

// The wanted parameters appear in the event in this order (others may come between).
bool carries(const analytics::SentEvent& e, const std::vector<ParamWanted>& wanted) {
  // The position never moves back, and each match uses up one parameter. For an event a=1 b=2 a=3,
  // wanting b=2 a=3 holds, but a=3 b=2 fails because the search for b starts after the last
  // parameter. An empty wanted list always holds.
  std::size_t at = 0;
  for (const auto& w : wanted) {
    while (at < e.parameters.size() &&
           !(e.parameters[at].name == w.name && valueMatches(e.parameters[at].value, w.value))) {
      ++at;
    }
    if (at == e.parameters.size()) return false;
    ++at;
  }
  return true;
}

// A value as a script would write it: quoted only when it must be.
std::string scriptWord(const std::string& v) {
  // An empty value is quoted too, or nothing would be seen after the '='.
  const bool plain = !v.empty() && v.find_first_of(" \t\"\\#") == std::string::npos;
  return plain ? v : quoteText(v);
}

// Uses the NAME=VALUE form of the expectation itself, so the wanted and the sent event can be
// compared by eye in a failure message.
std::string eventText(const analytics::SentEvent& e) {
  std::string out = e.name;
  for (const auto& p : e.parameters)
    out += " " + p.name + "=" + scriptWord(analytics::valueText(p.value));
  return out;
}

// ---- Impressions --------------------------------------------------------------------------

// Counts the ad manager's impression events from the start of the run; a mark starts a
// new window.
struct ImpressionWindow {
  // The handler captures this, so the object must stay at one address while subscribed. That is
  // why copying is deleted, which also rules out moving, and why the destructor unsubscribes.
  ImpressionWindow() {
    token = monetisation::AdsManager::AdImpression_FireBaseEvent.subscribe(
        [this](std::string type) { counts[type]++; });
  }
  ~ImpressionWindow() { monetisation::AdsManager::AdImpression_FireBaseEvent.unsubscribe(token); }
  ImpressionWindow(const ImpressionWindow&) = delete;
  ImpressionWindow& operator=(const ImpressionWindow&) = delete;

  engine::Event<std::string>::Token token = 0;
  // A type that was not raised since the last clear has no entry, so readers must treat a missing
  // key as 0.
  std::map<std::string, int> counts;
};

std::string timesText(int n) {
  return n == 1 ? "it was raised once" : "it was raised " + std::to_string(n) + " times";
}

}  // namespace

// Each entry pairs a usage text with a function that reads the arguments and returns the work to
// do later. Bad arguments therefore throw before the action runs, and the returned lambdas capture
// plain values, never the Args reference, which belongs to the parsing call.
void registerAdsCommands(CommandTable& t) {
  t.addCommand({"net", "net online|offline", [](Args& a, const CommandTable&) -> Action {
    const bool online = a.choice("reachability", {"online", "offline"}) == "online";
    a.finish();
    return [online](Session& s) { setReachable(s.engine(), online); };
  }});

  t.addCommand({"focus", "focus lost|gained", [](Args& a, const CommandTable&) -> Action {
    const bool gained = a.choice("focus change", {"lost", "gained"}) == "gained";
    a.finish();
    return [gained](Session& s) { s.engine().setFocus(gained); };
  }});

  t.addCommand({"clock", "clock +S", [](Args& a, const CommandTable&) -> Action {
    const Token& tok = a.next("clock jump");
    // "+90" gives 90, while "90" and a lone "+" leave n empty and are refused below. A quoted
    // "+90" is refused as well.
    const auto n = tok.text.size() > 1 && tok.text[0] == '+' ? parseDecimal(tok.text.substr(1)) : std::nullopt;
    if (tok.quoted || !n) throw TokenError("bad clock jump '" + tok.text + "': write +SECONDS");
    a.finish();
    const double seconds = *n;
    return [seconds](Session& s) { jumpClock(s.engine(), seconds); };
  }});

  t.addCommand({"ads", "ads ready FORMAT true|false | ads fail FORMAT N | ads finish reward|close",
                [](Args& a, const CommandTable&) -> Action {
    // The three forms take different arguments, so each branch reads its own and calls finish()
    // itself.
    const std::string what = a.choice("ads command", {"ready", "fail", "finish"});
    if (what == "ready") {
      const ads::AdFormat f = readFormat(a);
      const bool held = a.boolean("ready");
      a.finish();
      return [f, held](Session& s) { requireAds(s).setHeld(f, held); };
    }
    if (what == "fail") {
      const ads::AdFormat f = readFormat(a);
      const int n = a.whole("load count", 0, std::numeric_limits<int>::max());
      a.finish();
      return [f, n](Session& s) { requireAds(s).failNextLoads(f, n); };
    }
    const bool reward = a.choice("ending", {"reward", "close"}) == "reward";
    a.finish();
    return [reward](Session& s) {
      // Whether an ad is showing depends on the run, not on the script's wording, so this can only
      // be found out when the action is played.
      if (!requireAds(s).finishFullscreen(reward)) throw Failure("no full-screen ad is on screen to finish");
    };
  }});

  t.onMark([](Session& s) {
    analytics::Sdk* sdk = analytics::find(s.engine());
    // Nothing is deleted from the SDK's record; the mark only moves the point from which later
    // checks read.
    s.state<AnalyticsWindow>().mark = sdk ? sdk->sentTotal() : 0;
  });
  t.addExpectation({"analytics", "expect analytics EVENT [NAME=VALUE ...]",
                    [](Args& a, const CommandTable&) -> Check {
    const std::string event = a.text("event name");
    std::vector<ParamWanted> wanted;
    while (!a.atEnd()) {
      const Token& tok = a.next("NAME=VALUE");
      // The first '=' splits, so "a=b=c" means name a and value "b=c". "=5" is refused for its
      // missing name, while "a=" asks for an empty value.
      const auto eq = tok.text.find('=');
      if (eq == std::string::npos || eq == 0) throw TokenError("bad parameter '" + tok.text + "': write NAME=VALUE");
      wanted.push_back({tok.text.substr(0, eq), tok.text.substr(eq + 1)});
    }
    std::string expected = "analytics " + event;
    for (const auto& w : wanted) expected += " " + w.name + "=" + scriptWord(w.value);
    return {expected, [event, wanted](Session& s) {
      analytics::Sdk* sdk = analytics::find(s.engine());
      // A missing SDK is reported as unresolved, apart from fails, which means the sent events
      // were looked at and none matched.
      if (!sdk) return Outcome::unresolved("no analytics SDK is installed in this run");
      const auto sent = sdk->sentSince(s.state<AnalyticsWindow>().mark);
      // One event with the right name and parameters is enough; other events since the mark do no
      // harm.
      for (const auto& e : sent) {
        if (e.name == event && carries(e, wanted)) return Outcome::holds();
      }
      if (sent.empty()) return Outcome::fails("no analytics event was sent since the mark");
      std::string seen;
      // Lists every event since the mark, not only those of the wanted name, so a misspelt name or
      // a wrong value shows up in the message.
      for (const auto& e : sent) seen += (seen.empty() ? "" : "; ") + eventText(e);
      return Outcome::fails("it sent " + seen);
    }};
  }});

  // Only the counts are cleared. The subscription stays, so the next impression is counted from 0
  // again.
  t.onMark([](Session& s) { s.state<ImpressionWindow>().counts.clear(); });
  t.addExpectation({"impression", "expect impression TYPE [count N]", [](Args& a, const CommandTable&) -> Check {
    const std::string type = a.text("ad type");
    std::optional<int> count;
    if (a.accept("count")) count = a.whole("count", 0, std::numeric_limits<int>::max());
    a.finish();
    const std::string expected =
        "impression " + quoteText(type) + (count ? " " + std::to_string(*count) + " times" : "");
    return {expected, [type, count](Session& s) {
      auto& counts = s.state<ImpressionWindow>().counts;
      const auto it = counts.find(type);
      // find() is used instead of [] so that checking a type does not add an entry for it.
      const int n = it == counts.end() ? 0 : it->second;
      // Without a count one impression or more will do; with it the number must be exact, so
      // "count 0" checks that none was raised.
      const bool holds = count ? n == *count : n > 0;
      return holds ? Outcome::holds() : Outcome::fails(timesText(n));
    }};
  }});
}

}  // namespace automation
