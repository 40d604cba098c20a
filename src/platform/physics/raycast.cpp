// Ray casts: the nearest hit along a ray, skipping colliders the ray starts inside; and the
// raycaster the vehicle package drives its wheels with.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/bullet_access.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/world.h"

namespace physics {

using namespace detail;
using engine::Vec3;

namespace {

constexpr float kFarthest = 1e6f;  // m; an endless ray stops here

// The nearest hit so far along a ray from `from` to `to` (fraction 0..1 of the way).
struct RayHit {
  // Doubles as the far limit: tests accept only t below this, so a hit exactly at the end of the
  // ray does not count.
  btScalar fraction = 1;
  btVector3 normal{0, 0, 0};  // world space
  // Stays null after a hit on an object that has no collider record; `object` is then the only
  // sign that something was hit.
  ColliderRecord* record = nullptr;
  const btCollisionObject* object = nullptr;
};

// First entry of the segment p + t·d (t in 0..best) into a shape centred at the origin of
// its own frame; the ray is known to start outside. Returns t, or a value past best.
btScalar rayBox(const btVector3& p, const btVector3& d, const btVector3& h, btScalar best,
                btVector3& n) {
  // Slab test: each axis gives an interval of t between its two faces, and the box is hit where
  // all three overlap. With h = 1 on each axis, p = (-3,0,0) and d = (10,0,0), x gives 0.2 to 0.4,
  // so the result is 0.2 with normal (-1,0,0).
  btScalar tmin = 0, tmax = best;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces would divide by about zero. It either stays between
    // them all the way, which sets no limit, or misses the box altogether.
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (std::fabs(p[i]) > h[i]) return best + 1;
      continue;
    }
    const btScalar inv = 1 / d[i];
    btScalar t1 = (-h[i] - p[i]) * inv, t2 = (h[i] - p[i]) * inv;
    btScalar s = -1;  // entering through the face on the negative side
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    // The latest entry decides which face was hit. An entry at t = 0 still counts, so a ray
    // starting on a face and heading inwards hits it.
    if (t1 >= tmin) {
      tmin = t1;
      axis = i;
      side = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return best + 1;
  }
  // No face was entered at t >= 0, so there is no normal to give and the box counts as missed.
  if (axis < 0) return best + 1;
  n.setZero();
  n[axis] = side;
  return tmin;
}

// Solves a·t² + 2b·t + k = 0 and takes the smaller root, the entry. For p = (-3,0,0), d =
// (10,0,0), c at the origin and r = 1: a = 100, b = -30, k = 8, disc = 100, so t = (30 - 10) / 100
// = 0.2.
btScalar raySphere(const btVector3& p, const btVector3& d, const btVector3& c, btScalar r,
                   btScalar best, btVector3& n) {
  const btVector3 o = p - c;
  const btScalar a = d.length2(), b = o.dot(d), k = o.length2() - r * r;
  const btScalar disc = b * b - a * k;
  // Rejecting a zero-length d here also keeps the division by a below valid.
  if (a <= 0 || disc < 0) return best + 1;
  const btScalar t = (-b - std::sqrt(disc)) / a;
  if (t < 0 || t > best) return best + 1;
  n = (o + d * t) / r;
  return t;
}

// Treats the capsule as a cylinder side plus a full sphere at each end and keeps the nearest
// entry. The sphere halves buried in the cylinder do no harm: from outside, the ray meets the side
// before it reaches them.
btScalar rayCapsule(const btVector3& p, const btVector3& d, int axis, btScalar half, btScalar r,
                    btScalar best, btVector3& n) {
  btScalar found = best + 1;
  // The side: an infinite cylinder, cut to the segment.
  btVector3 pp = p, dd = d;
  // Dropping the component along the axis turns the cylinder into a circle in a plane, solved with
  // the same quadratic as the sphere.
  pp[axis] = 0;
  dd[axis] = 0;
  const btScalar a = dd.length2();
  // A ray running along the axis can enter only through an end, so the side is skipped, and with
  // it a division by zero.
  if (a > btScalar(1e-12)) {
    const btScalar b = pp.dot(dd), k = pp.length2() - r * r;
    const btScalar disc = b * b - a * k;
    if (disc >= 0) {
      const btScalar t = (-b - std::sqrt(disc)) / a;
      const btScalar along = p[axis] + d[axis] * t;
      // Side hits beyond the straight part belong to the infinite cylinder only; the end spheres
      // decide there.
      if (t >= 0 && t <= best && std::fabs(along) <= half) {
        found = t;
        n = (pp + dd * t) / r;
      }
    }
  }
  // The two ends.
  for (btScalar end : {-half, half}) {
    btVector3 c(0, 0, 0);
    c[axis] = end;
    btVector3 en;
    // `found` starts at best + 1, so the limit needs the min; after a side hit, an end must be
    // nearer than that to replace it.
    const btScalar t = raySphere(p, d, c, r, std::min(found, best), en);
    if (t < found && t <= best) {
      found = t;
      n = en;
    }
  }
  return found;
}

// Starting m_hitFraction at the best fraction so far makes Bullet report only nearer triangles,
// and each report lowers it further. The last normal stored is therefore the nearest one.
struct MeshRay : btTriangleRaycastCallback {
  btVector3 normal{0, 0, 0};
  MeshRay(const btVector3& f, const btVector3& t, btScalar best) : btTriangleRaycastCallback(f, t) {
    m_hitFraction = best;
  }
  btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
    normal = n;
    m_hitFraction = fraction;
    return fraction;
  }
};

