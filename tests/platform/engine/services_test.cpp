// Application services: which links may be opened and how the desktop hands them over,
// reachability from routing-table text, the movable clock.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/engine/services.h"
#include "support/quiet_log.h"
#include "support/temp_folder.h"

namespace {

using engine::Reachability;
using namespace std::string_literals;

class AppServicesTest : public enginetest::QuietLogTest {};

// ---- links ----------------------------------------------------------------------------

struct UrlCase {
  std::string url;
  bool openable;
  const char* reason;  // a part of the refusal line, for refused links
};

const UrlCase kUrls[] = {
    {"https://play.example.com/store/apps/details?id=com.example.game&hl=en", true, ""},
    {"http://example.com", true, ""},
    {"HTTPS://EXAMPLE.COM/Policy", true, ""},
    {"mailto:support@example.com?subject=Hi", true, ""},
    {"market://details?id=com.example.game", true, ""},
    {"itms-apps://itunes.apple.com/app/id123", true, ""},
    {"Itms-Apps://itunes.apple.com/app/id123", true, ""},
    {"", false, "empty link"},
    {"   ", false, "space"},
    {"https://example.com/a b", false, "space"},
    {"https://example.com/\n--help", false, "control character"},
    {"https://example.com/\tx", false, "control character"},
    {"https://example.com/\x7f", false, "control character"},
    {"https://ex\u0430mple.com", false, "non-ASCII"},
    {"https://example.com/\u202egpj.exe", false, "non-ASCII"},
    {"https://example.com/\0x"s, false, "control character"},
    {"-https://example.com", false, "starts with '-'"},
    {"--version", false, "starts with '-'"},
    {"file:///etc/passwd", false, "scheme \"file\" not allowed"},
    {"FILE:///etc/passwd", false, "scheme \"FILE\" not allowed"},
    {"javascript:alert(document.cookie)", false, "scheme \"javascript\" not allowed"},
    {"data:text/html,hello", false, "not allowed"},
    {"ftp://example.com", false, "not allowed"},
    {"httpx://example.com", false, "not allowed"},
    {"example.com", false, "no scheme"},
    {"/usr/bin/xterm", false, "no scheme"},
    {":foo", false, "no scheme"},
    {"1http://example.com", false, "no scheme"},
    {"http:example.com", false, "without \"//\""},
    {"http://", false, "no address"},
    {"https:///etc/passwd", false, "no address"},
    {"mailto:", false, "no address"},
    {"market://", false, "no address"},
};

TEST_F(AppServicesTest, OnlyAllowedLinksAreOpenable) {
  for (const UrlCase& c : kUrls) {
    SCOPED_TRACE("link \"" + c.url + "\"");
    EXPECT_EQ(engine::isOpenableUrl(c.url), c.openable);
    std::string why = engine::urlRefusal(c.url);
    if (c.openable) {
      EXPECT_EQ(why, "");
    } else {
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
  }
}

TEST_F(AppServicesTest, TestServicesRecordOpenedLinksAndLogRefusals) {
  engine::TestServices services;
  std::vector<std::string> expectedOpened;
  for (const UrlCase& c : kUrls) {
    SCOPED_TRACE("link \"" + c.url + "\"");
    remark();
    EXPECT_EQ(services.openUrl(c.url), c.openable);
    auto errors = errorsSinceMark();
    if (c.openable) {
      expectedOpened.push_back(c.url);
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].rfind("openUrl refused: ", 0), 0u) << errors[0];
    }
  }
  EXPECT_EQ(services.openedUrls, expectedOpened);
}

// The refusal line names the scheme at most: a link may carry tokens in its query.
TEST_F(AppServicesTest, RefusalLineLeavesOutTheRestOfTheLink) {
  engine::TestServices services;
  services.openUrl("javascript:steal('token=SECRET123')");
  services.openUrl("ftp://user:SECRET123@example.com/");
  for (const auto& line : errorsSinceMark()) {
    EXPECT_EQ(line.find("SECRET123"), std::string::npos) << line;
  }
}

// A stand-in opener that writes down how many arguments it got and the first one.
std::string writeRecorder(const enginetest::TempFolder& folder) {
  std::string script = folder.file("opener.sh");
  std::ofstream out(script);
  out << "#!/bin/sh\n"
      << "printf '%s\\n%s\\n' \"$#\" \"$1\" > '" << folder.file("args.part") << "'\n"
      << "mv '" << folder.file("args.part") << "' '" << folder.file("args") << "'\n";
  out.close();
  ::chmod(script.c_str(), 0700);
  return script;
}

