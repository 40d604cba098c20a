// Name look-up and ICMP echo. Only loopback addresses are ever pinged; where the system
// allows neither datagram nor raw ICMP sockets the ping cases are skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/packages/net/net_echo.h"
#include "platform/packages/net/net_probe.h"
#include "support/wait_for.h"

namespace {

using namespace std::chrono_literals;

// A macro because GTEST_SKIP returns from the function it is expanded in, so it has to sit in the
// test body itself. The argument is evaluated more than once: pass a stored result, not a call.
// Use it before checking the status.
#define SKIP_IF_NOT_PERMITTED(result)                                                 \
  if ((result).status == net::PingStatus::NotPermitted) {                             \
    GTEST_SKIP() << "this system allows no ICMP socket: " << (result).error;          \
  }

TEST(NetNames, HostNameRules) {
  struct Case {
    std::string host;
    bool valid;
  };
  // The long names probe the length limits: a label of 63 characters passes and one of 64 fails.
  // One trailing dot is accepted, but an empty label at the start or in the middle is not.
  const std::vector<Case> cases = {
      {"localhost", true},        {"example.org", true},       {"example.org.", true},
      {"127.0.0.1", true},        {"::1", true},               {"a-b.c_d.e", true},
      {"", false},                {"bad host", false},         {"a..b", false},
      {".a", false},              {"-a.b", false},             {"a;rm", false},
      {"a\nb", false},            {std::string(64, 'a'), false}, {std::string(63, 'a'), true},
      {std::string(254, 'a'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    EXPECT_EQ(net::isValidHostName(c.host), c.valid);
  }
}

TEST(NetLookup, NumericAndLocalNamesResolve) {
  const auto v4 = net::lookupHost("127.0.0.1");
  ASSERT_TRUE(v4.ok) << v4.error;
  EXPECT_EQ(net::firstIPv4(v4), "127.0.0.1");
  const auto v6 = net::lookupHost("::1");
  ASSERT_TRUE(v6.ok) << v6.error;
  // Asserted rather than expected, because the next line indexes the first element.
  ASSERT_EQ(v6.addresses.size(), 1u);
  EXPECT_EQ(v6.addresses[0], (net::Address{net::Family::IPv6, "::1"}));
  EXPECT_EQ(net::firstIPv4(v6), "");  // IPv6 only: no IPv4 text
  const auto local = net::lookupHost("localhost");
  ASSERT_TRUE(local.ok) << local.error;
  EXPECT_FALSE(local.addresses.empty());
}

TEST(NetLookup, UnresolvableAndMalformedNamesFailWithADescription) {
  // The first name is well formed but ends in the reserved .invalid domain, so it fails in the
  // look-up itself; the other two break the host name rules. Both kinds must report failure the
  // same way: no addresses and a non-empty error.
  for (const std::string host : {"no-such-host.invalid", "bad host name", ""}) {
    SCOPED_TRACE(host);
    const auto r = net::lookupHost(host);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.addresses.empty());
    EXPECT_FALSE(r.error.empty());
  }
}

TEST(NetPing, LoopbackAnswers) {
  for (const std::string address : {"127.0.0.1", "::1"}) {
    SCOPED_TRACE(address);
    net::PingOptions o;
    o.timeoutMs = 2000;
    const auto r = net::ping(address, o);
    SKIP_IF_NOT_PERMITTED(r);
    EXPECT_EQ(r.status, net::PingStatus::Success) << r.error;
    EXPECT_GE(r.roundTripMs, 0);
  }
}

TEST(NetPing, NonNumericAddressIsRefusedWithoutASocket) {
  // "localhost" would resolve, yet ping takes numeric addresses only. The refusal comes before any
  // socket is needed, so this test has no permission skip.
  for (const std::string address : {"localhost", "", "127.0.0.1; reboot"}) {
    SCOPED_TRACE(address);
    EXPECT_EQ(net::ping(address).status, net::PingStatus::BadAddress);
  }
}

TEST(NetPing, AReplyThatNeverComesTimesOut) {
  net::PingOptions o;
  o.timeoutMs = 150;
  const auto start = std::chrono::steady_clock::now();
  // Loopback answers every echo; waiting for the next sequence number waits for a reply
  // that is never sent, and the real reply must be passed over.
  const auto r = net::detail::echo("127.0.0.1", o, {}, 1);
  SKIP_IF_NOT_PERMITTED(r);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.status, net::PingStatus::TimedOut);
  // The lower bound shows that the real reply did not end the wait early; the upper one leaves
  // slack for a busy machine.
  EXPECT_GE(took, 150ms);
  EXPECT_LT(took, 2s);
}

TEST(NetPing, AStopRequestEndsTheWaitEarly) {
  std::stop_source stop;
  net::PingOptions o;
  o.timeoutMs = 10000;
  net::PingResult r;
  const auto start = std::chrono::steady_clock::now();
  std::thread worker([&] { r = net::detail::echo("::1", o, stop.get_token(), 1); });
  // Gives the worker time to get into its wait, so that the stop interrupts a wait in progress.
  std::this_thread::sleep_for(50ms);
  stop.request_stop();
  // The worker writes r, so it may be read only after the join.
  worker.join();
  SKIP_IF_NOT_PERMITTED(r);
  EXPECT_EQ(r.status, net::PingStatus::TimedOut);
  // A stopped wait reports TimedOut just as an expired one does, so the elapsed time tells them
  // apart: under 2 s against a timeout of 10 s.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST(NetPing, ChecksumOfAnEchoHeader) {
  // type 8, code 0, checksum 0, id 0x1234, sequence 1, no payload.
  const unsigned char header[] = {8, 0, 0, 0, 0x12, 0x34, 0x00, 0x01};
  // The 16-bit words 0x0800, 0x0000, 0x1234 and 0x0001 add up to 0x1A35, whose complement is
  // 0xE5CA.
  EXPECT_EQ(net::detail::checksum(header, sizeof header), 0xE5CA);
  const unsigned char odd[] = {0xFF};
  // An odd last byte is the high half of a word padded with zero: 0xFF00, complemented to 0x00FF.
  EXPECT_EQ(net::detail::checksum(odd, 1), 0x00FF);
}

TEST(NetProbe, ResultsArriveOnlyAtThePumpOnTheMainThread) {
  net::Probe probe;
  probe.pump();  // this thread is the main thread
  std::thread::id handledOn;
  auto lookup = probe.lookup("127.0.0.1", [&](const net::LookupResult&) { handledOn = std::this_thread::get_id(); });
  auto ping = probe.ping("127.0.0.1", {});
  EXPECT_EQ(probe.pending(), 2u);
  // Let the workers finish; nothing is handed over without a pump.
  for (int i = 0; i < 200 && !(lookup->done() && ping->done()); ++i) {
    // done() stays false until the main thread pumps, so the loop is expected to run its full 200
    // rounds, giving the workers at least a second.
    std::this_thread::sleep_for(5ms);
    std::thread([&] { probe.pump(); }).join();  // not the main thread: refused
  }
  EXPECT_FALSE(lookup->done());
  EXPECT_FALSE(ping->done());
  // Pumping from this thread delivers the results; the look-up's handler runs inside pump, which
  // is why handledOn must match this thread.
  enginetest::waitFor([&] { return probe.pending() == 0; }, [&] { probe.pump(); }, 1ms);
  ASSERT_TRUE(lookup->done());
  ASSERT_TRUE(ping->done());
  EXPECT_TRUE(lookup->result().ok);
  EXPECT_EQ(handledOn, std::this_thread::get_id());
  // A branch instead of the skip macro, so a system without ICMP sockets still has its look-up
  // checks counted.
  if (ping->result().status != net::PingStatus::NotPermitted) {
    EXPECT_EQ(ping->result().status, net::PingStatus::Success) << ping->result().error;
  }
}

TEST(NetOverrides, LookupsAndPingsGoThroughThemWhenSet) {
  net::setOverrides({[](const std::string& host) {
                       net::LookupResult r;
                       r.ok = host == "probe.test";
                       if (r.ok) r.addresses = {{net::Family::IPv6, "2001:db8::1"}};
                       return r;
                     },
                     [](const std::string&, const net::PingOptions&) {
                       net::PingResult r;
                       r.status = net::PingStatus::TimedOut;
                       return r;
                     }});
  EXPECT_TRUE(net::lookupHost("probe.test").ok);
  // Loopback would normally answer, so a time-out here shows that the override was used.
  EXPECT_EQ(net::ping("127.0.0.1").status, net::PingStatus::TimedOut);
  // The overrides apply to the free functions and would outlive this test. The checks above are
  // EXPECTs, so a failed one still reaches this line.
  net::clearOverrides();
  EXPECT_FALSE(net::lookupHost("probe.test").ok);
}

}  // namespace
