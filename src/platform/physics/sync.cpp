// The physics step: fields and transforms into Bullet, one world step, dynamic bodies back
// into their transforms, then the events.
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/world.h"

namespace physics {

using namespace detail;
using engine::Quat;
using engine::Vec3;

namespace {

// Bits 0 to 2 hold the position axes and bits 3 to 5 the rotation axes: freezing position X and
// rotation Y gives 1 + 16 = 17.
unsigned freezeBits(const Rigidbody& rb) {
  return (rb.freezePositionX ? 1u : 0u) | (rb.freezePositionY ? 2u : 0u) |
         (rb.freezePositionZ ? 4u : 0u) | (rb.freezeRotationX ? 8u : 0u) |
         (rb.freezeRotationY ? 16u : 0u) | (rb.freezeRotationZ ? 32u : 0u);
}

// Reads three bits from `shift` up; a set bit gives 0, which cancels motion on that axis. For bits
// 17, shift 0 gives (0, 1, 1) and shift 3 gives (1, 0, 1).
btVector3 factor(unsigned bits, int shift) {
  return btVector3((bits >> shift) & 1u ? 0 : 1, (bits >> (shift + 1)) & 1u ? 0 : 1,
                   (bits >> (shift + 2)) & 1u ? 0 : 1);
}

// Our drag is a rate (1/s, velocity falls as e^(-drag t)); Bullet's damping is the share of
// velocity lost per second.
btScalar damping(float drag) { return drag > 0 ? btScalar(1 - std::exp(-drag)) : 0; }

bool nonZero(Vec3 v) { return v.x != 0 || v.y != 0 || v.z != 0; }

}  // namespace

// Each field is compared with the copy kept in the record from the last time, so unchanged fields
// cost no Bullet call and do not wake the body.
void PhysicsSystem::applyFields(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  if (rb.mass != b.mass) {
    b.mass = rb.mass;
    if (b.kinematic) {
      body.setMassProps(0, btVector3(0, 0, 0));
    } else {
      // Bullet takes a mass of 0 to mean an immovable body, so a dynamic one gets at least this
      // much.
      const btScalar m = std::max(rb.mass, 1e-4f);
      btVector3 inertia(0, 0, 0);
      body.getCollisionShape()->calculateLocalInertia(m, inertia);
      body.setMassProps(m, inertia);
    }
    // setMassProps changes only the local inertia; the world-space tensor has to be worked out
    // again from it.
    body.updateInertiaTensor();
  }
  if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    body.setDamping(damping(rb.drag), damping(rb.angularDrag));
  }
  if (rb.useGravity != b.useGravity || b.mass < 0) {
    b.useGravity = rb.useGravity;
    if (rb.useGravity) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(world_->world.getGravity());
    } else {
      // The flag keeps the world from giving the body its own gravity again when the body is added
      // to it.
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
  }
  const unsigned bits = freezeBits(rb);
  if (bits != b.freeze) {
    b.freeze = bits;
    body.setLinearFactor(factor(bits, 0));
    body.setAngularFactor(factor(bits, 3));
    // A sleeping body is not simulated, so without this a freed axis would have no effect until
    // something else woke it.
    body.activate(true);
  }
}

void PhysicsSystem::fixedStep(engine::Engine&, float dt) {
  syncFromScene(dt, true);
  // With 0 substeps Bullet advances once by exactly dt, keeping no remainder and interpolating
  // nothing.
  world_->world.stepSimulation(dt, 0, dt);
  world_->moving.stale = true;
  writeBack();
  ++steps_;
  dispatchContacts();
}

// Brings Bullet up to the transforms without advancing time. Forces asked for so far stay in their
// sums for the next fixedStep.
void PhysicsSystem::syncTransforms() {
  syncFromScene(0, false);
  world_->world.updateAabbs();
  world_->moving.stale = true;
}

// The first build gives new components their records before the polls; the second rebuilds what
// the polls marked dirty, so applyBodies works on current bodies.
void PhysicsSystem::syncFromScene(float dt, bool applyForces) {
  buildPending();
  pollColliders();
  pollBodies();
  buildPending();
  applyBodies(dt, applyForces);
}

