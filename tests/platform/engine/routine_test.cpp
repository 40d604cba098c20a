// Timed routines: waits in scaled time, real time and frames; running at once up to the
// first wait; every way a routine ends, including from inside itself. Also built with
// AddressSanitizer, so a frame freed while it runs fails here.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine_fixture.h"

namespace {

using engine::Routine;
using engine::Wait;
using enginetest::EngineTest;

// Sets a flag when the frame it lives in is freed.
struct FrameGuard {
  // Points outside the frame, because the flag is read after the frame that held the guard has
  // gone.
  bool* freed;
  ~FrameGuard() { *freed = true; }
};

// What a waiter's routines did; kept outside the component when a test destroys it.
struct Tally {
  int steps = 0;
  bool freed = false;
};

class Waiter : public engine::Component {
 public:
  // The body doesn't run when once() is called, only when startRoutine is. So steps is 0 before
  // the start, 1 while it waits and 2 once it has been resumed.
  Routine once(Wait w) {
    FrameGuard g{&tally->freed};
    ++tally->steps;
    co_await w;
    ++tally->steps;
  }
  // The loop has no exit, so the guard fires only if the routine is ended from outside while it is
  // suspended at the wait.
  Routine forever(Wait w) {
    FrameGuard g{&tally->freed};
    for (;;) {
      ++tally->steps;
      co_await w;
    }
  }
  Tally own;
  // Redirect this before starting a routine, since the guard takes the address of the flag when
  // the body begins. A test that destroys the waiter points it at a local Tally, which can still
  // be read afterwards.
  Tally* tally = &own;
  int steps() const { return tally->steps; }
  bool freed() const { return tally->freed; }
};

class RoutineTest : public EngineTest {
 protected:
  Waiter* waiter(const char* name = "W") { return engine.createObject(name)->addComponent<Waiter>(); }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  Waiter* w = waiter();
  engine::RoutineId id = w->startRoutine(w->once(engine::seconds(10)));
  // Zero is what startRoutine returns when it refuses, so a started routine needs another id.
  EXPECT_NE(id, 0u);
  // The wait is ten seconds and no frame has been stepped, so the single step comes from the start
  // itself.
  EXPECT_EQ(w->steps(), 1);
  EXPECT_TRUE(engine.routines().running(id));
  EXPECT_EQ(engine.routines().count(), 1u);
}

struct WaitCase {
  const char* name;
  Wait wait;
  // Scales the frame time that seconds() waits count: at 0.5 a frame of 0.1 s adds 0.05 s, so a
  // wait of 0.3 s needs six frames instead of three. Real-time and next-frame waits ignore it.
  float timeScale;
  int frames;  // of 0.1 s real time
  bool resumed;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesWhenItsWaitIsOver) {
  const WaitCase& k = GetParam();
  Waiter* w = waiter();
  engine.setTimeScale(k.timeScale);
  engine::RoutineId id = w->startRoutine(w->once(k.wait));
  frames(k.frames, 0.1f);
  // once() counts one step before its wait and one after it, so 2 means resumed and 1 means still
  // waiting.
  EXPECT_EQ(w->steps(), k.resumed ? 2 : 1) << k.name;
  EXPECT_EQ(engine.routines().running(id), !k.resumed) << k.name;
  EXPECT_EQ(w->freed(), k.resumed) << k.name << ": a finished routine's frame is freed";
}

// Rows come in pairs around the due frame: 0.3 s is not over after two frames of 0.1 s but is
// after three, and at half speed not after five but after six. The paused scaled row runs 50
// frames to show that no time builds up. Zero seconds still takes one frame.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineWaitTest,
    ::testing::Values(WaitCase{"scaled, not yet", engine::seconds(0.3f), 1, 2, false},
                      WaitCase{"scaled, due", engine::seconds(0.3f), 1, 3, true},
                      WaitCase{"scaled at half speed", engine::seconds(0.3f), 0.5f, 5, false},
                      WaitCase{"scaled at half speed, due", engine::seconds(0.3f), 0.5f, 6, true},
                      WaitCase{"scaled while paused", engine::seconds(0.3f), 0, 50, false},
                      WaitCase{"real while paused", engine::realSeconds(0.3f), 0, 3, true},
                      WaitCase{"real, not yet", engine::realSeconds(0.3f), 0, 2, false},
                      WaitCase{"next frame while paused", engine::nextFrame(), 0, 1, true},
                      WaitCase{"zero seconds", engine::seconds(0), 1, 1, true},
                      WaitCase{"started, no frame yet", engine::nextFrame(), 1, 0, false}),
    enginetest::CaseName());

