// Ray casts: the nearest hit along a ray, skipping colliders the ray starts inside.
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

// Where a collider's shape is now, from the Bullet object it is part of.
btTransform placement(const btCollisionObject& object, const ColliderRecord& r) {
  if (r.childIndex >= 0 && object.getUserIndex() == kBodyTag) {
    const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
    if (r.childIndex < compound->getNumChildShapes())
      return object.getWorldTransform() * compound->getChildTransform(r.childIndex);
  }
  return object.getWorldTransform();
}

struct NearestRay : btCollisionWorld::RayResultCallback {
  btVector3 from, to;
  const btCollisionObject* self = nullptr;  // never hit
  bool foreignHits = false;                 // objects this layer did not make count too
  ColliderRecord* record = nullptr;
  btVector3 normal{0, 0, 0};

  NearestRay(const btVector3& f, const btVector3& t, int mask) : from(f), to(t) {
    m_collisionFilterGroup = kDynamic;
    m_collisionFilterMask = mask;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (proxy->m_clientObject == self) return false;
    return RayResultCallback::needsCollision(proxy);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override {
    const btCollisionObject* object = hit.m_collisionObject;
    const int child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : 0;
    ColliderRecord* r = colliderRecordOf(object, child);
    if (!r && !foreignHits) return m_closestHitFraction;
    if (r && contains(r->built, placement(*object, *r), from)) return m_closestHitFraction;
    m_closestHitFraction = hit.m_hitFraction;
    m_collisionObject = object;
    record = r;
    normal = normalInWorldSpace ? hit.m_hitNormalLocal
                                : object->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
    return hit.m_hitFraction;
  }
};

class SolidRaycaster : public btVehicleRaycaster {
 public:
  SolidRaycaster(btCollisionWorld& world, const btCollisionObject* self) : world_(world), self_(self) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    NearestRay ray(from, to, kSolidGroups);
    ray.self = self_;
    ray.foreignHits = true;
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, ray.m_closestHitFraction);
    result.m_hitNormalInWorld = ray.normal.safeNormalize();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }

 private:
  btCollisionWorld& world_;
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
  NearestRay ray(from, to, triggers == QueryTriggers::Hit ? kAllGroups : kSolidGroups);
  world_->world.rayTest(from, to, ray);
  if (!ray.hasHit() || !ray.record) return false;
  if (hit) {
    hit->collider = ray.record->collider;
    hit->rigidbody = ray.record->body ? ray.record->body->rb : nullptr;
    hit->distance = float(ray.m_closestHitFraction) * reach;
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

btRigidBody* body(Rigidbody& rigidbody) {
  auto* s = PhysicsSystem::of(rigidbody.engine());
  if (!s) return nullptr;
  return s->bodyRecord(rigidbody).body.get();
}

std::unique_ptr<btVehicleRaycaster> makeVehicleRaycaster(engine::Engine& engine,
                                                         const btCollisionObject* self) {
  auto* s = PhysicsSystem::of(engine);
  if (!s) return nullptr;
  return std::make_unique<SolidRaycaster>(s->world().world, self);
}

Collider* colliderOf(const btCollisionObject* object, int childIndex) {
  ColliderRecord* r = colliderRecordOf(object, childIndex);
  return r ? r->collider : nullptr;
}

}  // namespace bullet

}  // namespace physics
