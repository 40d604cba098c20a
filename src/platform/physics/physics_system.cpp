// The physics system: records for colliders and bodies, joining and leaving the world, and
// (re)building the Bullet objects when colliders or bodies change shape or kind.
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/world.h"

namespace physics {

using namespace detail;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kMinMass = 1e-4f;  // kg; a dynamic body needs some mass

// Each record carries its own index in slot, so removal can go straight to it without a search. R
// is a collider or body record.
template <class R>
void listAdd(std::vector<R*>& list, R& r) {
  r.slot = list.size();
  list.push_back(&r);
}
// Moves the last entry into the gap, so list order is not kept: removing B from A, B, C, D gives
// A, D, C with D's slot now 1. Code that removes while walking a list must walk a copy.
template <class R>
void listRemove(std::vector<R*>& list, R& r) {
  // A removed record keeps its old slot, which may by then belong to another, so the pointer is
  // compared too. A record that is not listed leaves the list unchanged.
  if (r.slot >= list.size() || list[r.slot] != &r) return;
  list[r.slot] = list.back();
  list[r.slot]->slot = r.slot;
  list.pop_back();
}

}  // namespace

namespace detail {
// The body's frame has the object's rotation but its origin at the centre of mass, where Bullet
// expects a body's origin. Unrotated at (5, 0, 0) with scale 2, a centre of mass of (0, 1, 0) puts
// the frame at (5, 2, 0).
btTransform bodyFrame(const BodyRecord& b) {
  const engine::Transform& t = b.rb->transform();
  const Quat rot = t.rotation();
  const Vec3 origin = t.position() + rot * b.rb->centerOfMass.scaled(t.lossyScale());
  return pose(rot, origin);
}

// Reads the centre from r.applied, not from the collider, so the record's applied description must
// be current before this is called. Scale is not part of the frame; it goes into the shape when
// that is built.
btTransform colliderFrame(const ColliderRecord& r) {
  const engine::Transform& t = r.collider->transform();
  return pose(t.rotation(), t.transformPoint(r.applied.center));
}
}  // namespace detail

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<World>()) {}

PhysicsSystem::~PhysicsSystem() {
  // Components may outlive the system (torn down in another order): cut their links.
  for (ColliderRecord* r : ownedColliders_) {
    if (r->object && r->inWorld) world_->world.removeRigidBody(r->object.get());
    r->collider->record_ = nullptr;
  }
  for (BodyRecord* b : ownedBodies_) {
    if (b->inWorld) world_->world.removeRigidBody(b->body.get());
    b->rb->record_ = nullptr;
  }
  // Records are freed once both loops have taken their objects out of the world. The world itself
  // goes later still, with the members.
  for (ColliderRecord* r : ownedColliders_) delete r;
  for (BodyRecord* b : ownedBodies_) delete b;
}

PhysicsSystem* PhysicsSystem::of(engine::Engine& engine) { return engine.system<PhysicsSystem>(); }

// A repeated call returns the system already installed instead of adding a second one.
PhysicsSystem* install(engine::Engine& engine) {
  if (auto* s = PhysicsSystem::of(engine)) return s;
  return engine.addSystem(std::make_unique<PhysicsSystem>());
}

Vec3 PhysicsSystem::gravity() const { return fromBt(world_->world.getGravity()); }

void PhysicsSystem::setGravity(Vec3 g) { world_->world.setGravity(toBt(g)); }

// ---- Records ---------------------------------------------------------------------------

ColliderRecord& PhysicsSystem::recordOf(Collider& c) {
  // The record is made on first use and survives disabling, so enabling again reuses it. It is
  // freed by release() or by the system's destructor.
  if (!c.record_) {
    auto* r = new ColliderRecord;
    r->collider = &c;
    r->system = this;
    r->id = c.id_;
    ownedColliders_.insert(r);
    c.record_ = r;
  }
  return *c.record_;
}

