// The shared test world with the physics system and a fresh scene, helpers that make the usual
// objects, and a component that records every physics event it hears.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/world_fixture.h"

namespace physics::test {

using engine::GameObject;
using engine::Vec3;

// Lines like "trigger enter Other" or "collision exit Other" (the other side's object).
class Recorder : public engine::Component {
 public:
  std::vector<std::string> events;
  // Also receives every line; a test keeps it to read what a recorder heard after its
  // object was destroyed (the recorder itself is freed with the object).
  std::shared_ptr<std::vector<std::string>> alsoTo;
  const Collision* lastCollision() const {
    return collisions.empty() ? nullptr : &collisions.back();
  }
  std::vector<Collision> collisions;

  void onTriggerEnter(Collider& o) override { add("trigger enter", o.gameObject()); }
  void onTriggerStay(Collider& o) override { add("trigger stay", o.gameObject()); }
  void onTriggerExit(Collider& o) override { add("trigger exit", o.gameObject()); }
  void onCollisionEnter(const Collision& c) override {
    add("collision enter", c.collider->gameObject());
    collisions.push_back(c);
  }
  void onCollisionExit(const Collision& c) override {
    add("collision exit", c.collider->gameObject());
  }

  int count(const std::string& line) const {
    return static_cast<int>(std::count(events.begin(), events.end(), line));
  }
  // Events of one kind, whatever the other side.
  int countKind(const std::string& prefix) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const std::string& e) {
      return e.rfind(prefix, 0) == 0;
    }));
  }

 private:
  void add(const char* what, GameObject& other) {
    events.push_back(std::string(what) + " " + other.name());
    if (alsoTo) alsoTo->push_back(events.back());
  }
};

enum class Kind { Static, Dynamic, Kinematic };

class PhysicsTest : public testsupport::WorldFixture {
 protected:
  PhysicsTest() {
    system = install(engine);
    engine.newEmptyScene();
  }

  GameObject* box(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}, Kind kind = Kind::Static,
                  bool trigger = false) {
    GameObject* o = engine.createObject(name);
    o->transform().setPosition(at);
    auto* c = o->addComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    if (kind != Kind::Static) {
      auto* rb = o->addComponent<Rigidbody>();
      rb->isKinematic = kind == Kind::Kinematic;
    }
    return o;
  }

  // A dynamic body without gravity: it stays where it is put unless pushed.
  GameObject* floating(const std::string& name, Vec3 at, bool trigger = false) {
    GameObject* o = box(name, at, {1, 1, 1}, Kind::Dynamic, trigger);
    o->getComponent<Rigidbody>()->useGravity = false;
    return o;
  }

  static Recorder* recorder(GameObject* o) {
    if (auto* r = o->getComponent<Recorder>()) return r;
    return o->addComponent<Recorder>();
  }

  PhysicsSystem* system = nullptr;
};

}  // namespace physics::test
