// Shared by the engine tests: the shared test world with an empty scene, and a probe
// component that writes every hook it receives to a trace.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "support/case_name.h"
#include "support/quiet_log.h"
#include "support/world_fixture.h"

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

class EngineTest : public testsupport::WorldFixture {
 protected:
  void SetUp() override { scene_ = &engine.newEmptyScene(); }

  // A root object with a probe, made outside any scene build.
  Probe* probeObject(const std::string& name, engine::GameObject** made = nullptr) {
    engine::GameObject* o = engine.createObject(name);
    if (made) *made = o;
    return o->addComponent<Probe>(name, trace);
  }
  engine::Scene* scene_ = nullptr;
  Trace trace;
};

}  // namespace enginetest