// One of our shapes placed at `where`: updates `hit` when the ray enters it nearer.
void testShape(const ColliderRecord& r, const btTransform& where, const btVector3& from,
               const btVector3& to, RayHit& hit) {
  const BuiltShape& s = r.built;
  if (contains(s, where, from)) return;  // a ray never hits what it starts inside
  const btVector3 p = where.invXform(from);
  // Only the rotation is undone, since a direction has no position. d keeps the full length of the
  // ray, so t is the same fraction of the way in every shape's frame and can be compared with
  // hit.fraction directly.
  const btVector3 d = where.getBasis().transpose() * (to - from);
  btVector3 n(0, 0, 0);
  // Starts as a miss; a case that finds nothing leaves t past the current best.
  btScalar t = hit.fraction + 1;
  switch (s.kind) {
    case ShapeDesc::Kind::Box:
      t = rayBox(p, d, s.halfExtents, hit.fraction, n);
      break;
    case ShapeDesc::Kind::Sphere:
      t = raySphere(p, d, btVector3(0, 0, 0), s.radius, hit.fraction, n);
      break;
    case ShapeDesc::Kind::Capsule:
      t = rayCapsule(p, d, s.axis, s.halfSegment, s.radius, hit.fraction, n);
      break;
    case ShapeDesc::Kind::Mesh: {
      if (!s.mesh) return;
      MeshRay ray(p, p + d, hit.fraction);
      static_cast<btBvhTriangleMeshShape*>(s.shape.get())->performRaycast(&ray, p, p + d);
      if (ray.m_hitFraction < hit.fraction) {
        t = ray.m_hitFraction;
        n = ray.normal;
      }
      break;
    }
  }
  // Only a strictly nearer hit replaces the old one, so of two equal hits the first tested stays.
  if (t >= hit.fraction) return;
  hit.fraction = t;
  hit.normal = where.getBasis() * n;
}

// Walks the broadphase along the ray and tests each candidate's shapes itself: boxes,
// spheres and capsules exactly and cheaply, meshes through their own tree.
struct RayWalk : btBroadphaseRayCallback {
  btVector3 from, to;
  int mask;
  const btCollisionObject* self = nullptr;
  bool foreign = false;  // objects this layer did not make count too
  RayHit hit;

  // Fills in the base class fields that Bullet's tree walk uses to test bounds. The direction is
  // unit length, so m_lambda_max is the ray's length in metres. `from` and `to` must differ, or
  // the direction cannot be normalized.
  RayWalk(const btVector3& f, const btVector3& t, int m) : from(f), to(t), mask(m) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than the very start of the ray, so the remaining candidates need no
    // test.
    if (hit.fraction <= 0) return false;
    // The ray is filtered both ways as if it were a dynamic object: its mask must accept the
    // object's group, and the object's mask must accept kDynamic. An object with an empty mask is
    // never hit.
    if (!(proxy->m_collisionFilterGroup & mask) || !(kDynamic & proxy->m_collisionFilterMask))
      return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == self) return true;
    const btScalar before = hit.fraction;
    if (object->getUserIndex() == kColliderTag) {
      auto* r = static_cast<ColliderRecord*>(object->getUserPointer());
      testShape(*r, object->getWorldTransform(), from, to, hit);
      if (hit.fraction < before) hit.record = r;
    } else if (object->getUserIndex() == kBodyTag) {
      const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
      // The body carries its single collider's shape without a compound, so the body's own
      // transform places the shape.
      if (b->direct) {
        testShape(*b->children[0], object->getWorldTransform(), from, to, hit);
        if (hit.fraction < before) hit.record = b->children[0];
        if (hit.fraction < before) hit.object = object;
        return true;
      }
      const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
      for (ColliderRecord* r : b->children) {
        // A collider without a valid slot in the compound has no child transform to read, so it is
        // passed over.
        if (r->childIndex < 0 || r->childIndex >= compound->getNumChildShapes()) continue;
        // Taken afresh for each child, so the record follows the last child that really shortened
        // the ray.
        const btScalar was = hit.fraction;
        testShape(*r, object->getWorldTransform() * compound->getChildTransform(r->childIndex),
                  from, to, hit);
        if (hit.fraction < was) hit.record = r;
      }
    } else if (foreign) {
      // Objects without our tags have no BuiltShape, so Bullet's own test handles them, limited to
      // hits nearer than the current best. The record is then cleared so that it cannot name a
      // collider hit earlier.
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      cb.m_closestHitFraction = hit.fraction;
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to),
                                      const_cast<btCollisionObject*>(object),
                                      object->getCollisionShape(), object->getWorldTransform(), cb);
      if (cb.hasHit() && cb.m_closestHitFraction < hit.fraction) {
        hit.fraction = cb.m_closestHitFraction;
        hit.normal = cb.m_hitNormalWorld;
        hit.record = nullptr;
      }
    }
    if (hit.fraction < before) hit.object = object;
    return true;
  }
};