BodyRecord& PhysicsSystem::recordOf(Rigidbody& rb) {
  if (!rb.record_) {
    auto* b = new BodyRecord;
    b->rb = &rb;
    b->system = this;
    // Riders built for this body carry the same number in their user index 2, which ties their
    // separate Bullet objects to it.
    b->ownerId = nextOwnerId_++;
    b->compound = std::make_unique<btCompoundShape>(true, 4);
    b->placeholder = std::make_unique<btSphereShape>(btScalar(0.01));
    // Mass 1 merely gets the body constructed; the fields are applied in buildBody(). There is no
    // motion state, so poses are set on the body directly.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b);
    b->body->setUserIndex(kBodyTag);
    b->body->setUserIndex2(b->ownerId);
    ownedBodies_.insert(b);
    rb.record_ = b;
  }
  return *rb.record_;
}

// ---- Joining and leaving ---------------------------------------------------------------

void PhysicsSystem::enable(Collider& c) {
  // Enabling only queues the work: the Bullet object appears at the next buildPending(). A second
  // enable changes nothing.
  ColliderRecord& r = recordOf(c);
  if (r.registered) return;
  r.registered = true;
  r.dirty = true;
  listAdd(colliders_, r);
  structureDirty_ = true;
}

void PhysicsSystem::disable(Collider& c) {
  if (c.record_ && c.record_->registered) unregister(*c.record_, true, nullptr);
}

void PhysicsSystem::release(Collider& c) {
  ColliderRecord* r = c.record_;
  if (!r) return;
  // Called from the component's destructor: no events any more.
  if (r->registered) unregister(*r, false, nullptr);
  // Must leave the owned set before the delete, or the system's destructor would free the record
  // again.
  ownedColliders_.erase(r);
  c.record_ = nullptr;
  delete r;
}

void PhysicsSystem::unregister(ColliderRecord& r, bool report, const engine::Scene* leaving) {
  r.registered = false;
  listRemove(colliders_, r);
  // Taken before detaching, because an exit names the bodies the pair had and detachFromBody()
  // clears r.body.
  const std::vector<Exit> gone = takePairsOf(r);
  detachFromBody(r);
  removeCollider(r);
  r.dirty = true;
  structureDirty_ = true;
  // Last, once the world is consistent again: handlers may change it further.
  if (report) deliverExits(gone, leaving);
}

void PhysicsSystem::enable(Rigidbody& rb) {
  BodyRecord& b = recordOf(rb);
  if (b.registered) return;
  b.registered = true;
  b.dirty = true;
  // Take in the velocity the fields hold now.
  b.velocity = Vec3{1e30f, 0, 0};
  b.angularVelocity = Vec3{1e30f, 0, 0};
  listAdd(bodies_, b);
  structureDirty_ = true;
  // Colliders below may stand as static ones or belong to a body further up; rebuilding lets
  // resolveBody() find this one.
  markCollidersBelow(rb.gameObject());
}

void PhysicsSystem::disable(Rigidbody& rb) {
  if (rb.record_ && rb.record_->registered) unregister(*rb.record_);
}

void PhysicsSystem::release(Rigidbody& rb) {
  BodyRecord* b = rb.record_;
  if (!b) return;
  if (b->registered) unregister(*b);
  ownedBodies_.erase(b);
  rb.record_ = nullptr;
  delete b;
}

void PhysicsSystem::unregister(BodyRecord& b) {
  // Cleared first, so that resolveBody() passes over this body when its colliders are rebuilt.
  b.registered = false;
  listRemove(bodies_, b);
  removeBody(b);
  // Its colliders find their new place (static, or a body further up) at the next build.
  auto loose = b.children;
  // The lists are copied because detachFromBody() erases from the originals during the loop.
  // Afterwards none of these colliders points at the body, which release() depends on when it
  // deletes the record.
  loose.insert(loose.end(), b.riders.begin(), b.riders.end());
  for (ColliderRecord* r : loose) {
    detachFromBody(*r);
    removeCollider(*r);
    r->dirty = true;
  }
  structureDirty_ = true;
}

void PhysicsSystem::markCollidersBelow(GameObject& object) {
  for (Collider* c : object.getComponentsInChildren<Collider>(true))
    if (c->record_ && c->record_->registered) {
      c->record_->dirty = true;
      structureDirty_ = true;
    }
}

