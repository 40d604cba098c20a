// The connectivity probe: loopback for real, everything else through the network layer's
// overrides so no test reaches beyond this machine.
#include <gtest/gtest.h>

#include "monetisation/test_ping.h"
#include "platform/engine/log.h"
#include "support/quiet_log.h"
#include "platform/packages/net/net_probe.h"

namespace {

using monetisation::TestPing;

// Tests the connectivity probe, which keeps its host, found address, status and done flag in
// static members. Each test starts from cleared results, runs the probe and reads those members
// and the log back. Two tests use the real network layer on loopback addresses; the others call
// fake() first, which scripts the look-up and ping answers and records what was pinged and with
// which options.
class TestPingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Statics outlive a test, and a timed-out ping leaves the status as it was, so a success from
    // an earlier test would show up in a later one.
    TestPing::status = false;
    TestPing::isDone = false;
    TestPing::ipAdd.clear();
    savedHost_ = TestPing::probeHost;
  }
  void TearDown() override {
    // The ping override writes into this fixture through `this`, so it must be gone before the
    // fixture is destroyed.
    net::clearOverrides();
    TestPing::probeHost = savedHost_;
  }
  std::vector<std::string> logs() const { return log_.texts(); }
  // Look-ups answer from the list in turn; pings answer from theirs.
  void fake(std::vector<net::LookupResult> lookups, std::vector<net::PingStatus> pings) {
    // The lists outlive this call and are held by shared pointer, so copies of an override use up
    // the same list. Neither list may be empty, since front() is read unchecked.
    auto lookupsLeft = std::make_shared<std::vector<net::LookupResult>>(std::move(lookups));
    auto pingsLeft = std::make_shared<std::vector<net::PingStatus>>(std::move(pings));
    net::setOverrides({[lookupsLeft](const std::string&) {
                         net::LookupResult r = lookupsLeft->front();
                         // The last answer is never removed and repeats from then on: {found,
                         // failed} gives found once and then failed for every later look-up.
                         if (lookupsLeft->size() > 1) lookupsLeft->erase(lookupsLeft->begin());
                         return r;
                       },
                       [pingsLeft, this](const std::string& address, const net::PingOptions& options) {
                         pinged.push_back(address);
                         lastOptions = options;
                         net::PingResult r;
                         r.status = pingsLeft->front();
                         if (pingsLeft->size() > 1) pingsLeft->erase(pingsLeft->begin());
                         return r;
                       }});
  }
  static net::LookupResult found(std::vector<net::Address> addresses) { return {true, std::move(addresses), ""}; }
  static net::LookupResult failed(std::string why) { return {false, {}, std::move(why)}; }

  std::vector<std::string> pinged;
  net::PingOptions lastOptions;

 private:
  std::string savedHost_;
  enginetest::QuietLog log_;
};

const net::Address kV4{net::Family::IPv4, "127.0.0.1"};
const net::Address kV6{net::Family::IPv6, "::1"};

TEST_F(TestPingTest, PingsLoopbackForReal) {
  // Sending an ICMP echo can need rights the machine doesn't grant; that says nothing about the
  // probe, so the test is skipped.
  if (net::ping("127.0.0.1", {1000}).status == net::PingStatus::NotPermitted)
    GTEST_SKIP() << "this machine allows no ICMP echo";
  TestPing::probeHost = "127.0.0.1";
  TestPing::DoPing();
  EXPECT_EQ(TestPing::ipAdd, "127.0.0.1");
  EXPECT_TRUE(TestPing::status);
  EXPECT_TRUE(TestPing::isDone);
  EXPECT_EQ(logs(), (std::vector<std::string>{"ping 2", "ping 3"}));
}

