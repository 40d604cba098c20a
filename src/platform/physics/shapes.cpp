// Bullet shapes from collider fields, and the small geometric tests the queries need.
#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/world.h"

namespace physics::detail {

namespace {
constexpr btScalar kMinExtent = 0.001f;  // m; a flattened shape still needs some thickness
constexpr btScalar kMeshMargin = 0.01f;  // m
float absMax(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

BuiltShape buildShape(const ShapeDesc& d, engine::Vec3 scale, const MeshCollider* mesh) {
  BuiltShape out;
  out.kind = d.kind;
  // A mirrored object has negative scale, which would give negative sizes; the solid shapes look
  // the same mirrored. Meshes use the signed scale instead.
  const engine::Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  switch (d.kind) {
    case ShapeDesc::Kind::Box: {
      // Bullet takes half extents: size 2 at scale 3 gives 3.
      btVector3 half(std::max(kMinExtent, std::fabs(d.size.x) * s.x * 0.5f),
                     std::max(kMinExtent, std::fabs(d.size.y) * s.y * 0.5f),
                     std::max(kMinExtent, std::fabs(d.size.z) * s.z * 0.5f));
      // The margin is a fifth of the thinnest half extent, up to 0.04: a half extent of 0.05 gets
      // 0.01, one of 1 gets 0.04.
      auto box = std::make_unique<btBoxShape>(half);
      // The margin sits inside a box's extents; keep it small on thin boxes.
      box->setMargin(std::min(btScalar(0.04), half.minAxis() * btScalar(0.2)));
      out.halfExtents = half;
      out.shape = std::move(box);
      break;
    }
    case ShapeDesc::Kind::Sphere: {
      // A sphere cannot stretch, so uneven scale uses the largest axis: radius 0.5 at scale
      // (1,2,1) becomes 1.
      out.radius = std::max(kMinExtent, std::fabs(d.radius) * std::max({s.x, s.y, s.z}));
      out.shape = std::make_unique<btSphereShape>(out.radius);
      break;
    }
    case ShapeDesc::Kind::Capsule: {
      const int axis = std::clamp(d.direction, 0, 2);
      const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
      const float across = axis == 0   ? absMax(s.y, s.z)
                           : axis == 1 ? absMax(s.x, s.z)
                                       : absMax(s.x, s.y);
      out.axis = axis;
      out.radius = std::max(kMinExtent, std::fabs(d.radius) * across);
      // The height includes both round ends, while Bullet wants only the straight part: height 2
      // with radius 0.5 leaves 1. A height below twice the radius leaves 0, a plain sphere.
      const btScalar length = std::max(btScalar(0), std::fabs(d.height) * along - 2 * out.radius);
      out.halfSegment = length / 2;
      if (axis == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(out.radius, length);
      else if (axis == 2)
        out.shape = std::make_unique<btCapsuleShapeZ>(out.radius, length);
      else
        out.shape = std::make_unique<btCapsuleShape>(out.radius, length);
      break;
    }
    case ShapeDesc::Kind::Mesh: {
      out.mesh = std::make_unique<btTriangleMesh>();
      if (mesh) {
        const auto& v = mesh->vertices();
        const auto& idx = mesh->indices();
        // One or two leftover indices at the end make no triangle and are ignored.
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
          auto at = [&](int k) {
            const engine::Vec3 p = v[static_cast<std::size_t>(k)];
            return btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z);
          };
          out.mesh->addTriangle(at(idx[i]), at(idx[i + 1]), at(idx[i + 2]));
        }
      }
      if (out.mesh->getNumTriangles() == 0) {
        // An empty mesh still needs a valid shape; a point-sized sphere that pairs with
        // nothing stands in (the system gives it no broadphase mask).
        out.mesh.reset();
        out.shape = std::make_unique<btSphereShape>(kMinExtent);
        break;
      }
      // Bullet's shape refers to the triangle mesh without owning it, so both are kept in the same
      // BuiltShape. Moving that struct leaves the mesh at its heap address.
      auto tri = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
      tri->setMargin(kMeshMargin);
      out.shape = std::move(tri);
      break;
    }
  }
  return out;
}

// The comparisons are strict: a point exactly on the surface is outside, so a ray starting there
// can still hit the shape.
bool contains(const BuiltShape& s, const btTransform& where, const btVector3& point) {
  const btVector3 p = where.invXform(point);
  switch (s.kind) {
    case ShapeDesc::Kind::Box:
      return std::fabs(p.x()) < s.halfExtents.x() && std::fabs(p.y()) < s.halfExtents.y() &&
             std::fabs(p.z()) < s.halfExtents.z();
    case ShapeDesc::Kind::Sphere:
      return p.length2() < s.radius * s.radius;
    case ShapeDesc::Kind::Capsule: {
      btScalar along = p[s.axis];
      // Finds the nearest point of the middle segment: with halfSegment 0.5, a point 2 along the
      // axis is measured from 0.5.
      along = std::clamp(along, -s.halfSegment, s.halfSegment);
      btVector3 onAxis(0, 0, 0);
      onAxis[s.axis] = along;
      return (p - onAxis).length2() < s.radius * s.radius;
    }
    case ShapeDesc::Kind::Mesh:
      return false;  // a triangle mesh is a surface: nothing starts inside it
  }
  return false;
}

// The table must stay symmetric, because the filter asks both sides. Static and kinematic solids
// do not pair among themselves, and static triggers ignore static objects and each other. Every
// known group accepts kDynamic, which the ray filter relies on.
int maskFor(int group) {
  switch (group) {
    case kDynamic:
    case kDynamicTrigger:
    case kKinematicTrigger:
      return kAllGroups;
    case kKinematic:
      return kDynamic | kStaticTrigger | kDynamicTrigger | kKinematicTrigger;
    case kStatic:
      return kDynamic | kDynamicTrigger | kKinematicTrigger;
    case kStaticTrigger:
      return kDynamic | kKinematic | kDynamicTrigger | kKinematicTrigger;
    default:
      return 0;
  }
}

bool World::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  // A custom filter replaces Bullet's own group and mask test, so that test has to be made here.
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  // A body never pairs with its own riders.
  const int oa = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex2();
  const int ob = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex2();
  // Zero or less means no owner, and such objects pair freely; two objects that both carry 3
  // belong together and do not.
  return oa <= 0 || oa != ob;
}

World::World() {
  // Bullet keeps only the pointer, so the filter has to live as long as the world.
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(btVector3(0, btScalar(-9.81), 0));
  // Static objects' bounds are updated when they move, not every step.
  world.setForceUpdateAllAabbs(false);
}

World::~World() = default;

ColliderRecord* colliderRecordOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderTag)
    return static_cast<ColliderRecord*>(object->getUserPointer());
  if (object->getUserIndex() == kBodyTag) {
    auto* b = static_cast<BodyRecord*>(object->getUserPointer());
    if (b->children.empty()) return nullptr;
    // An index that names no child, such as the -1 Bullet passes for a shape that is not a
    // compound, falls back to the first collider.
    if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) childIndex = 0;
    return b->children[static_cast<std::size_t>(childIndex)];
  }
  // An object carrying neither tag was not made by this layer and has no record.
  return nullptr;
}

}  // namespace physics::detail