void PhysicsSystem::sceneUnloading(engine::Engine&, engine::Scene& scene) {
  // The scene's objects leave the world without events of their own; survivors that
  // touched them hear the exits.
  std::vector<ColliderRecord*> leaving;
  // Collected first, since unregister() reorders colliders_ while it removes.
  for (ColliderRecord* r : colliders_)
    if (r->collider->gameObject().scene() == &scene) leaving.push_back(r);
  // Colliders go before bodies: removing a body detaches its colliders, and their exits could then
  // no longer name it.
  for (ColliderRecord* r : leaving) unregister(*r, true, &scene);
  std::vector<BodyRecord*> bodies;
  for (BodyRecord* b : bodies_)
    if (b->rb->gameObject().scene() == &scene) bodies.push_back(b);
  for (BodyRecord* b : bodies) unregister(*b);
}

// ---- Building --------------------------------------------------------------------------

BodyRecord* PhysicsSystem::resolveBody(Collider& c) const {
  // The search starts at the collider's own object and goes up, so the nearest enabled body wins.
  // A disabled body is passed over, and its colliders go to an enabled one above it or become
  // static.
  for (GameObject* o = &c.gameObject(); o; o = o->parent())
    for (const auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get());
          rb && rb->record_ && rb->record_->registered)
        return rb->record_;
  return nullptr;
}

// A childIndex of 0 or more marks a collider that is part of the body's shape; a negative one
// marks a rider with its own Bullet object. Later children keep outdated indices until buildBody()
// renumbers them, so only the sign counts here.
void PhysicsSystem::detachFromBody(ColliderRecord& r) {
  BodyRecord* b = r.body;
  if (!b) return;
  if (r.childIndex >= 0) {
    std::erase(b->children, &r);
    if (b->direct) {
      // The body wears this collider's own shape: out of the world until it is rebuilt.
      removeBody(*b);
      b->body->setCollisionShape(b->compound.get());
      b->direct = false;
    } else if (r.built.shape) {
      // Found by pointer, so this has to happen while r.built still holds the shape;
      // buildCollider() replaces it soon after detaching.
      b->compound->removeChildShape(r.built.shape.get());
    }
    b->dirty = true;
    structureDirty_ = true;
  } else {
    // A rider adds nothing to the body's shape or mass, so the body needs no rebuild.
    std::erase(b->riders, &r);
  }
  r.body = nullptr;
  r.childIndex = -1;
}

// The ray grids hold raw proxy pointers and leaving the world destroys the proxy, hence both are
// marked for rebuilding. A collider that is part of a body has no object of its own and needs
// nothing more here.
void PhysicsSystem::removeCollider(ColliderRecord& r) {
  world_->still.stale = world_->moving.stale = true;  // the broadphase changes
  if (r.object && r.inWorld) {
    // Neighbours are woken before the removal, as wakeAround() needs the proxy's bounds and the
    // object has no proxy afterwards.
    wakeAround(*r.object);
    world_->world.removeRigidBody(r.object.get());
  }
  r.inWorld = false;
}

void PhysicsSystem::removeBody(BodyRecord& b) {
  world_->still.stale = world_->moving.stale = true;  // the broadphase changes
  if (b.inWorld) {
    wakeAround(*b.body);
    world_->world.removeRigidBody(b.body.get());
  }
  b.inWorld = false;
}

void PhysicsSystem::wakeAround(const btCollisionObject& object) {
  // Sleeping bodies are not tested against anything; one whose support or trigger comes,
  // goes or moves must look again.
  struct Waker : btBroadphaseAabbCallback {
    const btCollisionObject* self;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (o != self && !o->isStaticOrKinematicObject() && !o->isActive()) o->activate(true);
      return true;
    }
  } waker;
  waker.self = &object;
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  // An object outside the world has no proxy and so no bounds to search.
  if (!proxy) return;
  world_->world.getBroadphase()->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, waker);
}

