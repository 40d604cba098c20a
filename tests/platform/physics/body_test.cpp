// Rigid bodies: gravity, resting, freezes, kinematic bodies, forces and field changes.
#include <cmath>

#include "physics_fixture.h"
#include "support/case_name.h"

namespace physics::test {
namespace {

// The crate starts 4.5 m clear of the ground, whose top is at y = 0. The first 25 frames are pure
// fall, so they can be checked against a formula; the next 150 only have to be long enough for it
// to land and settle.
TEST_F(PhysicsTest, BodyFallsUnderGravityAndRestsOnABox) {
  box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* crate = box("Crate", {0, 5, 0}, {1, 1, 1}, Kind::Dynamic);
  auto* rb = crate->getComponent<Rigidbody>();
  frames(25);
  // Free fall for 0.5 s (Bullet integrates velocity first, so a little further than ½gt²).
  const float dt = 0.02f, g = 9.81f;
  // Each step adds g·dt to the speed and then moves by speed·dt, so the drop is g·dt²·(1+2+…+25) =
  // 9.81 · 0.0004 · 325 = 1.275 m, against 1.226 m from ½gt².
  EXPECT_NEAR(crate->transform().position().y, 5 - g * dt * dt * 25 * 26 / 2, 0.02f);
  EXPECT_NEAR(rb->velocity.y, -g * 0.5f, 0.02f);
  frames(150);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(rb->velocity.length(), 0, 0.05f);
  EXPECT_NEAR(crate->transform().position().x, 0, 1e-3f);
  EXPECT_LT(angleBetween(crate->transform().rotation(), engine::Quat::identity()), 1.0f);
}

// The parts have colliders but no body of their own, so both belong to the truck's Rigidbody and
// move with it as one shape.
TEST_F(PhysicsTest, CompoundBodyOfChildCollidersRestsOnItsLowestPart) {
  box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* truck = engine.createObject("Truck");
  truck->transform().setPosition({0, 3, 0});
  truck->addComponent<Rigidbody>()->mass = 8000;
  for (float z : {-2.0f, 2.0f}) {
    GameObject* part = truck->addChild("Part");
    part->transform().setLocalPosition({0, -1, z});
    part->addComponent<BoxCollider>()->size = {2, 1, 2};
  }
  frames(150);
  // Parts hang 1 m below the root and are 1 m tall: the root rests 1.5 m up.
  EXPECT_NEAR(truck->transform().position().y, 1.5f, 0.03f);
  // Part 0 still at z = -2 shows that the truck has neither slid nor tipped, and that the child
  // kept its place under the root.
  EXPECT_NEAR(truck->child(0)->transform().position().z, -2, 0.01f);
}

TEST_F(PhysicsTest, UseGravityOffFloats) {
  GameObject* o = floating("Balloon", {0, 5, 0});
  frames(20);
  EXPECT_FLOAT_EQ(o->transform().position().y, 5);
}

// One row per freeze flag. The pointer to member lets the same test body set whichever flag the
// row names, and axis picks the one component that is expected to stay put.
struct FreezeCase {
  const char* name;
  bool Rigidbody::*flag;
  int axis;  // 0 x, 1 y, 2 z
  bool rotation;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages;
// without it the struct would be dumped as raw bytes.
void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }

class Freezes : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

// Movement and spin are set going on all three axes, so a flag that freezes too much fails just
// like one that freezes too little. Gravity is on as well, so the positionY row must hold against
// both the starting 2 m/s and the pull. In the other rows y still climbs, 0.4 m less 0.22 m of
// fall over the 0.2 s, which is well over the 0.05 m asked for.
TEST_P(Freezes, FrozenAxisStaysWhileOthersMove) {
  const FreezeCase& c = GetParam();
  GameObject* o = floating("Body", {0, 0, 0});
  auto* rb = o->getComponent<Rigidbody>();
  rb->*c.flag = true;
  rb->useGravity = true;
  rb->velocity = {1, 2, 3};
  rb->angularVelocity = {0.5f, 0.7f, 0.9f};
  frames(10);
  const Vec3 p = o->transform().position();
  const float moved[3] = {p.x, p.y, p.z};
  // Rotation about one axis shows as the other two basis vectors leaving their planes.
  const engine::Quat q = o->transform().rotation();
  // The vector part of a quaternion is the turn axis scaled by the sine of half the angle, so a
  // component near 0 means no net turn about that axis. At 0.5 rad/s for 0.2 s, x comes to about
  // 0.05, clear of the 0.01 limit.
  const float spun[3] = {std::fabs(q.x), std::fabs(q.y), std::fabs(q.z)};
  for (int a = 0; a < 3; ++a) {
    if (!c.rotation && a == c.axis)
      EXPECT_FLOAT_EQ(moved[a], 0) << c.name;
    else
      EXPECT_GT(std::fabs(moved[a]), 0.05f) << c.name << " axis " << a;
    if (c.rotation && a == c.axis)
      EXPECT_NEAR(spun[a], 0, 1e-5f) << c.name;
    else
      EXPECT_GT(spun[a], 0.01f) << c.name << " axis " << a;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Freezes,
    ::testing::Values(FreezeCase{"positionX", &Rigidbody::freezePositionX, 0, false},
                      FreezeCase{"positionY", &Rigidbody::freezePositionY, 1, false},
                      FreezeCase{"positionZ", &Rigidbody::freezePositionZ, 2, false},
                      FreezeCase{"rotationX", &Rigidbody::freezeRotationX, 0, true},
                      FreezeCase{"rotationY", &Rigidbody::freezeRotationY, 1, true},
                      FreezeCase{"rotationZ", &Rigidbody::freezeRotationZ, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The pusher covers 100 · 0.05 = 5 m, from x = -3 to 2, which leaves its front face at 2.5. It
// meets the crate after the first 2 m and has to carry it along from there.
TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* pusher = box("Pusher", {-3, 1, 0}, {1, 2, 4}, Kind::Kinematic);
  GameObject* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, Kind::Dynamic);
  frames(20);
  EXPECT_FLOAT_EQ(pusher->transform().position().y, 1);  // no gravity on a kinematic body
  for (int i = 0; i < 100; ++i) {
    pusher->transform().translate({0.05f, 0, 0}, true);
    frames(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 2, 1e-4f);
  EXPECT_GT(crate->transform().position().x, 2.4f);
  // The test sets no velocity on the pusher: this one is derived from the transform's movement,
  // 0.05 m per 0.02 s step = 2.5 m/s.
  EXPECT_NEAR(pusher->getComponent<Rigidbody>()->velocity.x, 2.5f, 0.01f);
}

// A transform written from outside wins over the simulated pose at the next frame. The looser
// limit on y leaves room for that frame's fall, about 0.02 m even if the speed from the first five
// frames is kept.
TEST_F(PhysicsTest, MovingADynamicBodysTransformTeleportsIt) {
  GameObject* o = box("Crate", {0, 5, 0}, {1, 1, 1}, Kind::Dynamic);
  frames(5);
  o->transform().setPosition({10, 50, 0});
  frames(1);
  EXPECT_NEAR(o->transform().position().x, 10, 1e-4f);
  EXPECT_NEAR(o->transform().position().y, 50, 0.1f);
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedSpeed;  // m/s after one step, body of 2 kg, push of 10 along x
};
void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class Forces : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// addForce queues the push and a single step spends it. The second frame must read the same speed
// again; it would be higher if the push were not cleared after use.
TEST_P(Forces, ApplyAtTheNextStepOnly) {
  const ForceCase& c = GetParam();
  GameObject* o = floating("Body", {0, 0, 0});
  auto* rb = o->getComponent<Rigidbody>();
  rb->mass = 2;
  rb->addForce({10, 0, 0}, c.mode);
  frames(1);
  EXPECT_NEAR(rb->velocity.x, c.expectedSpeed, 1e-4f) << c.name;
  frames(1);
  EXPECT_NEAR(rb->velocity.x, c.expectedSpeed, 1e-4f) << c.name << ": applied again";
}

// Force and Impulse divide by the 2 kg mass, while Force and Acceleration act over the 0.02 s
// step. In table order that gives 0.1, 0.2, 5 and 10 m/s.
INSTANTIATE_TEST_SUITE_P(
    Table, Forces,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 10 / 2.0f * 0.02f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 10 * 0.02f},
                      ForceCase{"Impulse", ForceMode::Impulse, 10 / 2.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Drag is a decay rate per second, so 10 m/s falls to about 3.68. It cannot be handed to Bullet
// unchanged as damping: Bullet scales velocity by (1 - damping)^dt, and a damping of 1 would stop
// the body in the first step.
TEST_F(PhysicsTest, DragSlowsABody) {
  GameObject* o = floating("Body", {0, 0, 0});
  auto* rb = o->getComponent<Rigidbody>();
  rb->drag = 1;
  rb->velocity = {10, 0, 0};
  frames(50);  // one second: e^-1 of the speed is left
  EXPECT_NEAR(rb->velocity.x, 10 * std::exp(-1.0f), 0.05f);
}

// The lookups catch a field that was renamed or not registered. The rest shows that a value
// written through the type info changes how the body moves, just as a direct write to the member
// does.
TEST_F(PhysicsTest, FieldsSetThroughReflectionTakeEffect) {
  GameObject* o = box("Crate", {0, 5, 0}, {1, 1, 1}, Kind::Dynamic);
  auto* rb = o->getComponent<Rigidbody>();
  const engine::TypeInfo* info = engine::TypeRegistry::find("Rigidbody");
  ASSERT_NE(info, nullptr);
  for (const char* f : {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "velocity",
                        "angularVelocity", "freezePositionX", "freezeRotationZ"})
    EXPECT_NE(info->field(f), nullptr) << f;
  for (const char* t : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}) {
    const engine::TypeInfo* c = engine::TypeRegistry::find(t);
    ASSERT_NE(c, nullptr) << t;
    EXPECT_NE(c->field("isTrigger"), nullptr) << t;
    EXPECT_NE(c->field("center"), nullptr) << t;
  }
  frames(5);
  // Made kinematic in mid-fall, the crate must hang where it is, hence the strict comparison after
  // 10 more frames.
  ASSERT_TRUE(info->field("isKinematic")->set(rb, true));
  const float y = o->transform().position().y;
  frames(10);
  EXPECT_FLOAT_EQ(o->transform().position().y, y);
  ASSERT_TRUE(info->field("isKinematic")->set(rb, false));
  // The vector field takes its value as text here. At 10 m/s upwards, one frame lifts the crate by
  // about 0.2 m.
  ASSERT_TRUE(info->field("velocity")->set(rb, std::string("(0, 10, 0)")));
  frames(1);
  EXPECT_GT(o->transform().position().y, y);
}

// The truck outlives the scene change while the ground and the zone go. After 10 frames it has
// dropped only 0.22 m, so it is still inside the zone and clear of the ground when the scene is
// replaced.
TEST_F(PhysicsTest, SceneUnloadClearsTheWorldButSurvivorsKeepTheirBodies) {
  GameObject* ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* zone = box("Zone", {0, 2, 0}, {4, 4, 4}, Kind::Static, true);
  GameObject* truck = box("Truck", {0, 2, 0}, {1, 1, 1}, Kind::Dynamic);
  engine.dontDestroyOnLoad(truck);
  Recorder* onTruck = recorder(truck);
  frames(10);
  ASSERT_EQ(onTruck->count("trigger enter Zone"), 1);
  (void)ground;
  (void)zone;

  // No frame runs between the unload and the next check, so the exit has to be raised during the
  // unload itself.
  engine.newEmptyScene("Next");
  EXPECT_EQ(onTruck->count("trigger exit Zone"), 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(engine, {0, 10, 0}, {0, -1, 0}, hit, 20));
  EXPECT_EQ(hit.gameObject(), truck);
  // Nothing under it any more: it falls.
  const float y = truck->transform().position().y;
  frames(10);
  EXPECT_LT(truck->transform().position().y, y - 0.1f);
  // The top of this box is at y = -20, so the truck comes to rest at -19.5. A fall of some 21 m
  // takes about 2.1 s, and 150 frames give 3 s.
  box("NewGround", {0, -20.5f, 0}, {20, 1, 20});
  frames(150);
  EXPECT_NEAR(truck->transform().position().y, -19.5f, 0.05f);
}

// Without an enabled body the collider stays in the world as a static one: the ray still hits it
// but reports no rigidbody. Enabling the body again takes the collider back, and the fall begins.
TEST_F(PhysicsTest, DisabledRigidBodyLeavesItsCollidersStatic) {
  GameObject* o = box("Crate", {0, 5, 0}, {1, 1, 1}, Kind::Dynamic);
  auto* rb = o->getComponent<Rigidbody>();
  rb->setEnabled(false);
  frames(10);
  EXPECT_FLOAT_EQ(o->transform().position().y, 5);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(engine, {0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  rb->setEnabled(true);
  frames(10);
  EXPECT_LT(o->transform().position().y, 5);
}

// Each run builds its own engine, so no state carries over, and the positions must match exactly,
// not within a tolerance. The crates start 1.1 m apart in height and shifted sideways, so they
// land on one another off centre, which makes the result sensitive to the order in which contacts
// are solved.
TEST_F(PhysicsTest, SameSceneRunTwiceGivesTheSamePoses) {
  auto run = [](std::vector<Vec3>& out) {
    engine::Engine e;
    install(e);
    e.newEmptyScene();
    GameObject* ground = e.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->size = {20, 1, 20};
    std::vector<GameObject*> crates;
    for (int i = 0; i < 5; ++i) {
      GameObject* c = e.createObject("Crate");
      c->transform().setPosition({0.3f * i, 1.0f + 1.1f * i, 0.2f * i});
      c->addComponent<BoxCollider>();
      c->addComponent<Rigidbody>();
      crates.push_back(c);
    }
    for (int i = 0; i < 120; ++i) e.step(0.02f);
    for (GameObject* c : crates) out.push_back(c->transform().position());
  };
  std::vector<Vec3> a, b;
  run(a);
  run(b);
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace physics::test

namespace physics::test {
namespace {

struct WakeCase {
  const char* name;
  void (*change)(GameObject* shelf);
};
void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }

class SleepingBody : public PhysicsTest, public ::testing::WithParamInterface<WakeCase> {};

// A sleeping body is not simulated, so whatever takes its support away must also wake it. The
// crate then drops 10 m onto the floor, whose top is at -10, in about 1.43 s or 72 frames, and 100
// are given. Sleep is checked with an ASSERT because a crate that was still awake would fall
// anyway and prove nothing.
TEST_P(SleepingBody, WakesWhenItsSupportGoes) {
  GameObject* shelf = box("Shelf", {0, -0.5f, 0}, {4, 1, 4});
  box("Floor", {0, -10.5f, 0}, {20, 1, 20});
  GameObject* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, Kind::Dynamic);
  frames(200);
  ASSERT_TRUE(crate->getComponent<Rigidbody>()->isSleeping());
  GetParam().change(shelf);
  frames(100);
  EXPECT_NEAR(crate->transform().position().y, -9.5f, 0.05f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, SleepingBody,
                         ::testing::Values(WakeCase{"moved",
                                                    [](GameObject* s) {
                                                      s->transform().setPosition({30, 0, 0});
                                                    }},
                                           WakeCase{"deactivated",
                                                    [](GameObject* s) { s->setActive(false); }},
                                           WakeCase{"turned into a trigger",
                                                    [](GameObject* s) {
                                                      // The shelf keeps its collider and its place but
                                                      // stops being solid, so the support is lost without
                                                      // anything having moved.
                                                      s->getComponent<BoxCollider>()->isTrigger =
                                                          true;
                                                    }}),
                         enginetest::CaseName());

// The zone is switched off before the first frame, so it appears only once the crate is asleep.
// Bullet passes over pairs in which neither side is active, so a static trigger that appears
// around a sleeping body would go unheard unless something wakes the pair.
TEST_F(PhysicsTest, TriggerSwitchedOnAroundASleepingBodyHearsIt) {
  box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, Kind::Dynamic);
  GameObject* zone = box("Zone", {0, 1, 0}, {3, 3, 3}, Kind::Static, true);
  zone->setActive(false);
  frames(200);
  ASSERT_TRUE(crate->getComponent<Rigidbody>()->isSleeping());
  Recorder* onZone = recorder(zone);
  zone->setActive(true);
  frames(2);
  EXPECT_EQ(onZone->count("trigger enter Crate"), 1);
}

}  // namespace
}  // namespace physics::test
