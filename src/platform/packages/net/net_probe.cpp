// The probe as an engine system: look-ups and pings on worker threads, their results
// handed over on the main thread at each pump.
#include "platform/packages/net/net_probe.h"

#include "platform/engine/engine.h"

namespace net {

// The workers are taken out under the lock but joined without it, because each needs mutex_ to
// hand in its result before it can end. Results not yet pumped are dropped with their handlers.
Probe::~Probe() {
  std::vector<Worker> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  // All are asked to stop before the first join, so they wind down together.
  for (auto& w : workers) w.thread.request_stop();  // a ping in flight gives up within 100 ms
  workers.clear();
}

void Probe::run(std::function<std::function<void()>(std::stop_token)> work) {
  std::vector<Worker> done;  // joined outside the lock
  std::lock_guard lock(mutex_);
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->finished->load()) {
      done.push_back(std::move(*it));
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
  // Counted from here until pump takes the result, not just while the thread runs.
  pending_++;
  auto finished = std::make_shared<std::atomic<bool>>(false);
  // The work runs without the lock; only queuing the closure it returns, which pump later calls,
  // needs it.
  workers_.push_back({finished, std::jthread([this, finished, work = std::move(work)](std::stop_token stop) {
                        std::function<void()> deliver = work(stop);
                        std::lock_guard lock(mutex_);
                        finished_.push_back(std::move(deliver));
                        finished->store(true);
                      })});
}

std::shared_ptr<const Pending<LookupResult>> Probe::lookup(std::string host, LookupHandler then) {
  auto pending = std::make_shared<Pending<LookupResult>>();
  // The stop token is unused: a look-up in progress cannot be interrupted, so the destructor waits
  // for it.
  run([pending, host = std::move(host), then = std::move(then)](std::stop_token) {
    LookupResult result = lookupHost(host);
    // Pending is written only inside this closure, during pump, so code on that thread can read it
    // without a lock. The result is in place before the handler runs.
    return std::function<void()>([pending, result = std::move(result), then] {
      pending->result_ = result;
      pending->done_ = true;
      if (then) then(pending->result_);
    });
  });
  return pending;
}

std::shared_ptr<const Pending<PingResult>> Probe::ping(std::string address, PingOptions options,
                                                       PingHandler then) {
  auto pending = std::make_shared<Pending<PingResult>>();
  run([pending, address = std::move(address), options, then = std::move(then)](std::stop_token stop) {
    PingResult result = net::ping(address, options, stop);
    return std::function<void()>([pending, result = std::move(result), then] {
      pending->result_ = result;
      pending->done_ = true;
      if (then) then(pending->result_);
    });
  });
  return pending;
}

void Probe::pump() {
  const auto self = std::this_thread::get_id();
  // The first thread to call pump becomes the one that receives results.
  if (pumpThread_ == std::thread::id{}) pumpThread_ = self;
  if (self != pumpThread_) return;  // results belong to the main thread
  std::deque<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(finished_);
    pending_ -= due.size();
  }
  // Called without the lock, so a handler may start another look-up or ping, which locks mutex_
  // itself.
  for (auto& deliver : due) deliver();
}

std::size_t Probe::pending() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

// Calling it again returns the probe already installed; the engine owns it.
Probe& install(engine::Engine& engine) {
  if (Probe* existing = engine.system<Probe>()) return *existing;
  return *engine.addSystem(std::make_unique<Probe>());
}

Probe* find(engine::Engine& engine) { return engine.system<Probe>(); }

}  // namespace net
