// Physics cost of one city frame: a player tanker truck, 40 moving bodies, 300 static
// colliders and 60 triggers. Our layer's step and the same world on Bullet's own API side
// by side, so the layer's overhead shows as their ratio; then 100 ray casts on each.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/car-controller/truck_builder.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace {

using engine::Vec3;

constexpr int kStatics = 300;  // the ground and 299 buildings
constexpr int kTriggers = 60;
constexpr int kMovers = 40;
constexpr int kRays = 100;
// Seconds per step, 50 steps to the second. Both worlds step by it and the cars' turning is
// computed from it, so changing it changes the load on both sides alike.
constexpr float kDt = 0.02f;
constexpr float kBlock = 24;  // m between building centres
constexpr int kColumns = 20;

struct Rng {
  std::uint32_t s = 12345;
  float next() {  // 0..1
    s = s * 1664525u + 1013904223u;
    // The top 24 bits over 2^24 fit a float exactly, so the result stays below 1. That is why
    // floor(next() * kColumns) in road() gives 0 to 19 and not 20.
    return float(s >> 8) / float(1 << 24);
  }
};

struct BoxDef {
  Vec3 at, size;
};

// The same city for both worlds.
struct City {
  std::vector<BoxDef> statics, triggers, movers;
  Vec3 truckAt;
  struct Ray {
    Vec3 from, dir;
    float reach;
  };
  std::vector<Ray> rays;

  City() {
    // All draws come from this one fixed-seed sequence: building heights, then triggers, cars and
    // rays. Adding or removing a draw shifts everything after it, and results from before and
    // after are then for different cities.
    Rng r;
    // Integer division rounded up: (299 + 19) / 20 = 15 rows, the last one building short.
    const float rows = float((kStatics - 1 + kColumns - 1) / kColumns);
    const Vec3 extent{kColumns * kBlock, 0, rows * kBlock};
    // The slab is 1 m thick and centred at -0.5, so its top lies at y = 0, the level the other
    // heights count from.
    statics.push_back({{extent.x / 2, -0.5f, extent.z / 2}, {extent.x + 40, 1, extent.z + 40}});
    for (int i = 0; i < kStatics - 1; ++i) {
      const float h = 4 + 12 * r.next();
      statics.push_back({{(i % kColumns) * kBlock, h / 2, (i / kColumns) * kBlock}, {10, h, 10}});
    }
    // Roads run between the blocks, half a block off the building rows.
    auto road = [&] {
      // Braces evaluate left to right, so x is drawn before z on every compiler. Column 0 gives x
      // = 12, between the buildings at 0 and 24. Nothing stops two calls from returning the same
      // crossing.
      return Vec3{(std::floor(r.next() * kColumns) + 0.5f) * kBlock, 0,
                  (std::floor(r.next() * rows) + 0.5f) * kBlock};
    };
    for (int i = 0; i < kTriggers; ++i) triggers.push_back({road() + Vec3{0, 2, 0}, {6, 4, 6}});
    for (int i = 0; i < kMovers; ++i)
      movers.push_back({road() + Vec3{0, 0.8f, 0}, {1.8f, 1.5f, 4}});
    truckAt = {2.5f * kBlock, 0, 2.5f * kBlock};
    for (int i = 0; i < kRays; ++i) {
      const Vec3 p = road();
      if (i % 2 == 0) {
        // From 20 m up, reaching 40 m down, the ray crosses the ground at y = 0 halfway along.
        rays.push_back({p + Vec3{0, 20, 0}, {0, -1, 0}, 40});  // ground probes
      } else {
        const float a = r.next() * 6.2832f;
        rays.push_back({p + Vec3{0, 1, 0}, {std::cos(a), 0, std::sin(a)}, 30});  // sight lines
      }
    }
  }

  // Traffic drives in circles; both worlds get the same velocities.
  static Vec3 moverVelocity(int i, int stepIndex) {
    // The angle grows 0.01 rad per step, or 0.5 rad/s; at 8 m/s that is a circle of 16 m radius.
    // Adding i gives each car its own heading. The y part is 0, so callers must put the body's own
    // vertical speed back.
    const float a = 0.5f * kDt * float(stepIndex) + float(i);
    return {8 * std::cos(a), 0, 8 * std::sin(a)};
  }
};

// Built on the first call and then shared read-only, so both worlds and the ray loops work from
// the same boxes and rays.
const City& city() {
  static const City c;
  return c;
}

// A trigger handler with some work in it, as a checkpoint would have.
struct Counter : engine::Component {
  int enters = 0, stays = 0, exits = 0;
  void onTriggerEnter(physics::Collider&) override { ++enters; }
  void onTriggerStay(physics::Collider&) override { ++stays; }
  void onTriggerExit(physics::Collider&) override { ++exits; }
};

