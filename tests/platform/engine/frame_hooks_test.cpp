// The frame passes visit only the components whose class has the hook: one inherited from
// a base class counts, and the order stays creation order after many are destroyed and
// the engine's lists are compacted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

using enginetest::EngineTest;
using enginetest::Trace;

class Ticker : public engine::Component {
 public:
  Ticker(std::string id, Trace& trace) : id_(std::move(id)), trace_(trace) {}
  void update() override { trace_.add(id_, "update"); }
  void onGUI() override { trace_.add(id_, "onGUI"); }

 protected:
  std::string id_;
  Trace& trace_;
};

// Adds no hook of its own: the base's still run.
class QuietTicker : public Ticker {
 public:
  using Ticker::Ticker;
};

class LateOnly : public engine::Component {
 public:
  LateOnly(std::string id, Trace& trace) : id_(std::move(id)), trace_(trace) {}
  void lateUpdate() override { trace_.add(id_, "lateUpdate"); }
  void fixedUpdate() override { trace_.add(id_, "fixedUpdate"); }

 private:
  std::string id_;
  Trace& trace_;
};

TEST_F(EngineTest, HooksRunForInheritedOverridesInCreationOrder) {
  engine.createObject("a")->addComponent<Ticker>("a", trace);
  engine.createObject("b")->addComponent<LateOnly>("b", trace);
  engine.createObject("c")->addComponent<QuietTicker>("c", trace);
  engine.createObject("d")->addComponent<enginetest::Probe>("d", trace);
  frames(1);
  EXPECT_EQ(trace.only("update"), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(trace.only("lateUpdate"), (std::vector<std::string>{"b", "d"}));
  EXPECT_EQ(trace.only("fixedUpdate"), (std::vector<std::string>{"b", "d"}));
  EXPECT_EQ(trace.only("onGUI"), (std::vector<std::string>{"a", "c"}));
}

TEST_F(EngineTest, HookOrderSurvivesCompactionAfterManyAreDestroyed) {
  // Enough destroyed at once for the engine to close the gaps in its lists.
  std::vector<engine::GameObject*> doomed;
  std::vector<std::string> kept;
  for (int i = 0; i < 600; ++i) {
    const std::string id = std::to_string(i);
    engine::GameObject* o = engine.createObject(id);
    if (i % 2 == 0) {
      o->addComponent<Ticker>(id, trace);
    } else {
      o->addComponent<LateOnly>(id, trace);
    }
    if (i % 50 == 7 || i % 50 == 8) {
      kept.push_back(id);
    } else {
      doomed.push_back(o);
    }
  }
  frames(1);
  for (engine::GameObject* o : doomed) engine.destroy(o);
  frames(1);
  engine.createObject("new")->addComponent<Ticker>("new", trace);
  trace.clear();
  frames(2);

  std::vector<std::string> updates, lates;
  for (const std::string& id : kept) (std::stoi(id) % 2 == 0 ? updates : lates).push_back(id);
  updates.push_back("new");  // created last, runs last
  std::vector<std::string> updatesTwice = updates;
  updatesTwice.insert(updatesTwice.end(), updates.begin(), updates.end());
  EXPECT_EQ(trace.only("update"), updatesTwice);
  std::vector<std::string> lateTwice = lates;
  lateTwice.insert(lateTwice.end(), lates.begin(), lates.end());
  EXPECT_EQ(trace.only("lateUpdate"), lateTwice);
}

}  // namespace
