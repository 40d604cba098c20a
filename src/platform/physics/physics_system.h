// The physics system: one Bullet world holding the colliders and rigid bodies of the
// loaded scenes. Each fixed step applies changed fields and moved transforms, steps the
// world by 0.02 s of scaled time, writes dynamic bodies back to their transforms, then
// reports trigger and collision events. A scene's objects leave the world when it unloads;
// objects kept across loads keep their bodies.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/engine/system.h"
#include "platform/physics/physics.h"

class btCollisionObject;

namespace physics {

class Rigidbody;
namespace detail {
struct World;
struct ColliderRecord;
struct BodyRecord;
}  // namespace detail

class PhysicsSystem : public engine::System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The system installed in an engine; null when there is none.
  static PhysicsSystem* of(engine::Engine& engine);

  void fixedStep(engine::Engine& engine, float dt) override;
  void sceneUnloading(engine::Engine& engine, engine::Scene& scene) override;

  bool raycast(engine::Vec3 origin, engine::Vec3 direction, RaycastHit* hit, float maxDistance,
               QueryTriggers triggers);
  engine::Vec3 gravity() const;
  void setGravity(engine::Vec3 g);
  // Applies pending changes (new colliders, moved static and kinematic objects) now.
  void syncTransforms();
  std::uint64_t stepCount() const { return steps_; }

  // ---- Used by the components and bullet_access ---------------------------------------
  void enable(Collider& c);
  void disable(Collider& c);
  void release(Collider& c);
  void enable(Rigidbody& rb);
  void disable(Rigidbody& rb);
  void release(Rigidbody& rb);
  detail::World& world() { return *world_; }
  detail::BodyRecord& bodyRecord(Rigidbody& rb) { return recordOf(rb); }
  void buildPending();  // structural changes only

 private:
  struct Pair;
  void syncFromScene(float dt, bool applyForces);
  void pollColliders();
  void pollBodies();
  void applyBodies(float dt, bool applyForces);
  void writeBack();
  void dispatchContacts();
  void removeCollider(detail::ColliderRecord& r);
  void removeBody(detail::BodyRecord& b);
  void wakeAround(const btCollisionObject& object);
  void buildCollider(detail::ColliderRecord& r);
  void buildBody(detail::BodyRecord& b);
  void applyFields(detail::BodyRecord& b);
  void detachFromBody(detail::ColliderRecord& r);
  void markCollidersBelow(engine::GameObject& object);
  // A pair that ended because one side left the world, with the bodies it had then.
  struct Exit {
    detail::ColliderRecord* a;
    Rigidbody* rbA;
    detail::ColliderRecord* b;
    Rigidbody* rbB;
    bool trigger;
  };
  std::vector<Exit> takePairsOf(detail::ColliderRecord& r);
  // Reports the exits to every side that is not in the leaving scene.
  void deliverExits(const std::vector<Exit>& gone, const engine::Scene* leaving);
  // Runs one event delivery; exits caused by its handlers wait until it has finished, so
  // nobody hears a pair end before it heard it begin.
  template <class Fn>
  void guarded(Fn fn);
  void unregister(detail::ColliderRecord& r, bool report, const engine::Scene* leaving);
  void unregister(detail::BodyRecord& b);
  detail::BodyRecord* resolveBody(Collider& c) const;
  detail::ColliderRecord& recordOf(Collider& c);
  detail::BodyRecord& recordOf(Rigidbody& rb);

  std::unique_ptr<detail::World> world_;
  std::vector<detail::ColliderRecord*> colliders_;  // enabled, in the world or about to be
  std::vector<detail::BodyRecord*> bodies_;         // enabled
  std::vector<Pair> pairs_;                         // touching after the last step, sorted
  std::vector<Pair> scratch_;
  std::unordered_set<detail::ColliderRecord*> ownedColliders_;
  std::unordered_set<detail::BodyRecord*> ownedBodies_;
  int delivering_ = 0;
  std::vector<Exit> deferredExits_;
  bool structureDirty_ = false;
  std::uint64_t steps_ = 0;
  int nextOwnerId_ = 1;
};

// Adds the physics system to an engine (once, at start-up) and returns it.
PhysicsSystem* install(engine::Engine& engine);

}  // namespace physics
