// A tiny traffic world for the traffic tests: the shared test world with physics, an empty
// scene, its quiet log read back by line, and builders for signal heads, stop lines and the
// player's vehicle.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/quiet_log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "support/world_fixture.h"

namespace traffictest {

class TrafficWorld : public testsupport::WorldFixture {
 protected:
  void SetUp() override {
    scene = &engine.newEmptyScene();
    physics::install(engine);
  }
  std::vector<std::string> logged() const { return log.texts(); }
  int count(const std::string& line) const {
    auto all = logged();
    return static_cast<int>(std::count(all.begin(), all.end(), line));
  }
  void remark() { log.remark(); }

  // A signal head under `parent` (a root when null): children 0, 1, 2 the red, yellow and
  // green lamps, only `lit` shown (-1: none).
  engine::GameObject* head(engine::GameObject* parent, const std::string& name, int lit = 0) {
    engine::GameObject* h = parent ? parent->addChild(name) : engine.createObject(name);
    for (const char* lamp : {"Red", "Yellow", "Green"}) h->addChild(lamp);
    showOnly(h, lit);
    return h;
  }
  static void showOnly(engine::GameObject* h, int lit) {
    for (int l = 0; l < 3; ++l) h->child(l)->setActive(l == lit);
  }
  // A stop-line trigger tagged "sigstop" across +z at `z`, as a child of `parent`.
  engine::GameObject* stopLine(engine::GameObject* parent, float z) {
    engine::GameObject* s = parent ? parent->addChild("Stop Line") : engine.createObject("Stop Line");
    s->setTag("sigstop");
    s->transform().setPosition({0, 1, z});
    auto* c = s->addComponent<physics::BoxCollider>();
    c->isTrigger = true;
    c->size = {8, 4, 0.6f};
    return s;
  }
  // A solid box with a kinematic body; tagged "Player" when asked, with a second
  // "Player" collider on a child when `twoColliders`.
  engine::GameObject* vehicle(const std::string& name, engine::Vec3 at, bool player, bool twoColliders = false) {
    engine::GameObject* v = engine.createObject(name);
    v->transform().setPosition(at);
    if (player) v->setTag("Player");
    v->addComponent<physics::BoxCollider>()->size = {2.5f, 2.5f, 6};
    if (twoColliders) {
      engine::GameObject* cab = v->addChild("Cab");
      cab->setTag("Player");
      cab->transform().setLocalPosition({0, 0, 4});
      cab->addComponent<physics::BoxCollider>()->size = {2.5f, 2.5f, 2};
    }
    v->addComponent<physics::Rigidbody>()->isKinematic = true;
    return v;
  }
  engine::GameObject* wall(engine::Vec3 at) {
    engine::GameObject* w = engine.createObject("Wall");
    w->transform().setPosition(at);
    w->addComponent<physics::BoxCollider>()->size = {1.5f, 4, 0.5f};
    return w;
  }
  void moveTo(engine::GameObject* o, engine::Vec3 at) { o->transform().setPosition(at); }

  engine::Scene* scene = nullptr;
};

}  // namespace traffictest
