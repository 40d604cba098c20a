// The build list: loads by index and by name, immediate (end of the frame) and in the
// background (a later frame); objects kept across loads; object templates by name; the
// engine's shared state across loads. Also built with AddressSanitizer: unloading must not
// free an object a hook still reaches.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using enginetest::EngineTest;
using enginetest::Probe;
using Lines = std::vector<std::string>;

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Each scene makes a root named after itself with a probe of the same name.
    for (int i = 0; i < 3; ++i) {
      std::string name = std::string("S") + std::to_string(i);
      // The builder runs when the scene is loaded, long after this loop iteration, so it keeps its
      // own copy of name.
      engine.buildList().add(i, name, [this, name](engine::Scene& s) {
        s.createObject(name + "Root")->addComponent<Probe>(name, trace);
        ++builds;
      });
    }
  }
  // Empty while no scene is active, so it can be compared without a null check.
  std::string activeName() const { return engine.activeScene() ? engine.activeScene()->name() : ""; }
  // Counts runs of the three builders above. Scenes that a test adds itself do not change it.
  int builds = 0;
};

struct LoadCase {
  const char* name;
  // Asks for scene S2; background loads hand back their handle.
  std::function<std::shared_ptr<engine::AsyncLoad>(engine::Engine&)> load;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Runs the same switch from S0 to S2 for each way of asking. A null handle from the case means an
// immediate load, and the test picks its timing checks by that.
class LoadTest : public SceneTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, SwitchesAtAFrameEndAndKeepsMarkedObjects) {
  engine.loadSceneNow(0);
  engine::GameObject* keptRoot = engine.createObject("Kept");
  Probe* kept = keptRoot->addComponent<Probe>("Kept", trace);
  engine::GameObject* keptChild = keptRoot->addChild("Child");
  engine.dontDestroyOnLoad(keptChild);  // takes its whole root along
  // Gives Kept its first update before the load is requested, which counts towards the total
  // checked at the end.
  engine.step(0.02f);
  trace.clear();