TEST_F(TestPingTest, IPv6OnlyHostLeavesNothingToPing) {
  TestPing::probeHost = "::1";  // resolves to its IPv6 address only, locally
  ASSERT_NO_THROW(TestPing::DoPing());
  EXPECT_EQ(TestPing::ipAdd, "");
  EXPECT_FALSE(TestPing::status);
  // Done means the probe ran to its end, not that it reached anything: with no IPv4 address it is
  // true while the status stays false.
  EXPECT_TRUE(TestPing::isDone);
}

TEST_F(TestPingTest, FirstIPv4AddressIsTaken) {
  struct Case {
    std::vector<net::Address> addresses;
    std::string expected;
  };
  const Case cases[] = {
      {{kV6, kV4}, "127.0.0.1"},
      {{kV4, {net::Family::IPv4, "127.0.0.2"}}, "127.0.0.1"},
      {{kV6}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    // Scripted afresh for each case, because a list of one would go on repeating the first case's
    // addresses.
    fake({found(c.addresses)}, {net::PingStatus::Success});
    EXPECT_EQ(TestPing::GetIPAddress(), c.expected);
  }
}

TEST_F(TestPingTest, PingRepliesDecideTheStatus) {
  struct Case {
    net::PingStatus reply;
    bool before, after;
  };
  // `before` is the opposite of `after` wherever the reply must change the status, so a probe that
  // wrote nothing would fail. A time-out is tried from both values because it must keep either.
  const Case cases[] = {
      {net::PingStatus::Success, false, true},
      {net::PingStatus::TimedOut, true, true},  // an earlier success stands
      {net::PingStatus::TimedOut, false, false},
      {net::PingStatus::Unreachable, true, false},
      {net::PingStatus::Failed, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(net::toString(c.reply)));
    fake({found({kV4})}, {c.reply});
    TestPing::status = c.before;
    TestPing::DoPing();
    EXPECT_EQ(TestPing::status, c.after);
    EXPECT_TRUE(TestPing::isDone);
  }
  // Holds the options of the last case's ping, as the override overwrites them each time.
  EXPECT_EQ(lastOptions.timeoutMs, 10000);
  EXPECT_EQ(lastOptions.ttl, 64);
  EXPECT_TRUE(lastOptions.dontFragment);
  EXPECT_EQ(lastOptions.payloadSize, 32u);
}

TEST_F(TestPingTest, SuccessThenTimeOutKeepsTrue) {
  fake({found({kV4})}, {net::PingStatus::Success, net::PingStatus::TimedOut});
  TestPing::DoPing();
  ASSERT_TRUE(TestPing::status);
  TestPing::DoPing();
  EXPECT_TRUE(TestPing::status);
  // Two entries for two calls show that the second probe did ping and timed out, rather than
  // keeping true by skipping the ping.
  EXPECT_EQ(pinged, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
}

TEST_F(TestPingTest, FailedFirstLookUpEndsTheProbeReported) {
  fake({failed("Name or service not known")}, {net::PingStatus::Success});
  // A preset address that no scripted answer contains, so finding it afterwards proves the failed
  // look-up left it untouched.
  TestPing::ipAdd = "127.0.0.9";
  ASSERT_NO_THROW(TestPing::DoPing());
  EXPECT_EQ(logs(), (std::vector<std::string>{"ping 2", "ping failed : Name or service not known"}));
  // Unlike a host without an IPv4 address, a failed first look-up ends the probe before it is
  // marked done.
  EXPECT_FALSE(TestPing::isDone);
  EXPECT_EQ(TestPing::ipAdd, "127.0.0.9");
  EXPECT_TRUE(pinged.empty());
}

TEST_F(TestPingTest, FailedSecondLookUpGoesOnWithTheFirst) {
  fake({found({kV4}), failed("Temporary failure in name resolution")}, {net::PingStatus::Success});
  TestPing::DoPing();
  EXPECT_EQ(logs(), (std::vector<std::string>{"ping 2", "ping 3", "ping 4", "Temporary failure in name resolution"}));
  EXPECT_EQ(TestPing::ipAdd, "127.0.0.1");
  EXPECT_TRUE(TestPing::status);
}

}  // namespace