TEST_F(RoutineTest, ScaledWaitGoesOnWhenTimeScaleComesBack) {
  Waiter* w = waiter();
  w->startRoutine(w->once(engine::seconds(0.3f)));
  engine.setTimeScale(0);
  // Twenty paused frames add nothing to the wait, so the full 0.3 s is still left and takes three
  // frames once the scale is back at 1.
  frames(20, 0.1f);
  EXPECT_EQ(w->steps(), 1);
  engine.setTimeScale(1);
  frames(3, 0.1f);
  EXPECT_EQ(w->steps(), 2);
}

TEST_F(RoutineTest, NextFrameLoopStepsOncePerFrame) {
  Waiter* w = waiter();
  w->startRoutine(w->forever(engine::nextFrame()));
  frames(5);
  // One step at the start and one for each of the five frames.
  EXPECT_EQ(w->steps(), 6);
}

TEST_F(RoutineTest, RoutineStartedDuringUpdateWaitsAtLeastOneFrame) {
  struct Starter : Waiter {
    bool started = false;
    void update() override {
      // Update runs before routines are resumed in a frame, so this start is the case where a new
      // routine could wrongly be resumed at once. The flag keeps it to a single start; steps would
      // otherwise grow with every update.
      if (!started) startRoutine(forever(engine::nextFrame()));
      started = true;
    }
  };
  auto* s = engine.createObject("S")->addComponent<Starter>();
  engine.step(0.02f);
  EXPECT_EQ(s->steps(), 1) << "routines started this frame are not resumed in it";
  engine.step(0.02f);
  EXPECT_EQ(s->steps(), 2);
}

// ---- How routines end ---------------------------------------------------------------

struct StopCase {
  const char* name;
  std::function<void(engine::Engine&, Waiter&)> stop;
  // The wait for the end of the frame makes this 1 for the two destroy rows and 0 for the rest,
  // where the frame must be freed before the next step.
  int framesToTakeEffect;  // destruction waits for the end of the frame
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, StoppedRoutineIsNeverResumedAndItsFrameIsFreed) {
  const StopCase& k = GetParam();
  // The waiter sits under a parent so that rows can act on it from above; the other waiter is a
  // separate root that no row touches.
  engine::GameObject* parent = engine.createObject("Parent");
  Waiter* w = parent->addChild("W")->addComponent<Waiter>();
  Tally tally;
  // Must come before the starts below, and the tally must outlive the waiter, which the destroy
  // rows free before the checks read it.
  w->tally = &tally;
  Waiter* other = waiter("Other");
  w->startRoutine(w->forever(engine::nextFrame()));
  // A second routine with a different kind of wait. After one step of 0.02 s its 0.05 s are not
  // over, so it is still waiting when the stop comes; if it survived, it would add a step in the
  // frames that follow.
  w->startRoutine(w->once(engine::seconds(0.05f)));
  other->startRoutine(other->forever(engine::nextFrame()));
  engine.step(0.02f);
  // Three by now: one start for each routine, plus one resume of the next-frame loop.
  const int before = tally.steps;
  k.stop(engine, *w);
  frames(k.framesToTakeEffect);
  EXPECT_TRUE(tally.freed) << k.name;
  frames(5);
  EXPECT_EQ(tally.steps, before) << k.name;
  // The 2 is its start and the step before the stop; every frame after that adds one.
  EXPECT_EQ(other->steps(), 2 + k.framesToTakeEffect + 5) << k.name << ": other owners' routines go on";
  EXPECT_EQ(engine.routines().count(), 1u) << k.name;
}

