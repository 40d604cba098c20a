// Internal to the physics layer: the Bullet world and the records that tie each collider
// and rigid body to its Bullet objects. Nothing outside src/platform/physics includes it.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace physics {
class MeshCollider;
}

namespace physics::detail {

inline btVector3 toBt(engine::Vec3 v) { return {v.x, v.y, v.z}; }
inline engine::Vec3 fromBt(const btVector3& v) {
  return {float(v.x()), float(v.y()), float(v.z())};
}
inline btQuaternion toBt(engine::Quat q) { return {q.x, q.y, q.z, q.w}; }
inline engine::Quat fromBt(const btQuaternion& q) {
  return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}
inline btTransform pose(engine::Quat r, engine::Vec3 p) { return btTransform(toBt(r), toBt(p)); }

// Broadphase groups. The masks let a pair form only when at least one side has a rigid
// body and the pair could report something: no static-static, kinematic-static or
// kinematic-kinematic solid pairs. Dynamic matches Bullet's default group, so rays with
// Bullet's default filter see everything.
enum Group : int {
  kDynamic = 1,
  kStatic = 2,
  kKinematic = 4,
  kStaticTrigger = 64,
  kDynamicTrigger = 128,
  kKinematicTrigger = 256,
};
inline constexpr int kAllGroups =
    kDynamic | kStatic | kKinematic | kStaticTrigger | kDynamicTrigger | kKinematicTrigger;
inline constexpr int kTriggerGroups = kStaticTrigger | kDynamicTrigger | kKinematicTrigger;
inline constexpr int kSolidGroups = kDynamic | kStatic | kKinematic;
int maskFor(int group);

// What a collision object's user pointer is (its user index says which).
enum Tag : int { kBodyTag = 0x6877b0, kColliderTag = 0x6877c0 };

struct BodyRecord;

// A shape built from a collider's fields and its object's scale.
struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;  // triangle data of a mesh shape
  // Scaled dimensions, for the ray's starts-inside test.
  ShapeDesc::Kind kind = ShapeDesc::Kind::Box;
  btVector3 halfExtents{0, 0, 0};
  btScalar radius = 0, halfSegment = 0;
  int axis = 1;
};
BuiltShape buildShape(const ShapeDesc& d, engine::Vec3 scale, const MeshCollider* mesh);
// Whether a world point lies inside the shape placed at `where`.
bool contains(const BuiltShape& s, const btTransform& where, const btVector3& point);

struct ColliderRecord {
  Collider* collider = nullptr;
  PhysicsSystem* system = nullptr;
  std::uint64_t id = 0;     // the collider's creation order
  bool registered = false;  // enabled on an active object
  bool dirty = true;        // to be (re)built before the next step or query
  BodyRecord* body = nullptr;
  int childIndex = -1;  // in body's compound; -1 for a standalone object
  ShapeDesc applied;
  engine::Vec3 appliedScale{1, 1, 1};
  engine::Vec3 appliedLocalPos{};  // the object's local pose the build used (body children)
  engine::Quat appliedLocalRot{};
  engine::Vec3 appliedLocalScale{1, 1, 1};
  const engine::GameObject* appliedParent = nullptr;  // re-parenting may change its body
  BuiltShape built;
  btTransform local = btTransform::getIdentity();  // shape frame in the body's (or object's) frame
  std::unique_ptr<btRigidBody>
      object;  // standalone: static colliders, triggers and meshes on bodies
  int group = 0;
  engine::Vec3 lastPos{};  // static: the object pose it was placed at
  engine::Quat lastRot{};
  bool inWorld = false;
  std::size_t slot = 0;  // index in the system's collider list
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  PhysicsSystem* system = nullptr;
  bool registered = false;
  bool dirty = true;
  bool inWorld = false;
  bool awakeForKinematic = false;
  bool direct = false;  // the body's shape is its one collider's own, not the compound  // we keep
                        // it from sleeping because it is kinematic
  int ownerId = 0;      // user index 2 of the body and its riders: they never pair
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // the shape of a body with no solid collider
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> children;  // compound order
  std::vector<ColliderRecord*> riders;    // standalone colliders that move with the body
  // Field values as last applied to Bullet.
  float mass = -1, drag = -1, angularDrag = -1;
  bool useGravity = true, kinematic = false;
  unsigned freeze = 0;
  engine::Vec3 velocity{}, angularVelocity{}, centerOfMass{};
  engine::Vec3 lastPos{};  // the transform pose last written or read
  engine::Quat lastRot{};
  engine::Vec3 stepVelocity{};  // m/s going into the last step: the speed a contact began at
  std::size_t slot = 0;
};

