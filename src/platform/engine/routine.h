// Timed routines: C++20 coroutines owned by a component. A routine waits with
//   co_await seconds(t);      // scaled time: stands still while the time scale is 0
//   co_await realSeconds(t);  // real time
//   co_await nextFrame();     // one frame
// Starting a routine runs it at once up to its first wait. A routine that is stopped
// while it runs finishes its current step and is never resumed; its frame is freed once
// it has suspended.
#pragma once

#include <coroutine>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

enum class WaitKind : std::uint8_t { Scaled, Real, Frame };

class Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::Frame;
    float waitAmount = 0;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the frame over to the scheduler.
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_{};
};

struct Wait {
  WaitKind kind;
  float amount;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = kind;
    h.promise().waitAmount = amount;
  }
  void await_resume() const noexcept {}
};

inline Wait seconds(float t) { return {WaitKind::Scaled, t}; }
inline Wait realSeconds(float t) { return {WaitKind::Real, t}; }
inline Wait nextFrame() { return {WaitKind::Frame, 0}; }

// Identifies a started routine; 0 is none.
using RoutineId = std::uint64_t;

// Owns every running routine of one engine and resumes those that are due.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineId start(Component* owner, Routine routine, std::uint64_t frame, double scaledTime,
                  double realTime);
  void stop(RoutineId id);
  void stopAll(const Component* owner);
  bool running(RoutineId id) const;

  // Resumes the routines due at this frame and time; routines started meanwhile wait for
  // a later frame.
  void tick(std::uint64_t frame, double scaledTime, double realTime);
  std::size_t count() const { return entries_.size() - deadCount_; }
  void clear();

 private:
  struct Entry {
    Routine::Handle handle;
    Component* owner;
    RoutineId id;
    double resumeAt;
    std::uint64_t startFrame;
    WaitKind kind;
    bool dead;
    bool running;
  };
  void resume(std::size_t index, std::uint64_t frame, double scaledTime, double realTime);
  void markDead(Entry& e);
  void compact();

  std::vector<Entry> entries_;
  std::size_t deadCount_ = 0;
  int depth_ = 0;  // nesting of resumes; frames are only freed at depth 0
  bool clearing_ = false;
  RoutineId nextId_ = 1;
};

}  // namespace engine