// The last row destroys the parent, so the waiter goes as part of its parent's tree, while the row
// before it destroys just the component and leaves its object.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineStopTest,
    ::testing::Values(
        StopCase{"stopAllRoutines", [](engine::Engine&, Waiter& w) { w.stopAllRoutines(); }, 0},
        StopCase{"disabled", [](engine::Engine&, Waiter& w) { w.setEnabled(false); }, 0},
        StopCase{"object deactivated",
                 [](engine::Engine&, Waiter& w) { w.gameObject().setActive(false); }, 0},
        StopCase{"parent deactivated",
                 [](engine::Engine&, Waiter& w) { w.gameObject().parent()->setActive(false); }, 0},
        StopCase{"component destroyed", [](engine::Engine& e, Waiter& w) { e.destroy(&w); }, 1},
        StopCase{"object destroyed",
                 [](engine::Engine& e, Waiter& w) { e.destroy(w.gameObject().parent()); }, 1}),
    enginetest::CaseName());

TEST_F(RoutineTest, ReenabledComponentDoesNotResumeOldRoutines) {
  Waiter* w = waiter();
  w->startRoutine(w->forever(engine::nextFrame()));
  w->setEnabled(false);
  // Disabling ends routines instead of pausing them, so enabling again has nothing to carry on
  // with and steps stays at the 1 from the start.
  w->setEnabled(true);
  frames(3);
  EXPECT_EQ(w->steps(), 1);
}

TEST_F(RoutineTest, StopOneRoutineByItsId) {
  Waiter* w = waiter();
  engine::RoutineId a = w->startRoutine(w->forever(engine::nextFrame()));
  engine::RoutineId b = w->startRoutine(w->forever(engine::nextFrame()));
  w->stopRoutine(a);
  EXPECT_FALSE(engine.routines().running(a));
  EXPECT_TRUE(engine.routines().running(b));
  frames(2);
  EXPECT_EQ(w->steps(), 4);  // 2 starts + b twice
}

TEST_F(RoutineTest, RoutineOfObjectDestroyedThisFrameIsNotResumed) {
  struct Killer : engine::Component {
    engine::GameObject* victim = nullptr;
    // Asks for the destruction in every update with the same pointer, so the test runs a single
    // step.
    void update() override { engine().destroy(victim); }
  };
  auto* k = engine.createObject("K")->addComponent<Killer>();
  Waiter* w = waiter();
  // The waiter has been destroyed by the time of the checks, so its counts are kept here.
  Tally tally;
  w->tally = &tally;
  k->victim = &w->gameObject();
  w->startRoutine(w->forever(engine::nextFrame()));
  engine.step(0.02f);
  EXPECT_EQ(tally.steps, 1) << "destroyed in update, before routines ran";
  EXPECT_TRUE(tally.freed);
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
  Waiter* w = waiter();
  w->gameObject().setActive(false);
  // A refused start gives id 0, logs one error and doesn't run even the part before the first
  // wait.
  EXPECT_EQ(w->startRoutine(w->once(engine::nextFrame())), 0u);
  EXPECT_EQ(w->steps(), 0);
  EXPECT_EQ(engine.routines().count(), 0u);
  EXPECT_EQ(errors().size(), 1u);
}

