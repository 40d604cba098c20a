// Trigger and collision events: after each step the dispatcher's manifolds say which
// collider pairs touch; the difference from the step before gives enter, stay and exit.
// Events go to the collider's object and to its rigid body's object, to every component
// there (disabled ones too, so a handler can enable a behaviour), while the object is active.
#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/world.h"

namespace physics {

using namespace detail;
using engine::Component;
using engine::GameObject;

namespace {

constexpr btScalar kContactOffset = 0.01f;  // m; solids this close count as touching

template <class Fn>
void deliverTo(GameObject& o, Fn& fn) {
  if (!o.activeInHierarchy() || o.destroyed()) return;
  // By index: a handler may add components (they hear the event too); removal waits for
  // the end of the frame.
  const auto& comps = o.components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->destroyed()) fn(*c);
  }
}

Rigidbody* rigidbodyOf(const ColliderRecord& r) { return r.body ? r.body->rb : nullptr; }

// One side of a pair: the collider and the rigid body it belonged to when the pair formed
// or ended (a collider leaving the world is detached from its body first).
struct Side {
  ColliderRecord* rec;
  Rigidbody* rb;
};
Side sideOf(ColliderRecord* r) { return {r, rigidbodyOf(*r)}; }

// The objects that hear about `self`'s contacts: its own and its rigid body's.
template <class Fn>
void deliver(const Side& self, Fn fn) {
  GameObject& own = self.rec->collider->gameObject();
  GameObject* bodyObject = self.rb ? &self.rb->gameObject() : nullptr;
  deliverTo(own, fn);
  if (bodyObject && bodyObject != &own) deliverTo(*bodyObject, fn);
}

// What `self` learns about `other`. A contact that begins reports the speeds the two
// came together at (before the step resolved it); one that ends, the speeds now.
Collision describe(const Side& self, const Side& other, bool atImpact = false) {
  Collision c;
  c.collider = other.rec->collider;
  c.rigidbody = other.rb;
  c.gameObject = other.rb ? &other.rb->gameObject() : &other.rec->collider->gameObject();
  auto velocity = [atImpact](const Side& s) {
    if (!s.rb) return engine::Vec3{};
    if (atImpact && s.rec->body) return s.rec->body->stepVelocity;
    return s.rb->velocity;
  };
  c.relativeVelocity = velocity(other) - velocity(self);
  return c;
}

void addContacts(Collision& c, const btPersistentManifold& m, bool selfIsBody0) {
  for (int i = 0; i < m.getNumContacts(); ++i) {
    const btManifoldPoint& p = m.getContactPoint(i);
    ContactPoint cp;
    cp.point = fromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
    // Bullet's normal points from the second object towards the first.
    cp.normal = fromBt(selfIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB);
    cp.separation = float(p.getDistance());
    c.contacts.push_back(cp);
  }
}

enum class Phase { Enter, Stay, Exit };

void triggerEvent(Phase phase, const Side& self, const Side& other) {
  Collider& o = *other.rec->collider;
  deliver(self, [&](Component& c) {
    if (phase == Phase::Enter)
      c.onTriggerEnter(o);
    else if (phase == Phase::Stay)
      c.onTriggerStay(o);
    else
      c.onTriggerExit(o);
  });
}

void collisionEvent(Phase phase, const Side& self, const Collision& info) {
  deliver(self, [&](Component& c) {
    if (phase == Phase::Enter)
      c.onCollisionEnter(info);
    else
      c.onCollisionExit(info);
  });
}

void exitEvents(const Side& a, const Side& b, bool trigger, const engine::Scene* leaving) {
  for (int side = 0; side < 2; ++side) {
    const Side& self = side == 0 ? a : b;
    const Side& other = side == 0 ? b : a;
    if (leaving && self.rec->collider->gameObject().scene() == leaving) continue;
    if (trigger)
      triggerEvent(Phase::Exit, self, other);
    else
      collisionEvent(Phase::Exit, self, describe(self, other));
  }
}

}  // namespace

template <class Fn>
void PhysicsSystem::guarded(Fn fn) {
  ++delivering_;
  fn();
  --delivering_;
  if (delivering_ > 0) return;
  while (!deferredExits_.empty()) {
    std::vector<Exit> now;
    now.swap(deferredExits_);
    ++delivering_;
    for (const Exit& e : now) exitEvents({e.a, e.rbA}, {e.b, e.rbB}, e.trigger, nullptr);
    --delivering_;
  }
}