bool waitForFile(const std::string& path) {
  // Waits for the opener to run; a generous bound only so a broken opener cannot hang.
  for (int i = 0; i < 1000; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Zombie children of this process, from /proc.
int zombieChildren() {
  int count = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
    std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(e.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::size_t paren = text.rfind(')');
    if (paren == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(text.c_str() + paren + 1, " %c %d", &state, &ppid) == 2 &&
        ppid == ::getpid() && state == 'Z') {
      ++count;
    }
  }
  return count;
}

TEST_F(AppServicesTest, DesktopHandsTheLinkOverAsOneArgumentWithoutAShell) {
  enginetest::TempFolder folder;
  engine::DesktopServices services;
  services.setOpener(writeRecorder(folder));
  std::string marker = folder.file("shell-ran");
  // Each of these would create the marker if a shell ever saw the link.
  std::string url = "https://example.com/?q=$(touch${IFS}" + marker + ")&x=`touch${IFS}" +
                    marker + "`;touch${IFS}" + marker + "|'\"";
  ASSERT_TRUE(engine::isOpenableUrl(url));
  ASSERT_TRUE(services.openUrl(url));
  ASSERT_TRUE(waitForFile(folder.file("args")));
  EXPECT_EQ(enginetest::readBytes(folder.file("args")), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_TRUE(errorsSinceMark().empty());

  // The opener is reaped without anyone waiting for it.
  int zombies = zombieChildren();
  for (int i = 0; i < 1000 && zombies > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    zombies = zombieChildren();
  }
  EXPECT_EQ(zombies, 0);
}

TEST_F(AppServicesTest, DesktopRefusesWithoutStartingTheOpener) {
  enginetest::TempFolder folder;
  engine::DesktopServices services;
  services.setOpener(writeRecorder(folder));
  EXPECT_FALSE(services.openUrl("file:///etc/passwd"));
  EXPECT_FALSE(services.openUrl("--help"));
  auto errors = errorsSinceMark();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "openUrl refused: scheme \"file\" not allowed");
  EXPECT_EQ(errors[1], "openUrl refused: link starts with '-'");
  // A later, allowed link is the first the opener ever sees.
  ASSERT_TRUE(services.openUrl("https://example.com/"));
  ASSERT_TRUE(waitForFile(folder.file("args")));
  EXPECT_EQ(enginetest::readBytes(folder.file("args")), "1\nhttps://example.com/\n");
}

TEST_F(AppServicesTest, MissingOpenerIsReportedNotHandedOver) {
  engine::DesktopServices services;
  services.setOpener("haulwise-no-such-opener");
  EXPECT_FALSE(services.openUrl("https://example.com/"));
  auto errors = errorsSinceMark();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot start haulwise-no-such-opener"), std::string::npos);
}

// ---- reachability ---------------------------------------------------------------------

const char* kV4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(Reachability, FromRoutingTables) {
  struct Case {
    const char* name;
    std::string v4;
    std::string v6;
    Reachability expected;
  };
  const std::string v6LoUnreachable =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
  const std::string v6LinkLocal =
      "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
      "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n";
  const Case cases[] = {
      {"default route on eth0", std::string(kV4Header) +
           "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
           "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
       "", Reachability::ViaLocalNetwork},
      {"default route without a gateway (tunnel)", std::string(kV4Header) +
           "wg0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n",
       "", Reachability::ViaLocalNetwork},
      {"only loopback", std::string(kV4Header) +
           "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"
           "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n",
       v6LoUnreachable, Reachability::NotReachable},
      {"no default route", std::string(kV4Header) +
           "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
       v6LinkLocal, Reachability::NotReachable},
      {"default route that is down", std::string(kV4Header) +
           "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n",
       "", Reachability::NotReachable},
      {"default route marked unreachable", std::string(kV4Header) +
           "eth0\t00000000\t00000000\t0201\t0\t0\t100\t00000000\t0\t0\t0\n",
       "", Reachability::NotReachable},
      {"IPv6 default route only", std::string(kV4Header),
       v6LoUnreachable + v6LinkLocal +
           "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
           "fe800000000000000000000000000001 00000400 00000001 00000000 00000003     eth0\n",
       Reachability::ViaLocalNetwork},
      {"empty tables", "", "", Reachability::NotReachable},
      {"garbage", "eth0 zz\n\n\t\n", "00 00\n", Reachability::NotReachable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::reachabilityFromRoutes(c.v4, c.v6), c.expected);
  }
}

TEST(Reachability, ForcedAnswerWinsOverTheTables) {
  engine::DesktopServices services;
  services.forceReachability(true, Reachability::NotReachable);
  EXPECT_EQ(services.reachability(), Reachability::NotReachable);
  services.forceReachability(true, Reachability::ViaCarrier);
  EXPECT_EQ(services.reachability(), Reachability::ViaCarrier);
}

TEST(DesktopClock, AdvancesByTheOffset) {
  engine::DesktopServices services;
  services.advanceClock(std::chrono::hours(2));
  services.advanceClock(std::chrono::hours(1));
  auto ahead = services.now() - std::chrono::system_clock::now();
  EXPECT_GT(ahead, std::chrono::minutes(179));
  EXPECT_LT(ahead, std::chrono::minutes(181));
}

}  // namespace