  std::shared_ptr<engine::AsyncLoad> background = GetParam().load(engine);
  EXPECT_EQ(activeName(), "S0") << "nothing changes before the end of the frame";
  int frames = 0;
  // The limit of 10 frames turns a load that never completes into a failure instead of a hang.
  while (activeName() != "S2" && frames < 10) {
    if (background) {
      EXPECT_FALSE(background->isDone);
      EXPECT_LT(background->progress, 1);
    }
    engine.step(0.02f);
    ++frames;
  }
  ASSERT_EQ(activeName(), "S2");
  EXPECT_EQ(engine.activeScene()->buildIndex(), 2);
  if (background) {
    EXPECT_GE(frames, 2) << "a background load completes on a later frame";
    EXPECT_TRUE(background->isDone);
    EXPECT_FLOAT_EQ(background->progress, 1);
  } else {
    EXPECT_EQ(frames, 1) << "an immediate load takes effect at the end of its frame";
  }
  EXPECT_FALSE(engine.loadPending());
  // Updates of the last frame come earlier in the trace, so the final four lines are the switch
  // itself: the old scene is fully destroyed before the new one wakes.
  Lines tail(trace.lines.end() - 4, trace.lines.end());
  EXPECT_EQ(tail, (Lines{"S0:onDisable", "S0:onDestroy", "S2:awake", "S2:onEnable"}));
  EXPECT_EQ(engine.find("S0Root"), nullptr);
  EXPECT_EQ(engine.find("Kept/Child"), keptChild);
  EXPECT_EQ(keptRoot->scene(), &engine.persistentScene());
  EXPECT_EQ(keptChild->scene(), &engine.persistentScene());
  EXPECT_TRUE(trace.only("onDisable") == Lines{"S0"}) << "the kept object is not disturbed";
  trace.clear();
  engine.step(0.02f);
  EXPECT_EQ(trace.only("update"), (Lines{"Kept", "S2"}));
  // One update before the request, one for each frame of the loop and one after the switch. An
  // immediate load takes 1 frame, so 1 + 1 + 1 = 3.
  EXPECT_EQ(kept->updates, frames + 2);
  // S0 and S2 were built once each, and S1 not at all.
  EXPECT_EQ(builds, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadTest,
    ::testing::Values(LoadCase{"immediate by index",
                               [](engine::Engine& e) {
                                 EXPECT_TRUE(e.loadScene(2));
                                 EXPECT_TRUE(e.loadPending());
                                 return std::shared_ptr<engine::AsyncLoad>();
                               }},
                      LoadCase{"immediate by name",
                               [](engine::Engine& e) {
                                 EXPECT_TRUE(e.loadScene("S2"));
                                 return std::shared_ptr<engine::AsyncLoad>();
                               }},
                      LoadCase{"background by index", [](engine::Engine& e) { return e.loadSceneAsync(2); }},
                      LoadCase{"background by name", [](engine::Engine& e) { return e.loadSceneAsync("S2"); }}),
    enginetest::CaseName());

TEST_F(SceneTest, UnknownScenesAreRefusedAndLogged) {
  engine.loadSceneNow(0);
  EXPECT_FALSE(engine.loadScene(7));
  EXPECT_FALSE(engine.loadScene("Nope"));
  auto a = engine.loadSceneAsync(9);
  auto b = engine.loadSceneAsync("Nope");
  // A refused background load still returns a handle, and it is already done, so code waiting on
  // it does not wait forever.
  EXPECT_TRUE(a->isDone);
  EXPECT_TRUE(b->isDone);
  engine.step(0.02f);
  EXPECT_EQ(activeName(), "S0");
  // One error for each refused request: 7, "Nope", 9 and "Nope" again.
  EXPECT_EQ(errors().size(), 4u);
  EXPECT_EQ(engine.buildList().indexOf("S1"), 1);
  EXPECT_EQ(*engine.buildList().nameOf(2), "S2");
  EXPECT_EQ(engine.buildList().indices(), (std::vector<int>{0, 1, 2}));
}

TEST_F(SceneTest, BackgroundLoadIsDoneOnlyOnceItsOwnSceneIsLoaded) {
  engine.loadSceneNow(0);
  auto bg = engine.loadSceneAsync(1);
  engine.step(0.02f);
  engine.loadScene(2);  // an immediate load in the frame the background one would finish
  engine.step(0.02f);
  EXPECT_EQ(activeName(), "S2");
  EXPECT_FALSE(bg->isDone) << "its scene has not been loaded yet";
  // The immediate load took the frame, so the background one finishes later and then replaces S2
  // with S1.
  for (int i = 0; i < 5 && !bg->isDone; ++i) engine.step(0.02f);
  EXPECT_TRUE(bg->isDone);
  EXPECT_EQ(activeName(), "S1");
}

TEST_F(SceneTest, LoadNowFromInsideAFrameWaitsForTheEndOfIt) {
  struct Impatient : engine::Component {
    int after = 0;
    void update() override {
      // Outside a frame this call switches at once. Here a frame is running, so the switch has to
      // wait until the hooks have returned.
      engine().loadSceneNow(1);
      // Writes to the component after the call, so tearing the scene down too early would touch
      // freed memory here.
      ++after;  // still here: the scene is not torn down under this hook
    }
  };
  engine.buildList().add(5, "Impatient", [](engine::Scene& s) { s.createObject("I")->addComponent<Impatient>(); });
  engine.loadSceneNow(5);
  engine.step(0.02f);
  EXPECT_EQ(activeName(), "S1");
  // The builder of "Impatient" does not count, which leaves the single build of S1.
  EXPECT_EQ(builds, 1);
}

TEST_F(SceneTest, LoadRequestedFromUpdateOfTheLoadedScene) {
  struct Loader : engine::Component {
    void update() override { engine().loadScene("S1"); }
  };
  engine.buildList().add(5, "Chain", [](engine::Scene& s) { s.createObject("L")->addComponent<Loader>(); });
  // Loader is created by this load and asks for S1 in its first update, so the request comes from
  // the scene that was just loaded.
  engine.loadSceneNow(5);
  engine.step(0.02f);
  EXPECT_EQ(activeName(), "S1");
}

// Hooks of an unloading scene that reach other objects of that scene, or make new ones.
class Reacher : public engine::Component {
 public:
  // Must be set, as must log, before the scene unloads: both hooks dereference them without a
  // check.
  engine::GameObject* other = nullptr;
  std::string* log = nullptr;
  bool spawnOnDestroy = false;
  void onDisable() override { *log += "disable sees " + other->name() + ";"; }
  void onDestroy() override {
    *log += "destroy sees " + other->name() + ";";
    if (spawnOnDestroy) {
      engine::GameObject* late = engine().createObject("Late");
      // The late object also gets a running routine, so the unload has to clear away a routine
      // started during the unload itself.
      late->addComponent<Probe>("Late", *lateTrace)->startRoutine(lateRoutine());
    }
  }
  // Never finishes by itself, so the routine count can drop to zero only if the engine discards
  // it.
  engine::Routine lateRoutine() {
    for (;;) co_await engine::nextFrame();
  }
  // Needed only where spawnOnDestroy is set.
  enginetest::Trace* lateTrace = nullptr;
};

TEST_F(SceneTest, UnloadKeepsEveryObjectAliveUntilAllHooksRan) {
  std::string log;
  engine.buildList().add(5, "Pair", [&](engine::Scene& s) {
    engine::GameObject* a = s.createObject("A");
    engine::GameObject* b = s.createObject("B");
    auto* ra = a->addComponent<Reacher>();
    auto* rb = b->addComponent<Reacher>();
    // The two point at each other, so whichever object was freed first would be reached by the
    // other's hook.
    ra->other = b;
    rb->other = a;
    ra->log = rb->log = &log;
    rb->spawnOnDestroy = true;
    rb->lateTrace = &trace;
  });
  engine.loadSceneNow(5);
  engine.loadScene(0);
  engine.step(0.02f);
  // Both disables come before the first destroy, each in creation order. B destroys last, so Late
  // is made when no other hook of the pair is left to run.
  EXPECT_EQ(log, "disable sees B;disable sees A;destroy sees B;destroy sees A;");
  EXPECT_EQ(activeName(), "S0");
  EXPECT_EQ(engine.find("Late"), nullptr) << "made while unloading, gone with the scene";
  EXPECT_EQ(engine.routines().count(), 0u);
  engine.step(0.02f);
  EXPECT_TRUE(trace.only("update") == Lines{"S0"});
}

TEST_F(SceneTest, TemplatesAreInstantiatedByNameInAnyScene) {
  engine.registerTemplate("Adsmanager", [this](engine::Engine& e) {
    // Taken before the probes are added, so the later check shows that adding them has not woken
    // anything yet.
    const std::size_t before = trace.lines.size();
    engine::GameObject* o = e.createObject("Adsmanager");
    o->addComponent<Probe>("Ads", trace);
    o->addChild("Child")->addComponent<Probe>("AdsChild", trace);
    EXPECT_EQ(trace.lines.size(), before) << "awake waits until the template is made";
    return o;
  });
  engine.loadSceneNow(0);
  trace.clear();
  engine::GameObject* made = engine.instantiate("Adsmanager");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Adsmanager");
  // The parent is awake and enabled before its child wakes.
  EXPECT_EQ(trace.lines, (Lines{"Ads:awake", "Ads:onEnable", "AdsChild:awake", "AdsChild:onEnable"}));
  EXPECT_EQ(made->scene(), engine.activeScene());
  // Keeps this copy through the next load, so that it is still there to be counted beside the
  // second one.
  engine.dontDestroyOnLoad(made);

  engine.loadScene(1);
  engine.step(0.02f);
  EXPECT_NE(engine.instantiate("Adsmanager"), nullptr) << "templates outlive scene loads";
  // 1 + 2 + 2 = 5, as each copy is a parent with a child. S0Root went with its scene.
  EXPECT_EQ(engine.findAllWithTag("Untagged").size(), 5u);  // S1Root, two of each copy
  EXPECT_EQ(engine.instantiate("Nope"), nullptr);
  EXPECT_EQ(errors().size(), 1u);
}

// Shared state: one per engine, kept across scene loads, alive while the scenes go down.
struct SharedTally {
  int count = 0;
};

// Holds on to its engine's tally as the game's controls hold on to their list, and
// touches it from its destructor.
class SharedTallyHolder : public engine::Component {
 public:
  SharedTally* tally = nullptr;
  // The pointer is taken once and used until the destructor, so the tally must neither move nor be
  // freed while the holder lives.
  void awake() override { tally = &engine().state<SharedTally>(); }
  ~SharedTallyHolder() override {
    // A holder that never woke has no tally to touch.
    if (tally) tally->count++;
  }
};

TEST_F(SceneTest, SharedStateIsTheEnginesOwnAndOutlivesItsScenes) {
  engine.loadSceneNow(0);
  engine.state<SharedTally>().count = 5;
  EXPECT_EQ(&engine.state<SharedTally>(), &engine.state<SharedTally>());
  engine::Engine other;
  EXPECT_EQ(other.state<SharedTally>().count, 0) << "another engine starts from the defaults";

  engine.loadScene(1);
  engine.step(0.02f);
  EXPECT_EQ(engine.state<SharedTally>().count, 5) << "kept across scene loads";

  // A separate engine on the heap, so that its destruction happens inside the test and not in the
  // fixture.
  auto done = std::make_unique<engine::Engine>();
  done->newEmptyScene();
  done->createObject("Holder")->addComponent<SharedTallyHolder>();
  done.reset();  // the holder's destructor runs while the tally is still there
}

}  // namespace