void PhysicsSystem::dispatchContacts() {
  btCollisionDispatcher& dispatcher = world_->dispatcher;
  scratch_.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btManifoldPoint& first = m->getContactPoint(0);
    ColliderRecord* a = colliderRecordOf(m->getBody0(), first.m_index0);
    ColliderRecord* b = colliderRecordOf(m->getBody1(), first.m_index1);
    if (!a || !b || a == b) continue;
    const bool trigger = a->applied.isTrigger || b->applied.isTrigger;
    // Triggers report real overlap; solids count as touching within the contact offset.
    const btScalar limit = trigger ? 0 : kContactOffset;
    bool touching = false;
    for (int k = 0; k < points && !touching; ++k)
      touching = m->getContactPoint(k).getDistance() < limit;
    if (!touching) continue;
    Pair p;
    p.trigger = trigger;
    p.manifold = m;
    p.aIsBody0 = a->id < b->id;
    if (!p.aIsBody0) std::swap(a, b);
    p.a = a;
    p.b = b;
    p.idA = a->id;
    p.idB = b->id;
    scratch_.push_back(p);
  }
  std::sort(scratch_.begin(), scratch_.end());
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end(),
                             [](const Pair& x, const Pair& y) { return x.sameAs(y); }),
                 scratch_.end());

  // Compare with the pairs of the step before.
  struct Entered {
    Pair pair;
    Collision forA, forB;
  };
  std::vector<Pair> exited, stayed;
  std::vector<Entered> entered;
  std::size_t i = 0, j = 0;
  while (i < pairs_.size() || j < scratch_.size()) {
    if (j == scratch_.size() || (i < pairs_.size() && pairs_[i] < scratch_[j])) {
      exited.push_back(pairs_[i++]);
    } else if (i == pairs_.size() || scratch_[j] < pairs_[i]) {
      Entered e{scratch_[j++], {}, {}};
      if (!e.pair.trigger) {
        // Contacts now: a handler may change the world before the next one reads them.
        e.forA = describe(sideOf(e.pair.a), sideOf(e.pair.b), true);
        e.forB = describe(sideOf(e.pair.b), sideOf(e.pair.a), true);
        addContacts(e.forA, *e.pair.manifold, e.pair.aIsBody0);
        addContacts(e.forB, *e.pair.manifold, !e.pair.aIsBody0);
      }
      entered.push_back(std::move(e));
    } else {
      if (scratch_[j].trigger) stayed.push_back(scratch_[j]);
      ++i;
      ++j;
    }
  }
  pairs_.swap(scratch_);
  for (Pair& p : pairs_) p.manifold = nullptr;

  // Handlers may disable colliders, which drops their pairs (and reports those exits at
  // once); a pair no longer present hears nothing more.
  auto present = [this](const Pair& p) {
    return std::binary_search(pairs_.begin(), pairs_.end(), p);
  };
  for (const Pair& p : exited)
    guarded([&] { exitEvents(sideOf(p.a), sideOf(p.b), p.trigger, nullptr); });
  for (const Entered& e : entered) {
    const Side a = sideOf(e.pair.a), b = sideOf(e.pair.b);
    if (e.pair.trigger) {
      if (present(e.pair)) guarded([&] { triggerEvent(Phase::Enter, a, b); });
      if (present(e.pair)) guarded([&] { triggerEvent(Phase::Enter, b, a); });
    } else {
      if (present(e.pair)) guarded([&] { collisionEvent(Phase::Enter, a, e.forA); });
      if (present(e.pair)) guarded([&] { collisionEvent(Phase::Enter, b, e.forB); });
    }
  }
  for (const Pair& p : stayed) {
    const Side a = sideOf(p.a), b = sideOf(p.b);
    if (present(p)) guarded([&] { triggerEvent(Phase::Stay, a, b); });
    if (present(p)) guarded([&] { triggerEvent(Phase::Stay, b, a); });
  }
}

std::vector<PhysicsSystem::Exit> PhysicsSystem::takePairsOf(ColliderRecord& r) {
  std::vector<Exit> gone;
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.a != &r && p.b != &r) return false;
    gone.push_back({p.a, rigidbodyOf(*p.a), p.b, rigidbodyOf(*p.b), p.trigger});
    return true;
  });
  return gone;
}

void PhysicsSystem::deliverExits(const std::vector<Exit>& gone, const engine::Scene* leaving) {
  if (delivering_ > 0 && !leaving) {
    deferredExits_.insert(deferredExits_.end(), gone.begin(), gone.end());
    return;
  }
  for (const Exit& e : gone) exitEvents({e.a, e.rbA}, {e.b, e.rbB}, e.trigger, leaving);
}

}  // namespace physics