// Stops its owner's routines from inside one of them, then keeps using its own frame
// for the rest of that step.
class SelfStopper : public engine::Component {
 public:
  // Counts local to 1 in the first frame, passes the second wait of the loop in the second frame,
  // and stops its owner's routines in the third, when local is 2. The flag picks whether it then
  // suspends once more or returns, the two ways control can leave a routine that has been stopped
  // while running.
  Routine run(bool awaitAfterStop) {
    FrameGuard g{&freed};
    int local = 0;
    for (;;) {
      co_await engine::nextFrame();
      ++local;
      if (local == 2) {
        stopAllRoutines();
        // Copied while the body is still running: if the stop had freed this frame at once, the
        // guard would already have set freed.
        freedDuringStep = freed;
        // Reads and writes a variable in the frame after the stop, giving 2 + 100 = 102. With
        // AddressSanitizer a frame freed too early fails on this line.
        local += 100;  // the frame must still be there
        steps = local;
        if (!awaitAfterStop) co_return;
      }
      co_await engine::nextFrame();
    }
  }
  // Suspended while run() makes the stop, so it shows that the stop also reaches the owner's other
  // routines.
  Routine sibling() {
    for (;;) {
      co_await engine::nextFrame();
      ++siblingSteps;
    }
  }
  int steps = 0;
  int siblingSteps = 0;
  bool freed = false;
  bool freedDuringStep = false;
};

TEST_F(RoutineTest, RoutineThatStopsItsOwnersRoutinesIsFreedOnlyAfterItSuspends) {
  for (bool awaitAfterStop : {true, false}) {
    SCOPED_TRACE(awaitAfterStop ? "suspends after the stop" : "returns after the stop");
    auto* s = engine.createObject("S")->addComponent<SelfStopper>();
    s->startRoutine(s->sibling());
    s->startRoutine(s->run(awaitAfterStop));
    frames(2);  // nextFrame, ++local=1, nextFrame
    EXPECT_EQ(s->steps, 0);
    frames(1);  // ++local=2: stop
    EXPECT_EQ(s->steps, 102);
    EXPECT_FALSE(s->freedDuringStep);
    EXPECT_TRUE(s->freed);
    // Taken after the stop, so the four further frames must leave it unchanged.
    const int siblingSteps = s->siblingSteps;
    frames(4);
    EXPECT_EQ(s->steps, 102) << "never resumed again";
    EXPECT_EQ(s->siblingSteps, siblingSteps);
    EXPECT_EQ(engine.routines().count(), 0u);
    // Removes the object before the second pass creates another one named S; the step is needed
    // because destruction waits for the end of the frame.
    engine.destroy(&s->gameObject());
    engine.step(0.02f);
  }
}

// Each run waits, counts, and ends by starting a fresh copy of itself.
class Restarter : public engine::Component {
 public:
  // The fresh copy is started while the old one is still running its last lines, so two exist for
  // a moment. The old one ends right after and must then be freed, or the count would grow by one
  // each round.
  Routine loop(float period) {
    co_await engine::seconds(period);
    ++rounds;
    // The stop covers what exists at this point, including the running routine, but not the copy
    // started on the next line.
    if (rounds == stopAfter) stopAllRoutines();
    startRoutine(loop(period));
  }
  int rounds = 0;
  // Rounds counts up from 0, so -1 never matches and the stop is off until a test sets another
  // value.
  int stopAfter = -1;
};

TEST_F(RoutineTest, RoutineRestartingAFreshCopyOfItselfKeepsOneRunning) {
  auto* r = engine.createObject("R")->addComponent<Restarter>();
  r->startRoutine(r->loop(0.1f));
  frames(10, 0.1f);
  // The period equals the frame time, so every frame finishes one round and starts the next.
  EXPECT_EQ(r->rounds, 10);
  EXPECT_EQ(engine.routines().count(), 1u) << "old copies are freed as they end";
  // Stopping everything from inside, then starting the fresh copy: the copy runs on.
  r->stopAfter = 12;
  // Runs rounds 11 to 15, with the stop in round 12. Had it caught the new copy too, rounds would
  // have stayed at 12.
  frames(5, 0.1f);
  EXPECT_EQ(r->rounds, 15);
  engine.destroy(&r->gameObject());
  engine.step(0.1f);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnObjectFinishesItsStep) {
  struct Suicidal : engine::Component {
    // Points at a variable of the test, since the component is gone after the first step.
    int* after = nullptr;
    Routine run() {
      co_await engine::nextFrame();
      engine().destroy(&gameObject());
      // Destruction waits for the end of the frame, so the object and this frame are still there.
      // The increment after the next wait isn't reached, which leaves the count at 1.
      ++*after;
      co_await engine::nextFrame();
      ++*after;
    }
  };
  int after = 0;
  auto* s = engine.createObject("S")->addComponent<Suicidal>();
  s->after = &after;
  s->startRoutine(s->run());
  engine.step(0.02f);
  EXPECT_EQ(after, 1);
  engine.step(0.02f);
  EXPECT_EQ(engine.routines().count(), 0u);
  EXPECT_EQ(engine.find("S"), nullptr);
}

