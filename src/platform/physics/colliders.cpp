// The collider components: their describe tables, their shapes, and how they join and leave
// the physics world.
#include <atomic>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/world.h"

namespace physics {

namespace {
// Atomic, so colliders constructed on different threads still get distinct ids.
std::atomic<std::uint64_t> nextColliderId{1};
}

HW_REGISTER_WITH_BASE(Collider, engine::Component)

void Collider::describe(engine::Describer<Collider>& d) {
  d.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

Collider::Collider() : id_(nextColliderId++) {}

Collider::~Collider() {
  // The system is reached through the record, so no engine lookup is needed during destruction. A
  // collider that never got a record has nothing to release.
  if (record_) record_->system->release(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at the collider's own object. A disabled Rigidbody does not end it: the walk
  // goes on to the parent, so the collider can belong to a body higher up.
  for (engine::GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::onEnable() {
  // Without a physics system the collider is left alone.
  if (auto* s = PhysicsSystem::of(engine())) s->enable(*this);
}

void Collider::onDisable() {
  if (record_) record_->system->disable(*this);
}

// Fields that a shape kind does not use keep their defaults. ShapeDesc compares all its fields, so
// two descriptions of one kind differ only through values that kind fills in.
ShapeDesc Collider::baseShape(ShapeDesc::Kind kind) const {
  ShapeDesc s;
  s.kind = kind;
  s.isTrigger = isTrigger;
  s.center = center;
  return s;
}

}  // namespace physics

namespace physics {

using engine::Describer;
using engine::Vec3;

HW_REGISTER_WITH_BASE(BoxCollider, Collider)

void BoxCollider::describe(Describer<BoxCollider>& d) { d.field("size", &BoxCollider::size); }

ShapeDesc BoxCollider::shape() const {
  ShapeDesc s = baseShape(ShapeDesc::Kind::Box);
  s.size = size;
  return s;
}

HW_REGISTER_WITH_BASE(SphereCollider, Collider)

void SphereCollider::describe(Describer<SphereCollider>& d) {
  d.field("radius", &SphereCollider::radius);
}

ShapeDesc SphereCollider::shape() const {
  ShapeDesc s = baseShape(ShapeDesc::Kind::Sphere);
  s.radius = radius;
  return s;
}

HW_REGISTER_WITH_BASE(CapsuleCollider, Collider)

void CapsuleCollider::describe(Describer<CapsuleCollider>& d) {
  d.field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc s = baseShape(ShapeDesc::Kind::Capsule);
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

HW_REGISTER_WITH_BASE(MeshCollider, Collider)

void MeshCollider::describe(Describer<MeshCollider>& d) {
  d.field("vertices", &MeshCollider::vertices_).field("indices", &MeshCollider::indices_);
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  const std::string where = "MeshCollider on '" + gameObject().name() + "': ";
  if (indices.size() % 3 != 0) {
    engine::Log::error(where + std::to_string(indices.size()) +
                       " indices is not a whole number of triangles; the last " +
                       std::to_string(indices.size() % 3) + " are left out");
    // Eight indices, for example, are cut to six, so the loop below can read three at a time
    // without running past the end.
    indices.resize(indices.size() - indices.size() % 3);
  }
  std::vector<int> kept;
  kept.reserve(indices.size());
  const int n = static_cast<int>(vertices.size());
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // With four vertices the valid indices are 0 to 3, so a triangle 0, 2, 4 is dropped whole. An
    // empty vertex list makes n zero and rejects every triangle.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      engine::Log::error(where + "triangle " + std::to_string(i / 3) +
                         " uses a vertex index outside 0.." + std::to_string(n - 1) + "; left out");
      continue;
    }
    kept.insert(kept.end(), {a, b, c});
  }
  // All vertices are kept, even those no remaining triangle uses; removing some would shift the
  // positions that the kept indices refer to.
  vertices_ = std::move(vertices);
  indices_ = std::move(kept);
  // Counts every call, even one that passes the same mesh again.
  ++revision_;
}

ShapeDesc MeshCollider::shape() const {
  ShapeDesc s = baseShape(ShapeDesc::Kind::Mesh);
  // The revision stands in for the geometry: after setMesh the description compares unequal to an
  // earlier one, without comparing vertices or indices.
  s.meshRevision = revision_;
  return s;
}

}  // namespace physics