// ---- Our layer -------------------------------------------------------------------------

struct OurWorld {
  engine::Engine engine;
  physics::PhysicsSystem* system;
  std::vector<physics::Rigidbody*> movers;
  int stepIndex = 0;

  OurWorld() {
    engine::Log::setEcho(false);
    system = physics::install(engine);
    engine::Scene& scene = engine.newEmptyScene("Bench");
    const City& c = city();
    auto addBox = [&](const BoxDef& d, const char* name) {
      engine::GameObject* o = scene.createObject(name);
      o->transform().setPosition(d.at);
      o->addComponent<physics::BoxCollider>()->size = d.size;
      return o;
    };
    for (const BoxDef& d : c.statics) addBox(d, "Building");
    for (const BoxDef& d : c.triggers) {
      engine::GameObject* o = addBox(d, "Checkpoint");
      o->getComponent<physics::BoxCollider>()->isTrigger = true;
      o->addComponent<Counter>();
    }
    for (const BoxDef& d : c.movers) {
      engine::GameObject* o = addBox(d, "Car");
      auto* rb = o->addComponent<physics::Rigidbody>();
      rb->mass = 1200;
      movers.push_back(rb);
    }
    carcontroller::TruckDef def;
    def.position = c.truckAt;
    carcontroller::buildTruck(scene, def);
    for (int i = 0; i < 10; ++i) engine.step(kDt);  // the truck makes its vehicle and settles
  }

  void step() {
    // Only the horizontal velocity is replaced. Writing y = 0 as well would cancel the fall that
    // gravity builds up from step to step.
    for (std::size_t i = 0; i < movers.size(); ++i)
      movers[i]->velocity =
          City::moverVelocity(int(i), stepIndex) + Vec3{0, movers[i]->velocity.y, 0};
    ++stepIndex;
    // Calls the physics system directly instead of engine.step(), so the timing covers the physics
    // step and not the rest of an engine frame.
    system->fixedStep(engine, kDt);
  }
};

// ---- The same world on Bullet alone ----------------------------------------------------

struct RawWorld {
  // Members are constructed in the order declared. The dispatcher reads config in its constructor
  // and the world is handed all four objects above it, so keep these ahead of world.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bullet keeps plain pointers to shapes and bodies and does not own them. Holding each through a
  // unique_ptr keeps its address fixed while the vectors grow.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> movers;
  btRigidBody* truck = nullptr;
  btRigidBody* truckTrigger = nullptr;
  btTransform triggerLocal;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  int stepIndex = 0;