void PhysicsSystem::pollColliders() {
  for (ColliderRecord* r : colliders_) {
    Collider& c = *r->collider;
    const engine::GameObject& o = c.gameObject();
    const engine::Transform& t = o.transform();
    if (o.parent() != r->appliedParent || !(t.localScale() == r->appliedLocalScale) ||
        !(c.shape() == r->applied)) {
      // A changed parent, scale or shape may need another body or another Bullet shape, so the
      // record is rebuilt and not patched.
      r->dirty = structureDirty_ = true;
      continue;
    }
    if (!r->body) {
      // Static colliders follow their transform (most are roots: their pose is their own).
      const bool root = !o.parent();
      const Vec3 pos = root ? t.localPosition() : t.position();
      const Quat rot = root ? t.localRotation() : t.rotation();
      if (pos == r->lastPos && rot == r->lastRot) continue;
      // The check above sees only the object's own scale; this one catches a rescaled ancestor.
      if (!(t.lossyScale() == r->appliedScale)) {
        r->dirty = structureDirty_ = true;
        continue;
      }
      r->lastPos = pos;
      r->lastRot = rot;
      // Called before the move, while the object still has its old place; the second call below
      // does the same for the new place.
      wakeAround(*r->object);  // what rested on it or in it where it was
      r->object->setWorldTransform(colliderFrame(*r));
      world_->still.stale = true;
      r->object->setInterpolationWorldTransform(r->object->getWorldTransform());
      world_->world.updateSingleAabb(r->object.get());
      wakeAround(*r->object);
    } else if (&c.gameObject() != &r->body->rb->gameObject()) {
      // A collider on a child keeps its place in the body unless the child moves (a gate's
      // arm, a tipper's bed): then only its place changes, the body stays in the world.
      if (t.localPosition() == r->appliedLocalPos && t.localRotation() == r->appliedLocalRot)
        continue;
      BodyRecord& b = *r->body;
      // A direct body uses its one collider's shape without a compound, so there is no child
      // transform to change and it must be rebuilt.
      if (b.direct) {
        r->dirty = structureDirty_ = true;
        continue;
      }
      r->appliedLocalPos = t.localPosition();
      r->appliedLocalRot = t.localRotation();
      // The collider's pose as seen from the body: unrotated, with the body at x = 10 and the
      // collider at x = 12, this gives x = 2.
      r->local = bodyFrame(b).inverse() * colliderFrame(*r);
      // A collider without a slot in the compound needs only the new `local`, from which
      // applyBodies places riders.
      if (r->childIndex >= 0) {
        // `true` makes the compound recompute its local bounds, which the broadphase update on the
        // next line depends on.
        b.compound->updateChildTransform(r->childIndex, r->local, true);
        if (b.inWorld) world_->world.updateSingleAabb(b.body.get());
        b.body->activate(true);
      }
    }
  }
}

// Only marks records; the second buildPending in syncFromScene does the rebuilding.
void PhysicsSystem::pollBodies() {
  for (BodyRecord* b : bodies_) {
    const Rigidbody& rb = *b->rb;
    if (rb.isKinematic != b->kinematic || !(rb.centerOfMass == b->centerOfMass)) {
      b->dirty = structureDirty_ = true;
      // Riders change group with the body's kind.
      for (ColliderRecord* r : b->riders) r->dirty = true;
    }
  }
}

