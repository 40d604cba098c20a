// The desktop's application services: links through xdg-open, reachability from the
// kernel's routing tables, the system clock.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/engine/log.h"
#include "platform/engine/services.h"

extern char** environ;

namespace engine {

namespace {

constexpr unsigned long kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned long kRouteReject = 0x0200;  // RTF_REJECT: an "unreachable" route

bool parseHex(std::string_view text, unsigned long& out) {
  if (text.empty() || text.size() > 16) return false;
  out = 0;
  for (char c : text) {
    int d = (c >= '0' && c <= '9')   ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                     : -1;
    if (d < 0) return false;
    out = out * 16 + static_cast<unsigned long>(d);
  }
  return true;
}

bool allZeros(std::string_view hex) {
  return !hex.empty() && hex.find_first_not_of('0') == std::string_view::npos;
}

std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

template <typename LineTest>
bool anyLine(std::string_view text, LineTest test) {
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (test(fields(line))) return true;
  }
  return false;
}

bool usable(std::string_view iface, std::string_view flagsHex) {
  unsigned long flags = 0;
  return iface != "lo" && parseHex(flagsHex, flags) && (flags & kRouteUp) &&
         !(flags & kRouteReject);
}

std::string readText(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

Reachability reachabilityFromRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes) {
  // Iface Destination Gateway Flags RefCnt Use Metric Mask ... (a header line first)
  bool v4 = anyLine(ipv4Routes, [](const std::vector<std::string_view>& f) {
    return f.size() >= 8 && f[1] == "00000000" && f[7] == "00000000" && usable(f[0], f[3]);
  });
  // Destination PrefixLen Source SourcePrefixLen NextHop Metric RefCnt Use Flags Iface
  bool v6 = anyLine(ipv6Routes, [](const std::vector<std::string_view>& f) {
    return f.size() >= 10 && f[0].size() == 32 && allZeros(f[0]) && f[1] == "00" &&
           usable(f[9], f[8]);
  });
  return v4 || v6 ? Reachability::ViaLocalNetwork : Reachability::NotReachable;
}

Reachability DesktopServices::reachability() const {
  if (forced_) return forcedValue_;
  return reachabilityFromRoutes(readText("/proc/net/route"), readText("/proc/net/ipv6_route"));
}

std::chrono::system_clock::time_point DesktopServices::now() const {
  return std::chrono::system_clock::now() + clockOffset_;
}

bool DesktopServices::openUrl(const std::string& url) {
  std::string why = urlRefusal(url);
  if (!why.empty()) {
    Log::error("openUrl refused: " + why);
    return false;
  }

  // The link is one argument of its own, never seen by a shell.
  std::string program = opener_;
  std::string link = url;
  char* argv[] = {program.data(), link.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // Its own process group, so a Ctrl-C meant for the game does not close the browser.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                      POSIX_SPAWN_SETPGROUP);
  pid_t pid = 0;
  int err = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    Log::error("openUrl: cannot start " + program + ": " + std::strerror(err));
    return false;
  }

  // Reap the opener when it ends without making the frame wait; waiting for this pid only
  // leaves other children to their owners.
  try {
    std::thread([pid] {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the opener stays a zombie until the game ends, which is harmless.
  }
  return true;
}

}  // namespace engine
