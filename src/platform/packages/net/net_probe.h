// Name look-up and ICMP echo through the operating system. The blocking calls run on the
// calling thread; Probe runs them on a worker thread and hands each result back on the
// main thread when it is pumped (an engine system), so a routine can wait for it:
//   auto req = probe.lookup("example.org");
//   while (!req->done()) co_await engine::nextFrame();
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/system.h"

namespace engine {
class Engine;
}  // namespace engine

namespace net {

enum class Family { IPv4, IPv6 };

struct Address {
  Family family = Family::IPv4;
  std::string text;  // "127.0.0.1", "::1"
  bool operator==(const Address&) const = default;
};

struct LookupResult {
  bool ok = false;
  std::vector<Address> addresses;  // in the order the resolver gave them, duplicates dropped
  std::string error;               // the resolver's description when not ok
};

// A syntactically valid host name or numeric address; anything else never reaches the
// resolver (blanks, control characters, over 253 characters, empty labels).
bool isValidHostName(const std::string& host);
// Blocking look-up of IPv4 and IPv6 addresses.
LookupResult lookupHost(const std::string& host);
// The first IPv4 address as dotted text, or empty.
std::string firstIPv4(const LookupResult& result);

enum class PingStatus {
  Success,
  TimedOut,
  Unreachable,   // an ICMP error answered the request
  BadAddress,    // not a numeric IPv4 or IPv6 address
  NotPermitted,  // the system allows neither datagram nor raw ICMP sockets
  Failed,        // sending or receiving failed otherwise (see error)
};

std::string_view toString(PingStatus status);

struct PingOptions {
  int timeoutMs = 10000;      // ms to wait for the reply
  int ttl = 64;               // hops (IPv6: unicast hop limit)
  bool dontFragment = true;
  std::size_t payloadSize = 32;  // bytes of zeros after the echo header
};

struct PingResult {
  PingStatus status = PingStatus::Failed;
  double roundTripMs = 0;  // when Success
  std::string error;       // description when Failed or NotPermitted
};

// Blocking: one echo request to a numeric address. `stop` ends the wait early (TimedOut).
PingResult ping(const std::string& address, const PingOptions& options = {},
                std::stop_token stop = {});

// Test seam: when set, lookupHost and ping answer through these instead of the system
// (any thread may call them while set). Set them before starting requests.
struct Overrides {
  std::function<LookupResult(const std::string& host)> lookup;
  std::function<PingResult(const std::string& address, const PingOptions&)> ping;
};
void setOverrides(Overrides overrides);
void clearOverrides();

// A result that arrives later; done() turns true on the main thread, at a pump.
template <class T>
class Pending {
 public:
  bool done() const { return done_; }
  const T& result() const { return result_; }

 private:
  friend class Probe;
  bool done_ = false;
  T result_{};
};

class Probe : public engine::System {
 public:
  Probe() = default;
  ~Probe() override;  // asks running requests to stop and waits for them

  using LookupHandler = std::function<void(const LookupResult&)>;
  using PingHandler = std::function<void(const PingResult&)>;

  std::shared_ptr<const Pending<LookupResult>> lookup(std::string host, LookupHandler then = {});
  std::shared_ptr<const Pending<PingResult>> ping(std::string address, PingOptions options = {},
                                                  PingHandler then = {});

  // Hands finished results over (sets done, runs the handler). Main thread only: the
  // thread that first pumped.
  void pump();
  // Requests started and not yet handed over.
  std::size_t pending() const;
  void beginFrame(engine::Engine&) override { pump(); }

 private:
  void run(std::function<std::function<void()>(std::stop_token)> work);

  mutable std::mutex mutex_;
  std::deque<std::function<void()>> finished_;
  std::size_t pending_ = 0;
  struct Worker {
    std::shared_ptr<std::atomic<bool>> finished;
    std::jthread thread;
  };
  std::vector<Worker> workers_;
  std::thread::id pumpThread_{};
};

// Creates the probe as a system of the engine.
Probe& install(engine::Engine& engine);
// The installed probe, or null when the engine has none.
Probe* find(engine::Engine& engine);

}  // namespace net