void PhysicsSystem::applyBodies(float dt, bool applyForces) {
  for (BodyRecord* b : bodies_) {
    Rigidbody& rb = *b->rb;
    btRigidBody& body = *b->body;
    applyFields(*b);
    const engine::Transform& t = rb.transform();
    if (b->kinematic) {
      // Bullet derives a kinematic body's velocity from where it was to where it is now.
      body.setWorldTransform(bodyFrame(*b));
    } else {
      const Vec3 pos = t.position();
      const Quat rot = t.rotation();
      // lastPos and lastRot are what writeBack left in the transform, so a difference means
      // something else moved the object, and the body is teleported there.
      if (!(pos == b->lastPos) || !(rot == b->lastRot)) {
        const btTransform frame = bodyFrame(*b);
        body.setWorldTransform(frame);
        body.setInterpolationWorldTransform(frame);
        body.activate(true);
        b->lastPos = pos;
        b->lastRot = rot;
      }
      // Velocities written by game code; frozen axes stay still.
      if (!(rb.velocity == b->velocity)) {
        body.setLinearVelocity(toBt(rb.velocity) * body.getLinearFactor());
        body.activate(true);
        // Keeps the value as asked for, not the masked one, so a velocity along a frozen axis is
        // not applied again on each sync.
        b->velocity = rb.velocity;
      }
      if (!(rb.angularVelocity == b->angularVelocity)) {
        body.setAngularVelocity(toBt(rb.angularVelocity) * body.getAngularFactor());
        body.activate(true);
        b->angularVelocity = rb.angularVelocity;
      }
      if (applyForces) {
        const btScalar m = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
        bool pushed = false;
        if (nonZero(rb.force_) || nonZero(rb.acceleration_)) {
          // Acceleration is turned into force by the mass: 3 m/s² on 2 kg adds 6 N. Velocity
          // changes become impulses the same way below.
          body.applyCentralForce(toBt(rb.force_) + toBt(rb.acceleration_) * m);
          pushed = true;
        }
        if (nonZero(rb.impulse_) || nonZero(rb.velocityChange_)) {
          body.applyCentralImpulse(toBt(rb.impulse_) + toBt(rb.velocityChange_) * m);
          pushed = true;
        }
        if (nonZero(rb.torque_)) {
          body.applyTorque(toBt(rb.torque_));
          pushed = true;
        }
        if (nonZero(rb.angularImpulse_)) {
          body.applyTorqueImpulse(toBt(rb.angularImpulse_));
          pushed = true;
        }
        if (nonZero(rb.angularAcceleration_) || nonZero(rb.angularVelocityChange_)) {
          // Goes straight to angular velocity, so inertia plays no part: 5 rad/s² over a dt of
          // 0.02 s adds 0.1 rad/s. setAngularVelocity does not apply the freeze factors, hence the
          // multiplication here.
          const btVector3 dw =
              (toBt(rb.angularAcceleration_) * dt + toBt(rb.angularVelocityChange_)) *
              body.getAngularFactor();
          body.setAngularVelocity(body.getAngularVelocity() + dw);
          pushed = true;
        }
        if (pushed) body.activate(true);
      }
    }
    // Kinematic bodies are cleared too, or their unused sums would all strike at once when they
    // turn dynamic.
    if (applyForces) {
      rb.force_ = rb.acceleration_ = rb.impulse_ = rb.velocityChange_ = Vec3{};
      rb.torque_ = rb.angularAcceleration_ = rb.angularImpulse_ = rb.angularVelocityChange_ =
          Vec3{};
    }
    // The velocity going into the world step, before contacts change it.
    b->stepVelocity = fromBt(body.getLinearVelocity());
    // Riders go where the body is now.
    if (!b->riders.empty()) {
      const btTransform& frame = body.getWorldTransform();
      for (ColliderRecord* r : b->riders)
        if (r->inWorld) r->object->setWorldTransform(frame * r->local);
    }
  }
}

void PhysicsSystem::writeBack() {
  for (BodyRecord* b : bodies_) {
    if (!b->inWorld) continue;
    Rigidbody& rb = *b->rb;
    const btRigidBody& body = *b->body;
    // A kinematic body follows its transform and a sleeping one has not moved, so neither
    // transform is written.
    if (!b->kinematic && body.isActive()) {
      engine::Transform& t = rb.transform();
      const btTransform& frame = body.getWorldTransform();
      const Quat rot = fromBt(frame.getRotation());
      const Vec3 origin = fromBt(frame.getOrigin());
      // Bullet's origin is the centre of mass, so the rotated, scaled offset is taken off: origin
      // y = 5, centre y = 0.5 and scale 2, unrotated, put the object at y = 4.
      t.setPositionAndRotation(origin - rot * rb.centerOfMass.scaled(t.lossyScale()), rot);
      // Read back from the transform because going through a parent can round the pose;
      // applyBodies compares exactly and would take the difference for a teleport.
      b->lastPos = t.position();
      b->lastRot = t.rotation();
    }
    // Field and copy are set together, so at the next sync they differ only if the field was
    // written in between.
    rb.velocity = b->velocity = fromBt(body.getLinearVelocity());
    rb.angularVelocity = b->angularVelocity = fromBt(body.getAngularVelocity());
  }
}

}  // namespace physics
