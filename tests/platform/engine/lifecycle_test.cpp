// Component lifecycle: the order of hooks across objects of one scene, activation and
// enabling, destruction at the end of the frame, and fixed steps of scaled time.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using enginetest::EngineTest;
using enginetest::Probe;
using Lines = std::vector<std::string>;

class LifecycleTest : public EngineTest {
 protected:
  // Three roots A, B, C made by one scene build; B has a child B1.
  void buildThree() {
    // build holds back the hooks until the builder returns and then delivers them in creation
    // order, so objects can be linked to each other before any awake runs.
    engine.build(*scene_, [&](engine::Scene& s) {
      a = s.createObject("A")->addComponent<Probe>("A", trace);
      engine::GameObject* bo = s.createObject("B");
      b = bo->addComponent<Probe>("B", trace);
      b1 = bo->addChild("B1")->addComponent<Probe>("B1", trace);
      c = s.createObject("C")->addComponent<Probe>("C", trace);
      // Nothing is delivered while the builder runs.
      EXPECT_TRUE(trace.lines.empty());
    });
  }
  // The objects own these components; once a destroyed one's frame has ended, its pointer must not
  // be used.
  Probe *a = nullptr, *b = nullptr, *b1 = nullptr, *c = nullptr;
};

TEST_F(LifecycleTest, AwakeOfAllBeforeAnyStartAndStartBeforeFirstUpdate) {
  buildThree();
  // awake and onEnable come as a pair for each component, and a child follows its parent before
  // the next root, so A is already enabled when B awakes.
  EXPECT_EQ(trace.lines, (Lines{"A:awake", "A:onEnable", "B:awake", "B:onEnable", "B1:awake",
                                "B1:onEnable", "C:awake", "C:onEnable"}));
  trace.clear();
  engine.step(0.02f);
  // Each phase passes over all the objects before the next begins. The frame of 0.02 s is exactly
  // one fixed step, so fixedUpdate appears once for each.
  EXPECT_EQ(trace.lines,
            (Lines{"A:start", "B:start", "B1:start", "C:start", "A:fixedUpdate", "B:fixedUpdate",
                   "B1:fixedUpdate", "C:fixedUpdate", "A:update", "B:update", "B1:update",
                   "C:update", "A:lateUpdate", "B:lateUpdate", "B1:lateUpdate", "C:lateUpdate"}));
  trace.clear();
  engine.step(0.02f);
  EXPECT_TRUE(trace.only("start").empty()) << "start runs once";
  EXPECT_EQ(trace.only("update"), (Lines{"A", "B", "B1", "C"}));
}

TEST_F(LifecycleTest, InactiveObjectIsNotAwokenUntilActivated) {
  engine.build(*scene_, [&](engine::Scene& s) {
    engine::GameObject* o = s.createObject("Off");
    a = o->addComponent<Probe>("Off", trace);
    // Switched off inside the build, before hooks are delivered, so not even awake runs.
    o->setActive(false);
  });
  frames(2);
  EXPECT_TRUE(trace.lines.empty());
  a->gameObject().setActive(true);
  // Outside a build setActive delivers its hooks before it returns; only start waits for the next
  // frame.
  EXPECT_EQ(trace.lines, (Lines{"Off:awake", "Off:onEnable"}));
  engine.step(0.02f);
  EXPECT_EQ(trace.only("start"), Lines{"Off"});
  EXPECT_EQ(a->updates, 1);
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndStopsTheirUpdates) {
  buildThree();
  engine.step(0.02f);
  trace.clear();
  b->gameObject().setActive(false);
  EXPECT_EQ(trace.lines, (Lines{"B:onDisable", "B1:onDisable"}));
  // B1's own flag is untouched and only its parent is off: activeSelf stays true while
  // activeInHierarchy turns false.
  EXPECT_FALSE(b1->gameObject().activeInHierarchy());
  EXPECT_TRUE(b1->gameObject().activeSelf());
  trace.clear();
  engine.step(0.02f);
  EXPECT_EQ(trace.only("update"), (Lines{"A", "C"}));
  trace.clear();
  b->gameObject().setActive(true);
  EXPECT_EQ(trace.lines, (Lines{"B:onEnable", "B1:onEnable"})) << "no second awake";
  engine.step(0.02f);
  EXPECT_TRUE(trace.only("start").empty());
  // B and B1 take their old places in the update order and do not move to the end.
  EXPECT_EQ(trace.only("update"), (Lines{"A", "B", "B1", "C"}));
}