// The broadphase's two trees walked as Bullet's own ray test walks them, but on a stack kept
// from ray to ray: the library's test makes and frees one for every ray.
struct RayLeaves : btDbvt::ICollide {
  RayWalk& walk;
  explicit RayLeaves(RayWalk& w) : walk(w) {}
  void Process(const btDbvtNode* leaf) override {
    walk.process(static_cast<const btDbvtProxy*>(leaf->data));
  }
};

// Inside a step (the vehicle's wheels) the grid may lag behind the bounds Bullet has just
// updated, so those rays walk the trees; game code's rays use the grid where it serves.
RayHit castNearest(World& world, const btVector3& from, const btVector3& to, int mask,
                   const btCollisionObject* self, bool foreign, bool inStep) {
  RayWalk walk(from, to, mask);
  walk.self = self;
  walk.foreign = foreign;
  if (!inStep) {
    if (world.still.stale) world.still.build(world.world, true);
    if (world.moving.stale) world.moving.build(world.world, false);
    // Both or neither: a proxy is in one grid only, so none is handed over twice.
    if (world.still.fits(from, to) && world.moving.fits(from, to)) {
      world.still.cast(from, walk);
      world.moving.cast(from, walk);
      return walk.hit;
    }
  }
  RayLeaves leaves(walk);
  const btVector3 none(0, 0, 0);
  for (const btDbvt& tree : world.broadphase.m_sets)
    tree.rayTestInternal(tree.m_root, from, to, walk.m_rayDirectionInverse, walk.m_signs,
                         walk.m_lambda_max, none, none, world.rayStack, leaves);
  return walk.hit;
}

class SolidRaycaster : public btVehicleRaycaster {
 public:
  SolidRaycaster(World& world, const btCollisionObject* self) : world_(world), self_(self) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    const RayHit hit = castNearest(world_, from, to, kSolidGroups, self_, true, true);
    if (!hit.object) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, hit.fraction);
    result.m_hitNormalInWorld = hit.normal.normalized();
    result.m_distFraction = hit.fraction;
    return const_cast<btCollisionObject*>(hit.object);
  }

 private:
  World& world_;
  const btCollisionObject* self_;
};

}  // namespace

bool PhysicsSystem::raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance,
                            QueryTriggers triggers) {
  buildPending();
  const float length = direction.length();
  if (!(length > 1e-6f) || !(maxDistance > 0)) return false;
  const float reach = std::min(maxDistance, kFarthest);
  const Vec3 dir = direction / length;
  const btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
  const RayHit ray =
      castNearest(*world_, from, to, triggers == QueryTriggers::Hit ? kAllGroups : kSolidGroups,
                  nullptr, false, false);
  if (!ray.record) return false;
  if (hit) {
    hit->collider = ray.record->collider;
    hit->rigidbody = ray.record->body ? ray.record->body->rb : nullptr;
    hit->distance = float(ray.fraction) * reach;
    hit->point = origin + dir * hit->distance;
    Vec3 n = fromBt(ray.normal).normalized();
    if (engine::dot(n, dir) > 0) n = -n;  // a back face: report the side the ray came from
    hit->normal = n;
  }
  return true;
}

namespace bullet {

btDiscreteDynamicsWorld* world(engine::Engine& engine) {
  auto* s = PhysicsSystem::of(engine);
  return s ? &s->world().world : nullptr;
}

// Null without a system, and also while the body has not been built. The record keeps ownership.
btRigidBody* body(Rigidbody& rigidbody) {
  auto* s = PhysicsSystem::of(rigidbody.engine());
  if (!s) return nullptr;
  return s->bodyRecord(rigidbody).body.get();
}

std::unique_ptr<btVehicleRaycaster> makeVehicleRaycaster(engine::Engine& engine,
                                                         const btCollisionObject* self) {
  auto* s = PhysicsSystem::of(engine);
  if (!s) return nullptr;
  return std::make_unique<SolidRaycaster>(s->world(), self);
}

Collider* colliderOf(const btCollisionObject* object, int childIndex) {
  ColliderRecord* r = colliderRecordOf(object, childIndex);
  return r ? r->collider : nullptr;
}

}  // namespace bullet

}  // namespace physics
