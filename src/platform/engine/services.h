// Application services the game reaches through small interfaces, each with a real
// implementation (services_desktop.cpp) and a test one that records what it was asked.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class Reachability { NotReachable, ViaCarrier, ViaLocalNetwork };

class AppServices {
 public:
  virtual ~AppServices() = default;
  // Asks the application to end after the current frame.
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;
  // Opens a link with the desktop's handler. Only http, https, mailto and store links are
  // opened; anything else is refused with a log line. Returns whether it was handed over.
  virtual bool openUrl(const std::string& url) = 0;
  virtual Reachability reachability() const = 0;
  virtual float screenDpi() const = 0;
  virtual std::chrono::system_clock::time_point now() const = 0;
};

// Whether a link may be opened: http, https, mailto, market and itms-apps schemes only,
// printable ASCII only (no control characters or spaces), never starting with '-'.
bool isOpenableUrl(const std::string& url);
// Why a link may not be opened, for the refusal log line; empty when it may. Names the
// scheme at most, never the rest of the link.
std::string urlRefusal(const std::string& url);

// The answer the routing tables give, from the text of /proc/net/route and
// /proc/net/ipv6_route: a usable default route on any interface but loopback.
Reachability reachabilityFromRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes);

// Records every request; reachability, dpi and the clock are set by the test.
class TestServices : public AppServices {
 public:
  void quit() override { quitCount++; }
  bool quitRequested() const override { return quitCount > 0; }
  bool openUrl(const std::string& url) override;
  Reachability reachability() const override { return reach; }
  float screenDpi() const override { return dpi; }
  std::chrono::system_clock::time_point now() const override { return clock; }

  int quitCount = 0;
  std::vector<std::string> openedUrls;
  Reachability reach = Reachability::ViaLocalNetwork;
  float dpi = 96;
  std::chrono::system_clock::time_point clock = std::chrono::system_clock::now();
};

// The desktop: quit flag, xdg-open through posix_spawn, reachability from the routing
// table, the real clock (with an offset the scenario runner can move), dpi from the window.
class DesktopServices : public AppServices {
 public:
  void quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }
  bool openUrl(const std::string& url) override;
  Reachability reachability() const override;
  float screenDpi() const override { return dpi_; }
  std::chrono::system_clock::time_point now() const override;

  void setScreenDpi(float dpi) { dpi_ = dpi; }
  void advanceClock(std::chrono::seconds s) { clockOffset_ += s; }
  // Overrides the routing-table answer (scenario `net online|offline`).
  void forceReachability(bool enabled, Reachability r) { forced_ = enabled; forcedValue_ = r; }
  // The program handed each link (looked up in PATH); tests put a recorder here.
  void setOpener(std::string program) { opener_ = std::move(program); }

 private:
  bool quit_ = false;
  float dpi_ = 96;
  std::chrono::seconds clockOffset_{0};
  bool forced_ = false;
  Reachability forcedValue_ = Reachability::ViaLocalNetwork;
  std::string opener_ = "xdg-open";
};

}  // namespace engine