  static btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }

  // Bullet files static and kinematic objects in its static group, which never meets
  // another static object; a trigger riding the truck must meet everything, as ours does.
  btRigidBody* add(btCollisionShape* shape, const btTransform& at, float mass, int flags = 0,
                   bool meetsAll = false) {
    btVector3 inertia(0, 0, 0);
    // Mass 0 makes a body static in Bullet, and its inertia stays zero.
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = at;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* b = bodies.back().get();
    // Added to the existing flags, because the constructor has already marked a massless body as
    // static.
    b->setCollisionFlags(b->getCollisionFlags() | flags);
    if (meetsAll)
      world.addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    else
      world.addRigidBody(b);
    return b;
  }
  btBoxShape* box(Vec3 size) {
    // Bullet takes half extents where BoxDef holds full sizes: 2.5 m wide becomes 1.25.
    shapes.push_back(std::make_unique<btBoxShape>(bt(size * 0.5f)));
    return static_cast<btBoxShape*>(shapes.back().get());
  }

  RawWorld() {
    world.setGravity({0, -9.81f, 0});
    // Tuned as our layer tunes its world: resting static bounds are not refreshed each step.
    world.setForceUpdateAllAabbs(false);
    const City& c = city();
    for (const BoxDef& d : c.statics)
      add(box(d.size), btTransform(btQuaternion::getIdentity(), bt(d.at)), 0);
    for (const BoxDef& d : c.triggers)
      add(box(d.size), btTransform(btQuaternion::getIdentity(), bt(d.at)), 0,
          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    for (const BoxDef& d : c.movers)
      movers.push_back(add(box(d.size), btTransform(btQuaternion::getIdentity(), bt(d.at)), 1200));

    // The truck as the car controller builds it: one box in a compound about the centre
    // of mass, a trigger volume riding along, six wheels on a raycast vehicle.
    const Vec3 com{0, 0.95f, 0.4f};
    auto* compound = new btCompoundShape();
    shapes.emplace_back(compound);
    // A Bullet body's origin is its centre of mass, so parts are placed relative to com. The box
    // centre at height 1.95 becomes (0, 1, -0.4), and the body itself goes to truckAt + com.
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), bt(Vec3{0, 1.95f, 0} - com)),
                            box({2.5f, 2.7f, 9.4f}));
    truck = add(compound, btTransform(btQuaternion::getIdentity(), bt(c.truckAt + com)), 9000);
    truck->setDamping(0.02f, 0.33f);
    truck->setActivationState(DISABLE_DEACTIVATION);
    triggerLocal = btTransform(btQuaternion::getIdentity(), bt(Vec3{0, 1.95f, 0.3f} - com));
    truckTrigger = add(
        box({2.9f, 2.6f, 10.4f}), truck->getWorldTransform() * triggerLocal, 0,
        btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT, true);
    // With the refresh of all bounds turned off, Bullet updates only active objects. A sleeping
    // trigger would leave its bounds behind as the truck moves. This must follow add(), which puts
    // a static body to sleep.
    truckTrigger->setActivationState(DISABLE_DEACTIVATION);
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    btRaycastVehicle::btVehicleTuning tuning;
    // addWheel copies these values into each wheel, so they must be set before the loop below.
    tuning.m_suspensionStiffness = 24;
    tuning.m_suspensionCompression = 2.6f;
    tuning.m_suspensionDamping = 3.2f;
    tuning.m_maxSuspensionTravelCm = 30;
    tuning.m_maxSuspensionForce = 9000 * 9.81f * 4;
    vehicle = std::make_unique<btRaycastVehicle>(tuning, truck, raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    // Mounts sit 0.9 m up. With a rest length of 0.45 and a radius of 0.52 the tyre would reach
    // 0.07 m below ground, so the springs start compressed by that much. Six of them at stiffness
    // 24 give 6 * 24 * 0.07 = 10.1 m/s², close to gravity, so the truck starts near its resting
    // height. Only the pair at z = 3.3 counts as front.
    for (float z : {3.3f, -2.0f, -3.3f})
      for (float x : {-1.05f, 1.05f})
        vehicle->addWheel(bt(Vec3{x, 0.45f + 0.45f, z} - com), {0, -1, 0}, {-1, 0, 0}, 0.45f, 0.52f,
                          tuning, z > 0);
    // As an action the vehicle is updated inside stepSimulation; without it no suspension would
    // hold the truck up.
    world.addAction(vehicle.get());
    for (int i = 0; i < 10; ++i) step();
  }

  void step() {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      const Vec3 v = City::moverVelocity(int(i), stepIndex);
      movers[i]->setLinearVelocity({v.x, movers[i]->getLinearVelocity().y(), v.z});
      // Setting a velocity does not wake a sleeping Bullet body.
      movers[i]->activate(true);
    }
    ++stepIndex;
    // The simulation does not move this body, so it is carried to the truck's pose before each
    // step.
    truckTrigger->setWorldTransform(truck->getWorldTransform() * triggerLocal);
    // Zero substeps makes Bullet advance exactly once by kDt, with no time carried over between
    // calls.
    world.stepSimulation(kDt, 0, kDt);
  }
};

void BM_OurStep(benchmark::State& state) {
  OurWorld w;
  for (auto _ : state) w.step();
}
BENCHMARK(BM_OurStep)->Unit(benchmark::kMicrosecond);

void BM_RawBulletStep(benchmark::State& state) {
  RawWorld w;
  for (auto _ : state) w.step();
}
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond);

void BM_OurRays(benchmark::State& state) {
  OurWorld w;
  int hits = 0;
  for (auto _ : state) {
    for (const City::Ray& r : city().rays) {
      physics::RaycastHit hit;
      hits += physics::Physics::raycast(w.engine, r.from, r.dir, hit, r.reach) ? 1 : 0;
    }
  }
  // The world is not stepped between passes, so this is the number of the 100 rays that hit in one
  // pass.
  state.counters["hits_per_100"] = benchmark::Counter(double(hits) / double(state.iterations()));
}
BENCHMARK(BM_OurRays)->Unit(benchmark::kMicrosecond);

void BM_RawBulletRays(benchmark::State& state) {
  RawWorld w;
  int hits = 0;
  for (auto _ : state) {
    for (const City::Ray& r : city().rays) {
      // Bullet wants two end points. The directions have unit length, so reach is in metres.
      const btVector3 from = RawWorld::bt(r.from), to = RawWorld::bt(r.from + r.dir * r.reach);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      // The default filter also accepts triggers: having no contact response does not hide a body
      // from rays.
      w.world.rayTest(from, to, cb);
      hits += cb.hasHit() ? 1 : 0;
    }
  }
  state.counters["hits_per_100"] = benchmark::Counter(double(hits) / double(state.iterations()));
}
BENCHMARK(BM_RawBulletRays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