// Owns the Bullet world and the objects it needs.
// Box pairs with a trigger side get an overlap test instead of contact points
// (trigger_boxes.cpp); the returned function must outlive the dispatcher's use of it.
std::unique_ptr<btCollisionAlgorithmCreateFunc> installTriggerBoxTest(
    btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);

// The broadphase's proxies bucketed by where they lie on the ground, for the short rays game
// code casts by the hundred each frame (cars looking ahead): a ray tests the few proxies in
// the cells its segment spans, and those too wide for cells, instead of walking the
// broadphase's trees, whose nodes the world-sized volumes (ground, river, fall volume)
// widen all the way down. One grid holds the static colliders, built again when one comes,
// goes or moves; one the bodies and what rides on them, built again after every step.
// Each is built from the proxies' bounds when first needed after it went stale.
struct RayGrid {
  bool stale = true;
  btScalar cell = 16;  // m
  btScalar perCell = 1 / cell;
  btScalar minX = 0, minZ = 0;
  int nx = 0, nz = 0;
  std::vector<const btBroadphaseProxy*> proxies;
  std::vector<std::uint32_t> wide;    // indices into proxies
  std::vector<std::uint32_t> starts;  // per cell (row by row along x), into entries
  std::vector<std::uint32_t> entries;
  std::vector<std::uint32_t> fill;  // where each cell's next entry goes, while building
  std::vector<std::uint32_t> seen;  // per proxy: the query that last tested it
  std::uint32_t query = 0;

  // From the proxies of the world's static colliders, or of all the others.
  void build(const btCollisionWorld& world, bool statics);
  // Whether the segment spans few enough cells (when not, the trees serve it better);
  // notes them for cast().
  bool fits(const btVector3& from, const btVector3& to);
  // Hands the ray (from where fits() was last asked) every proxy of this grid whose bounds
  // its segment meets, each once.
  void cast(const btVector3& from, btBroadphaseRayCallback& ray);

 private:
  struct CellRange {
    int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
  };
  bool cells(const btVector3& from, const btVector3& to, CellRange& r) const;
  CellRange range_;
};

struct World {
  World();
  ~World();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  std::unique_ptr<btCollisionAlgorithmCreateFunc> triggerBoxes =
      installTriggerBoxTest(dispatcher, config);
  btDbvtBroadphase broadphase;
  btAlignedObjectArray<const btDbvtNode*> rayStack;  // kept from one ray cast to the next
  RayGrid still;                                     // static colliders
  RayGrid moving;                                    // bodies and their riders
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  } filter;
};

// Where Bullet places a body (its centre of mass) and a collider's shape, from transforms.
btTransform bodyFrame(const BodyRecord& b);
btTransform colliderFrame(const ColliderRecord& r);

// The collider a collision object (and compound child) stands for; null for foreign ones.
ColliderRecord* colliderRecordOf(const btCollisionObject* object, int childIndex);

}  // namespace physics::detail

namespace physics {
// Two colliders touching after a step, the lower creation id first.
struct PhysicsSystem::Pair {
  std::uint64_t idA = 0, idB = 0;
  detail::ColliderRecord* a = nullptr;
  detail::ColliderRecord* b = nullptr;
  bool trigger = false;
  const btPersistentManifold* manifold = nullptr;  // valid only right after the step
  bool aIsBody0 = true;                            // a is the manifold's first object
  bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
  bool sameAs(const Pair& o) const { return idA == o.idA && idB == o.idB; }
};
}  // namespace physics