TEST_F(LifecycleTest, ChildInactiveItselfStaysOffWhenParentComesBack) {
  buildThree();
  // Switches off B1's own flag first, so that bringing B back must not enable B1.
  b1->gameObject().setActive(false);
  b->gameObject().setActive(false);
  trace.clear();
  b->gameObject().setActive(true);
  EXPECT_EQ(trace.lines, Lines{"B:onEnable"});
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenFirstEnabled) {
  engine.build(*scene_, [&](engine::Scene& s) {
    a = s.createObject("A")->addComponent<Probe>("A", trace);
    a->setEnabled(false);
  });
  EXPECT_EQ(trace.lines, Lines{"A:awake"}) << "awake runs on an active object even when disabled";
  frames(2);
  EXPECT_EQ(a->updates, 0);
  a->setEnabled(true);
  engine.step(0.02f);
  // The trace was not cleared, so it covers the test from the start: two disabled frames added
  // nothing, and start came only in the first frame after enabling.
  EXPECT_EQ(trace.lines, (Lines{"A:awake", "A:onEnable", "A:start", "A:fixedUpdate", "A:update",
                                "A:lateUpdate"}));
  trace.clear();
  a->setEnabled(false);
  a->setEnabled(false);
  EXPECT_EQ(trace.lines, Lines{"A:onDisable"}) << "once per change";
  EXPECT_FALSE(a->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
  buildThree();
  engine.step(0.02f);
  trace.clear();
  // Only marks the object; until the frame ends it and its child can still be found.
  engine.destroy(&b->gameObject());
  EXPECT_TRUE(trace.lines.empty()) << "nothing happens before the end of the frame";
  ASSERT_NE(scene_->find("B/B1"), nullptr);
  engine.step(0.02f);
  // The frame's hooks run as usual, then the whole subtree is disabled, then destroyed.
  Lines tail(trace.lines.end() - 4, trace.lines.end());
  EXPECT_EQ(tail, (Lines{"B:onDisable", "B1:onDisable", "B:onDestroy", "B1:onDestroy"}));
  EXPECT_EQ(scene_->find("B"), nullptr);
  ASSERT_EQ(scene_->roots().size(), 2u);
  trace.clear();
  engine.step(0.02f);
  EXPECT_EQ(trace.only("update"), (Lines{"A", "C"}));
}

TEST_F(LifecycleTest, ChildAndParentDestroyedInOneFrameAreEachDestroyedOnce) {
  // Both orders must give the same result: the parent's destruction takes the child along, and the
  // child's own request must not run its hooks a second time.
  for (bool childFirst : {true, false}) {
    SCOPED_TRACE(childFirst ? "child first" : "parent first");
    trace.clear();
    engine::GameObject* parent = engine.createObject("P");
    parent->addComponent<Probe>("P", trace);
    engine::GameObject* child = parent->addChild("K");
    child->addComponent<Probe>("K", trace);
    if (childFirst) engine.destroy(child);
    engine.destroy(parent);
    if (!childFirst) engine.destroy(child);
    engine.step(0.02f);
    // The parent comes first even when the child was marked first.
    EXPECT_EQ(trace.only("onDestroy"), (Lines{"P", "K"}));
    EXPECT_EQ(trace.only("onDisable"), (Lines{"P", "K"}));
    EXPECT_EQ(engine.find("P"), nullptr);
  }
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject) {
  buildThree();
  // Taken while b is alive, since b must not be used after the step. The object itself outlives
  // its component.
  engine::GameObject& bo = b->gameObject();
  engine.destroy(b);
  engine.step(0.02f);
  EXPECT_EQ(trace.only("onDestroy"), Lines{"B"});
  EXPECT_EQ(bo.getComponent<Probe>(), nullptr);
  EXPECT_EQ(scene_->find("B"), &bo);
  // The child goes on updating when only its parent's component is destroyed.
  EXPECT_EQ(b1->updates, 1);
}

TEST_F(LifecycleTest, ObjectNeverAwokenGetsNoDestroyHook) {
  engine.build(*scene_, [&](engine::Scene& s) {
    engine::GameObject* o = s.createObject("Off");
    a = o->addComponent<Probe>("Off", trace);
    o->setActive(false);
  });
  // awake never ran, so there is nothing for onDisable or onDestroy to undo and neither is
  // delivered.
  engine.destroy(&a->gameObject());
  engine.step(0.02f);
  EXPECT_TRUE(trace.lines.empty());
}

// Components that reach each other in their disable and destroy hooks: every object of
// the batch is still alive until all of those hooks have run.
class Partner : public engine::Component {
 public:
  engine::GameObject* other = nullptr;
  std::string* out = nullptr;
  void onDestroy() override {
    // Reads the other object's name, which is valid only while that object is still in memory.
    if (other && out) *out += other->name() + ";";
  }
};

TEST_F(LifecycleTest, DestroyHooksMayReachOtherObjectsDestroyedWithThem) {
  std::string seen;
  engine::GameObject* x = engine.createObject("X");
  engine::GameObject* y = engine.createObject("Y");
  auto* px = x->addComponent<Partner>();
  auto* py = y->addComponent<Partner>();
  px->other = y;
  py->other = x;
  // Both write to one string, so it also records the order of the hooks.
  px->out = py->out = &seen;
  engine.destroy(x);
  engine.destroy(y);
  engine.step(0.02f);
  // X's hook runs first and writes Y's name, then Y's writes X's. Freeing each object right after
  // its own hook would leave Y reading a dead X.
  EXPECT_EQ(seen, "Y;X;");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  struct Spawner : engine::Component {
    enginetest::Trace* trace = nullptr;
    Probe* made = nullptr;
    void update() override {
      // The made check limits this to one object; without it every frame would add another.
      if (!made) made = engine().createObject("Late")->addComponent<Probe>("Late", *trace);
    }
  };
  auto* sp = engine.createObject("S")->addComponent<Spawner>();
  // Must be set before the first step, because update dereferences it.
  sp->trace = &trace;
  engine.step(0.02f);
  // awake and onEnable run inside createObject and addComponent, but the new component gets no
  // start, update or lateUpdate in the frame that made it.
  EXPECT_EQ(trace.lines, (Lines{"Late:awake", "Late:onEnable"}));
  trace.clear();
  engine.step(0.02f);
  EXPECT_EQ(trace.lines, (Lines{"Late:start", "Late:fixedUpdate", "Late:update", "Late:lateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAnAwokenObjectWhileTemplateIsBuiltDisablesIt) {
  Probe* p = probeObject("Old");
  engine.registerTemplate("Hider", [](engine::Engine& e) {
    engine::GameObject* made = e.createObject("Hider");
    // Hooks of objects made by the template are held back at this point, but Old is already awake,
    // so its onDisable must not be lost with them.
    e.find("Old")->setActive(false);
    return made;
  });
  engine.step(0.02f);
  trace.clear();
  engine.instantiate("Hider");
  EXPECT_EQ(trace.lines, Lines{"Old:onDisable"});
  trace.clear();
  p->gameObject().setActive(true);
  // Only onEnable: Old was awake before, so coming back does not wake it again.
  EXPECT_EQ(trace.lines, Lines{"Old:onEnable"});
}

TEST_F(LifecycleTest, FocusReachesActiveEnabledComponents) {
  struct Focus : engine::Component {
    std::vector<bool> heard;
    void onApplicationFocus(bool f) override { heard.push_back(f); }
  };
  auto* on = engine.createObject("On")->addComponent<Focus>();
  auto* off = engine.createObject("Off")->addComponent<Focus>();
  // An inactive object hears neither change, and nothing is delivered to it later.
  off->gameObject().setActive(false);
  engine.setFocus(false);
  engine.setFocus(true);
  EXPECT_EQ(on->heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(off->heard.empty());
  EXPECT_TRUE(engine.focused());
}

// ---- Fixed steps ----------------------------------------------------------------------

struct FixedCase {
  const char* name;
  float frameTime;  // s of real time per frame
  int frames;
  float timeScale;
  // Scaled time divided by the step of 0.02 s: four frames of 0.05 s make 0.2 s, or 10 steps. One
  // frame of 0.5 s would need 25 but is held to 8, which keeps a long stall from causing a burst
  // of steps.
  int steps;  // fixedUpdate calls expected
};
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

class FixedStepTest : public EngineTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, StepsAreAccumulatedScaledTime) {
  const FixedCase& k = GetParam();
  Probe* p = probeObject("P");
  engine.setTimeScale(k.timeScale);
  frames(k.frames, k.frameTime);
  EXPECT_EQ(p->fixedUpdates, k.steps);
  // update runs once a frame whatever the time scale, even when paused.
  EXPECT_EQ(p->updates, k.frames);
}

INSTANTIATE_TEST_SUITE_P(Table, FixedStepTest,
                         ::testing::Values(FixedCase{"one per frame", 0.02f, 10, 1, 10},
                                           FixedCase{"every other frame", 0.01f, 10, 1, 5},
                                           FixedCase{"two and a half per frame", 0.05f, 4, 1, 10},
                                           FixedCase{"one second at 60 fps", 1.0f / 60, 60, 1, 50},
                                           FixedCase{"half speed", 0.02f, 10, 0.5f, 5},
                                           FixedCase{"paused", 0.02f, 10, 0, 0},
                                           FixedCase{"backlog capped", 0.5f, 1, 1, 8}),
                         enginetest::CaseName());

TEST_F(EngineTest, FixedStepSeesFixedDeltaTime) {
  struct Reader : engine::Component {
    // Starts at -1, a value no step can have, so the check also shows that fixedUpdate ran.
    float seen = -1;
    void fixedUpdate() override { seen = engine().time().deltaTime; }
  };
  auto* r = engine.createObject("R")->addComponent<Reader>();
  engine.step(0.05f);
  // Inside fixedUpdate deltaTime is the fixed step; after the frame it is the frame's own 0.05 s
  // again, so the same expression suits both hooks.
  EXPECT_FLOAT_EQ(r->seen, 0.02f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.05f);
}

}  // namespace