TEST_F(RoutineTest, ExceptionInRoutineIsLoggedAndEndsOnlyThatRoutine) {
  struct Thrower : Waiter {
    Routine boom() {
      co_await engine::nextFrame();
      // Thrown after a wait, so it comes out while the engine is resuming the routine, not in the
      // caller of startRoutine.
      throw std::runtime_error("bad data");
    }
  };
  auto* t = engine.createObject("T")->addComponent<Thrower>();
  t->startRoutine(t->boom());
  t->startRoutine(t->forever(engine::nextFrame()));
  frames(2);
  // All three are from the other routine, its start and two frames; boom() doesn't count steps.
  EXPECT_EQ(t->steps(), 3);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("bad data"), std::string::npos);
  EXPECT_EQ(engine.routines().count(), 1u);
}

// A routine whose local, when freed, starts another routine of its owner.
class Relauncher : public engine::Component {
 public:
  struct OnFree {
    Relauncher* owner;
    // Runs while the frame is being destroyed and uses the owner, so the owner must still be alive
    // when its routines are freed. The new routine is added while the engine is busy removing old
    // ones.
    ~OnFree() {
      if (owner->relaunch) owner->startRoutine(owner->idle());
    }
  };
  Routine idle() {
    OnFree f{this};
    for (;;) co_await engine::seconds(100);
  }
  // Must be false for a stop to leave nothing behind, as every freed idle() otherwise starts a
  // replacement.
  bool relaunch = true;
};

TEST_F(RoutineTest, FreeingAFrameMayStartAnotherRoutine) {
  {
    engine::Engine local;
    auto* r = local.createObject("R")->addComponent<Relauncher>();
    r->startRoutine(r->idle());
    r->startRoutine(r->idle());
    // Both routines are freed and each starts one replacement, which this same stop must leave
    // alone; otherwise it would go on without end.
    r->stopAllRoutines();  // each freed frame starts a new one
    EXPECT_EQ(local.routines().count(), 2u);
    r->relaunch = false;
    r->stopAllRoutines();
    EXPECT_EQ(local.routines().count(), 0u);
    r->relaunch = true;
    r->startRoutine(r->idle());
  }  // torn down with one waiting that starts another as it goes
  // Getting here is the check: the engine's teardown came to an end although the freed routine
  // tried to start another.
  SUCCEED();
}

TEST_F(RoutineTest, EngineTornDownWithRoutinesWaitingFreesTheirFramesFirst) {
  Tally tally;
  // Kept only to compare addresses; it is not dereferenced once the block has ended.
  engine::Engine* gone = nullptr;
  {
    engine::Engine local;
    gone = &local;
    auto* w = local.createObject("W")->addComponent<Waiter>();
    w->tally = &tally;
    // The wait is far longer than the single step below, so the routine is still suspended when
    // the engine goes down.
    w->startRoutine(w->forever(engine::seconds(100)));
    local.step(0.02f);
  }
  EXPECT_TRUE(tally.freed);
  EXPECT_NE(engine::Engine::current(), gone) << "no dangling current engine";
}

}  // namespace
