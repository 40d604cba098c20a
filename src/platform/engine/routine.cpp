/*
 * Runs coroutines across frames: start takes over a routine's frame, lists it and resumes it to
 * its first wait, and tick later resumes entries whose wait is over. Finishing or stopping only
 * marks an entry dead; compact erases it and destroys its frame once depth_ is back at 0, so
 * neither shifts an index that a resume still uses. An owner's routineCount_ follows its live
 * entries.
 */
#include "platform/engine/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace engine {

// Swallowing the exception lets the coroutine reach its final suspend, so resume sees done() and
// retires it like one that returned.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::error("routine ended by an exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
  // Destructors of the frames' locals may stop routines, or try to start new ones, which
  // are refused while the list is being emptied.
  clearing_ = true;
  std::vector<Entry> old;
  old.swap(entries_);
  deadCount_ = 0;
  // markDead has already taken dead entries off their owner's count.
  for (auto& e : old)
    if (!e.dead && e.owner) e.owner->routineCount_--;
  ++depth_;
  // Only a suspended coroutine may be destroyed, so a running one is passed over.
  for (auto& e : old)
    if (e.handle && !e.running) e.handle.destroy();
  --depth_;
  clearing_ = false;
}

RoutineId RoutineScheduler::start(Component* owner, Routine routine, std::uint64_t frame,
                                  double scaledTime, double realTime) {
  if (clearing_) return 0;  // the routine's frame goes with the argument
  Routine::Handle h = routine.release();
  if (!h) return 0;
  RoutineId id = nextId_++;
  if (owner) owner->routineCount_++;
  // Listed before its first step, so the routine can already be found by owner if that step calls
  // stopAll.
  entries_.push_back({h, owner, id, 0.0, frame, WaitKind::Frame, false, false});
  resume(entries_.size() - 1, frame, scaledTime, realTime);
  if (depth_ == 0) compact();
  return id;
}

void RoutineScheduler::resume(std::size_t index, std::uint64_t frame, double scaledTime,
                              double realTime) {
  Routine::Handle h = entries_[index].handle;
  entries_[index].running = true;
  ++depth_;
  h.resume();
  --depth_;
  // The vector may have grown while the routine ran; index still names the same entry.
  Entry& e = entries_[index];
  e.running = false;
  if (h.done()) {
    markDead(e);
    return;
  }
  if (e.dead) return;
  const auto& p = h.promise();
  e.kind = p.waitKind;
  e.startFrame = frame;
  // A wait of 0.5 scaled seconds begun at 2.0 is due at 2.5; Frame waits ignore this value.
  e.resumeAt = (p.waitKind == WaitKind::Real ? realTime : scaledTime) + p.waitAmount;
}

void RoutineScheduler::markDead(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  ++deadCount_;
  if (e.owner) e.owner->routineCount_--;
}

void RoutineScheduler::stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id) markDead(e);
  if (depth_ == 0) compact();
}

void RoutineScheduler::stopAll(const Component* owner) {
  // Skips the scan for an owner without live routines; owner must not be null.
  if (owner->routineCount_ <= 0) return;
  for (auto& e : entries_)
    if (e.owner == owner) markDead(e);
  if (depth_ == 0) compact();
}

bool RoutineScheduler::running(RoutineId id) const {
  for (const auto& e : entries_)
    if (e.id == id) return !e.dead;
  return false;
}

void RoutineScheduler::tick(std::uint64_t frame, double scaledTime, double realTime) {
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Entry& e = entries_[i];
    // startFrame is renewed at each resume, so a routine that ran in frame 7 is next considered in
    // frame 8, even after a zero-second wait.
    if (e.dead || e.startFrame >= frame) continue;
    if (e.owner && e.owner->destroyed_) continue;  // stopped when it is freed at frame end
    bool due = false;
    switch (e.kind) {
      case WaitKind::Frame: due = true; break;
      case WaitKind::Scaled: due = scaledTime + kTimeEpsilon >= e.resumeAt; break;
      case WaitKind::Real: due = realTime + kTimeEpsilon >= e.resumeAt; break;
    }
    if (due) resume(i, frame, scaledTime, realTime);
  }
  if (depth_ == 0) compact();
}

void RoutineScheduler::compact() {
  // Frames are destroyed after the list is consistent again: a destructor of a routine's
  // local may start or stop routines.
  while (deadCount_ > 0) {
    std::vector<Routine::Handle> freed;
    freed.reserve(deadCount_);
    auto keep = std::remove_if(entries_.begin(), entries_.end(), [&freed](Entry& e) {
      if (!e.dead) return false;
      freed.push_back(e.handle);
      return true;
    });
    entries_.erase(keep, entries_.end());
    deadCount_ = 0;
    // With depth_ raised, a stop from a destructor only marks its entry instead of compacting
    // again in here; the outer loop then collects it on another pass.
    ++depth_;
    for (Routine::Handle h : freed) h.destroy();
    --depth_;
  }
}

}  // namespace engine