void PhysicsSystem::buildPending() {
  // A build can dirty more (a collider joining a body dirties the body): repeat until calm.
  while (structureDirty_) {
    // Cleared before the loops so that work queued during them starts another pass. A new collider
    // under a body dirties that body, which is built in the same pass; the second pass then finds
    // nothing dirty and the loop ends.
    structureDirty_ = false;
    // Colliders come before bodies because buildBody() puts their finished shapes into the
    // compound.
    for (std::size_t i = 0; i < colliders_.size(); ++i)
      if (colliders_[i]->dirty) buildCollider(*colliders_[i]);
    for (std::size_t i = 0; i < bodies_.size(); ++i)
      if (bodies_[i]->dirty) buildBody(*bodies_[i]);
  }
}

void PhysicsSystem::buildCollider(ColliderRecord& r) {
  world_->still.stale = world_->moving.stale = true;  // the broadphase changes
  Collider& c = *r.collider;
  const engine::Transform& t = c.transform();
  // The body and the world must let go of the old shape and object before they are replaced below.
  detachFromBody(r);
  removeCollider(r);
  r.object.reset();

  BodyRecord* body = resolveBody(c);
  const ShapeDesc d = c.shape();
  // Stored before any call to colliderFrame(), which takes the centre from here.
  r.applied = d;
  r.appliedScale = t.lossyScale();
  r.appliedLocalPos = t.localPosition();
  r.appliedLocalRot = t.localRotation();
  r.appliedLocalScale = t.localScale();
  r.appliedParent = c.gameObject().parent();
  r.built = buildShape(d, r.appliedScale, dynamic_cast<const MeshCollider*>(&c));
  r.dirty = false;

  const bool mesh = d.kind == ShapeDesc::Kind::Mesh;
  // A solid, non-mesh collider becomes part of the body's shape and gets no Bullet object. Its
  // index is provisional, and its place in the body is worked out by buildBody().
  if (body && !d.isTrigger && !mesh) {
    r.body = body;
    r.childIndex = static_cast<int>(body->children.size());
    body->children.push_back(&r);
    body->dirty = true;
    structureDirty_ = true;
    return;
  }

  // A standalone object: a static collider, or a trigger or mesh riding a body.
  int group = 0;
  if (!body) {
    group = d.isTrigger ? kStaticTrigger : kStatic;
  } else {
    r.body = body;
    body->riders.push_back(&r);
    if (d.isTrigger)
      group = body->rb->isKinematic ? kKinematicTrigger : kDynamicTrigger;
    else
      group = kKinematic;
    if (mesh && !body->rb->isKinematic)
      engine::Log::error("MeshCollider on '" + c.gameObject().name() +
                         "' is on a dynamic rigid body: it moves with the body but does not "
                         "take part in the body's collisions");
  }
  if (mesh && !r.built.mesh) group = 0;  // no triangles: pairs with nothing
  r.group = group;

  // Zero mass makes the object static to Bullet; riders get the kinematic flag on top, below.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, r.built.shape.get());
  r.object = std::make_unique<btRigidBody>(info);
  r.object->setUserPointer(&r);
  r.object->setUserIndex(kColliderTag);
  int flags = r.object->getCollisionFlags();
  // Overlaps are still detected, but the trigger pushes nothing.
  if (d.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (body) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    r.object->setUserIndex2(body->ownerId);
    const btTransform frame = bodyFrame(*body);
    // The place relative to the body, from which the world pose follows as frame * local.
    // Unrotated, a body frame at (5, 2, 0) and a collider at (5, 3, 0) give (0, 1, 0).
    r.local = frame.inverse() * colliderFrame(r);
    r.object->setWorldTransform(frame * r.local);
  } else {
    r.local.setIdentity();
    r.object->setWorldTransform(colliderFrame(r));
  }
  r.object->setCollisionFlags(flags);
  // Otherwise the interpolation pose would stay at the origin, where the object was constructed.
  r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
  // Pose, flags and shape must be set by now: Bullet computes the proxy's bounds and sorts the
  // object by its flags on adding.
  world_->world.addRigidBody(r.object.get(), group, maskFor(group));
  // Done after the add, which puts static objects to sleep and creates the proxy wakeAround()
  // needs. Riders have to stay active to follow their body.
  if (body)
    r.object->forceActivationState(DISABLE_DEACTIVATION);
  else
    wakeAround(*r.object);
  r.inWorld = true;
  r.lastPos = t.position();
  r.lastRot = t.rotation();
}

