// Shared by the engine tests: an engine with a quiet log, a probe component that writes
// every hook it receives to a trace, and helpers that step whole frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "support/case_name.h"
#include "support/quiet_log.h"

namespace enginetest {

// Hook lines "id:hook" in the order the engine delivered them.
struct Trace {
  std::vector<std::string> lines;
  void add(const std::string& id, const char* hook) { lines.push_back(id + ":" + hook); }
  // The lines of one hook only, e.g. every "update", as their ids.
  std::vector<std::string> only(const std::string& hook) const {
    std::vector<std::string> out;
    for (const auto& l : lines) {
      auto colon = l.find(':');
      if (l.substr(colon + 1) == hook) out.push_back(l.substr(0, colon));
    }
    return out;
  }
  void clear() { lines.clear(); }
};

class Probe : public engine::Component {
 public:
  Probe(std::string id, Trace& trace) : id_(std::move(id)), trace_(trace) {}
  void awake() override { trace_.add(id_, "awake"); }
  void onEnable() override { trace_.add(id_, "onEnable"); }
  void start() override { trace_.add(id_, "start"); }
  void update() override {
    ++updates;
    trace_.add(id_, "update");
  }
  void fixedUpdate() override {
    ++fixedUpdates;
    trace_.add(id_, "fixedUpdate");
  }
  void lateUpdate() override { trace_.add(id_, "lateUpdate"); }
  void onDisable() override { trace_.add(id_, "onDisable"); }
  void onDestroy() override { trace_.add(id_, "onDestroy"); }

  int updates = 0;
  int fixedUpdates = 0;

 private:
  std::string id_;
  Trace& trace_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { scene_ = &eng.newEmptyScene(); }

  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) eng.step(dt);
  }
  // A root object with a probe, made outside any scene build.
  Probe* probeObject(const std::string& name, engine::GameObject** made = nullptr) {
    engine::GameObject* o = eng.createObject(name);
    if (made) *made = o;
    return o->addComponent<Probe>(name, trace);
  }
  // Error lines logged since the test began.
  std::vector<std::string> errors() const { return log_.errors(); }

  engine::Engine eng;
  engine::Scene* scene_ = nullptr;
  Trace trace;

 private:
  QuietLog log_;
};

}  // namespace enginetest