void PhysicsSystem::buildBody(BodyRecord& b) {
  world_->still.stale = world_->moving.stale = true;  // the broadphase changes
  Rigidbody& rb = *b.rb;
  removeBody(b);
  btCompoundShape& compound = *b.compound;
  // Taken from the end, so no remaining index shifts.
  while (compound.getNumChildShapes() > 0)
    compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

  const btTransform frame = bodyFrame(b);
  const btTransform toBody = frame.inverse();
  for (std::size_t i = 0; i < b.children.size(); ++i) {
    ColliderRecord& r = *b.children[i];
    // Closes gaps left by detached children. Local poses are all recomputed, since a changed
    // centre of mass moves the frame under them.
    r.childIndex = static_cast<int>(i);
    r.local = toBody * colliderFrame(r);
    compound.addChildShape(r.local, r.built.shape.get());
  }
  const bool empty = b.children.empty();
  // Gives a body without colliders a shape with some extent; group 0 below keeps the small sphere
  // from touching anything.
  if (empty) compound.addChildShape(btTransform::getIdentity(), b.placeholder.get());

  btRigidBody& body = *b.body;
  // One collider at the centre of mass: the body takes its shape as it is, which spares
  // Bullet the compound's extra pass in every contact.
  b.direct = false;
  if (b.children.size() == 1) {
    const btTransform& local = b.children[0]->local;
    // The squared length limit of 1e-10 allows an offset of 1e-5 m, and the limit on w a turn of
    // about 0.16 degrees. The absolute value is used because q and -q are the same rotation.
    b.direct = local.getOrigin().length2() < btScalar(1e-10) &&
               std::fabs(local.getRotation().w()) > btScalar(1 - 1e-6);
  }
  body.setCollisionShape(b.direct ? b.children[0]->built.shape.get()
                                  : static_cast<btCollisionShape*>(&compound));
  b.kinematic = rb.isKinematic;
  // The kinematic flag is cleared first so that a body switched to dynamic loses it.
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  // Every field is applied again, mass with the new shape.
  b.mass = b.drag = -1;
  // The inverse differs from the field whichever way it stands, so it counts as changed.
  b.useGravity = !rb.useGravity;
  b.freeze = ~0u;
  body.setWorldTransform(frame);
  body.setInterpolationWorldTransform(frame);
  applyFields(b);

  const int group = empty ? 0 : (b.kinematic ? kKinematic : kDynamic);
  world_->world.addRigidBody(&body, group, maskFor(group));
  // Kinematic bodies never sleep; a dynamic one may, unless its owner (a vehicle) said no.
  const bool keptAwake = body.getActivationState() == DISABLE_DEACTIVATION && !b.awakeForKinematic;
  // Remembers that the no-sleep state came from being kinematic. When such a body turns dynamic,
  // keptAwake is false and it may sleep again; a dynamic body whose owner set the state keeps it.
  b.awakeForKinematic = b.kinematic;
  if (b.kinematic || keptAwake)
    body.forceActivationState(DISABLE_DEACTIVATION);
  else
    body.forceActivationState(ACTIVE_TAG);
  body.setDeactivationTime(0);
  b.inWorld = true;
  b.dirty = false;
  b.lastPos = rb.transform().position();
  b.lastRot = rb.transform().rotation();
  b.centerOfMass = rb.centerOfMass;

  // Riders keep their place relative to the (possibly moved) body frame.
  for (ColliderRecord* r : b.riders) {
    r->local = toBody * colliderFrame(*r);
    const int group =
        r->applied.isTrigger ? (b.kinematic ? kKinematicTrigger : kDynamicTrigger) : kKinematic;
    // Bullet fixes the filter group on adding, so a new group means removing and adding again. A
    // trigger changes group when its body turns from kinematic to dynamic, while a mesh stays
    // kKinematic. Group 0, a mesh without triangles, is left as it is.
    if (r->inWorld && group != r->group && r->group != 0) {
      world_->world.removeRigidBody(r->object.get());
      r->group = group;
      world_->world.addRigidBody(r->object.get(), group, maskFor(group));
      r->object->forceActivationState(DISABLE_DEACTIVATION);
    }
  }
}

}  // namespace physics
