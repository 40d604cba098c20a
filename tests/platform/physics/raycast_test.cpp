// Ray casts: nearest hit, what a hit names, triggers, and rays that start inside.
#include "physics_fixture.h"
#include "support/case_name.h"

namespace physics::test {
namespace {

// One row of the table: the ray to cast and the hit it should give. The distance counts world
// units along the ray, whatever the length of direction, and is not read when expectHit is null,
// so the rows for a miss put 0 there.
struct RayCase {
  const char* name;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  QueryTriggers triggers;
  const char* expectHit;  // collider object's name, or null for a miss
  float distance;
};
// Googletest finds this by argument lookup and prints the row's name on failure. Without it the
// struct would be dumped as raw bytes.
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

// The targets lie on separate lines from the origin: boxes along +x, a sphere on +z and a capsule
// on -z. A ray down one line therefore cannot be stopped by a target of another. The world is
// built anew for each row.
class Rays : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  void SetUp() override {
    // Along +x: Near (x 4..6), Zone trigger (x 9..11), Far (x 14..16).
    box("Near", {5, 0, 0}, {2, 2, 2});
    // The one trigger on the line, so the triggers argument decides what a ray from x 7 meets:
    // this face at x 9 (distance 2) or, when triggers are ignored, Far's face at x 14 (distance
    // 7).
    box("Zone", {10, 0, 0}, {2, 2, 2}, Kind::Static, true);
    box("Far", {15, 0, 0}, {2, 2, 2});
    GameObject* ball = engine.createObject("Ball");
    ball->transform().setPosition({0, 0, 10});
    // Spans z 9 to 11, so a ray from the origin meets it after 9 and a start at z 10.5 is inside.
    ball->addComponent<SphereCollider>()->radius = 1;
    GameObject* pill = engine.createObject("Pill");
    pill->transform().setPosition({0, 0, -10});
    pill->addComponent<CapsuleCollider>();  // radius 0.5, height 2, upright
  }
};

TEST_P(Rays, NearestHitWithinReach) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  // No frame and no syncTransforms come between SetUp and this cast, so the query itself must see
  // colliders that were just created.
  const bool got = Physics::raycast(engine, c.origin, c.direction, hit, c.maxDistance, c.triggers);
  if (!c.expectHit) {
    EXPECT_FALSE(got) << c.name << " hit "
                      << (hit.collider ? hit.collider->gameObject().name() : "");
    return;
  }
  // An ASSERT, since the lines below dereference hit.collider, which a miss may leave null.
  ASSERT_TRUE(got) << c.name;
  EXPECT_EQ(hit.collider->gameObject().name(), c.expectHit) << c.name;
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
  // The row with a zero direction expects a miss and has returned by now, so there is a length to
  // divide by. For the row with direction {7, 0, 0} the hit point lies 4 along +x, not 28.
  const Vec3 dir = c.direction.normalized();
  EXPECT_NEAR(distance(hit.point, c.origin + dir * c.distance), 0, 1e-3f) << c.name;
  EXPECT_LT(dot(hit.normal, dir), -0.99f) << c.name;  // head-on: the normal faces the ray
}

// Distances run from the origin to the first surface that faces the ray. A start at x 5 is inside
// Near, so the ray goes on to Zone's face at x 9, which gives 4. The start inside the capsule at y
// 0.8 lies in its rounded top: the cap's centre is at y 0.5, and 0.3 is less than the radius of
// 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, Rays,
    ::testing::Values(
        RayCase{
            "nearest of several", {0, 0, 0}, {1, 0, 0}, kInfinity, QueryTriggers::Hit, "Near", 4},
        RayCase{
            "direction need not be unit", {0, 0, 0}, {7, 0, 0}, 100, QueryTriggers::Hit, "Near", 4},
        RayCase{"short of the first", {0, 0, 0}, {1, 0, 0}, 3.9f, QueryTriggers::Hit, nullptr, 0},
        RayCase{
            "from the other side", {20, 0, 0}, {-1, 0, 0}, kInfinity, QueryTriggers::Hit, "Far", 4},
        RayCase{"starts inside: skips it",
                {5, 0, 0},
                {1, 0, 0},
                kInfinity,
                QueryTriggers::Hit,
                "Zone",
                4},
        RayCase{"hits a trigger", {7, 0, 0}, {1, 0, 0}, kInfinity, QueryTriggers::Hit, "Zone", 2},
        RayCase{
            "triggers ignored", {7, 0, 0}, {1, 0, 0}, kInfinity, QueryTriggers::Ignore, "Far", 7},
        RayCase{"starts inside a trigger",
                {10, 0, 0},
                {1, 0, 0},
                kInfinity,
                QueryTriggers::Hit,
                "Far",
                4},
        RayCase{"sphere", {0, 0, 0}, {0, 0, 1}, kInfinity, QueryTriggers::Hit, "Ball", 9},
        RayCase{"starts inside a sphere",
                {0, 0, 10.5f},
                {0, 0, 1},
                kInfinity,
                QueryTriggers::Hit,
                nullptr,
                0},
        RayCase{"capsule", {0, 0, 0}, {0, 0, -1}, kInfinity, QueryTriggers::Hit, "Pill", 9.5f},
        RayCase{"capsule end", {0, 5, -10}, {0, -1, 0}, kInfinity, QueryTriggers::Hit, "Pill", 4},
        RayCase{"starts inside a capsule",
                {0, 0.8f, -10},
                {0, 0, -1},
                kInfinity,
                QueryTriggers::Hit,
                nullptr,
                0},
        RayCase{"zero direction", {0, 0, 0}, {0, 0, 0}, kInfinity, QueryTriggers::Hit, nullptr, 0},
        RayCase{"misses", {0, 5, 0}, {1, 0, 0}, kInfinity, QueryTriggers::Hit, nullptr, 0}),
    enginetest::CaseName());

// A collider on a child belongs to the body above it. The hit's collider leads to the child, while
// its rigidbody and gameObject() lead to the truck that carries the body.
TEST_F(PhysicsTest, RayHitOnABodysChildNamesBothObjects) {
  GameObject* truck = engine.createObject("Truck");
  truck->transform().setPosition({0, 0, 10});
  auto* rb = truck->addComponent<Rigidbody>();
  rb->useGravity = false;
  GameObject* cab = truck->addChild("Cab");
  // Local to the truck at z 10, so Cab is centred at z 12 and its far face is at z 12.5. A ray
  // from z 20 travels 7.5 to reach it.
  cab->transform().setLocalPosition({0, 0, 2});
  cab->addComponent<BoxCollider>();
  GameObject* tank = truck->addChild("Tank");
  tank->transform().setLocalPosition({0, 0, -2});
  tank->addComponent<BoxCollider>()->size = {2, 2, 2};

  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(engine, {0, 0, 20}, {0, 0, -1}, hit));
  EXPECT_EQ(&hit.collider->gameObject(), cab);
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.gameObject(), truck);
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

  // From the other side Tank comes first: centred at z 8 and 2 deep, it starts at z 7.
  ASSERT_TRUE(Physics::raycast(engine, {0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(&hit.collider->gameObject(), tank);
  EXPECT_NEAR(hit.distance, 7, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);

  // A static collider names no rigid body; its own object stands for the hit.
  GameObject* wall = box("Wall", {0, 0, -5});
  // The same hit object is used again and still holds the truck's body from the last cast, so the
  // null check below also shows that a new hit overwrites that field.
  ASSERT_TRUE(Physics::raycast(engine, {0, 0, 0}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.gameObject(), wall);
}

// A collider on a dynamic body is skipped from inside just as the static ones in the table are.
TEST_F(PhysicsTest, RayStartingInsideABodysColliderSeesPastIt) {
  GameObject* truck = floating("Truck", {0, 0, 0});
  box("Wall", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(engine, {0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Wall");
  (void)truck;
}

TEST_F(PhysicsTest, RayPastItsOwnVehicleHitsWhatIsBeyond) {
  // A truck whose bumper and trigger volume lie ahead of the point it looks from.
  GameObject* truck = engine.createObject("Truck");
  // Reaches from z -2 to 2, so the start at z 2.1 is just outside it.
  truck->addComponent<BoxCollider>()->size = {2, 2, 4};
  GameObject* bumper = truck->addChild("Bumper");
  bumper->transform().setLocalPosition({0, 0, 3});
  bumper->addComponent<BoxCollider>()->size = {2, 1, 0.5f};
  auto* volume = truck->addChild("Trigger Volume")->addComponent<BoxCollider>();
  volume->isTrigger = true;
  // Reaches from z -4.5 to 4.5 and so holds the ray's starting point.
  volume->size = {3, 3, 9};
  // The body is added after the colliders here, the reverse of the order in the Cab and Tank test.
  truck->addComponent<Rigidbody>()->useGravity = false;
  box("Wall", {0, 0, 12});
  struct Case {
    const char* name;
    float reach;
    bool hits;
  };
  for (const Case& c : {Case{"beyond its own colliders", 20, true}, Case{"out of reach", 8, false},
                        Case{"reach ends inside its own collider", 2.9f, false}}) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    // A reach of 8 from z 2.1 ends at z 10.1, short of the wall's face at z 11.5. A reach of 20
    // gets there after 9.4.
    ASSERT_EQ(Physics::raycastPast(*truck, {0, 0, 2.1f}, {0, 0, 1}, hit, c.reach), c.hits);
    if (!c.hits) continue;
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    EXPECT_NEAR(hit.distance, 12 - 0.5f - 2.1f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 11.5f, 1e-3f);
  }
  // The plain cast stops at the bumper.
  RaycastHit plain;
  // The ray starts inside the trigger volume, which is therefore not reported, and meets the
  // bumper's near face at z 2.75, 0.65 ahead.
  ASSERT_TRUE(Physics::raycast(engine, {0, 0, 2.1f}, {0, 0, 1}, plain));
  EXPECT_EQ(&plain.collider->gameObject(), bumper);
}

// Both triangles are wound the same way, yet the road must stop rays from above and from below,
// with the normal turned towards the ray each time. The mesh is flat at local y 0 and the object
// lifts it to y 1, hence distances of 4 from y 5 and 6 from y -5.
TEST_F(PhysicsTest, RayHitsATriangleMeshFromEitherSide) {
  GameObject* road = engine.createObject("Road");
  road->transform().setPosition({0, 1, 0});
  road->addComponent<MeshCollider>()->setMesh(
      {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(engine, {2, 5, 3}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 4, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  ASSERT_TRUE(Physics::raycast(engine, {2, -5, 3}, {0, 1, 0}, hit));
  EXPECT_NEAR(hit.distance, 6, 1e-3f);
  EXPECT_NEAR(hit.normal.y, -1, 1e-3f);
}

// Seven indices over three vertices: 0 2 1 is good, 0 7 2 names a vertex that does not exist, and
// the last 1 has no partners. Two log lines are expected, and the three indices of the good
// triangle stay. Triangles are counted from 0 in the message, so "triangle 1" is the second.
TEST_F(PhysicsTest, MeshWithBadIndicesKeepsItsGoodTrianglesAndSaysWhich) {
  GameObject* road = engine.createObject("Road");
  // Taken before setMesh, so that lines logged earlier do not count.
  const std::size_t mark = engine::Log::total();
  road->addComponent<MeshCollider>()->setMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}},
                                              {0, 2, 1, 0, 7, 2, 1});
  const auto lines = engine::Log::since(mark);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0]->text.find("'Road'"), std::string::npos);
  EXPECT_NE(lines[1]->text.find("triangle 1"), std::string::npos);
  EXPECT_EQ(road->getComponent<MeshCollider>()->indices().size(), 3u);
  EXPECT_TRUE(Physics::raycast(engine, {0.5f, 1, 0}, {0, -1, 0}, 2));
}

TEST_F(PhysicsTest, MovedStaticColliderIsHitWhereItIsNow) {
  GameObject* wall = box("Wall", {0, 0, 5});
  EXPECT_TRUE(Physics::raycast(engine, {0, 0, 0}, {0, 0, 1}, 10));
  wall->transform().setPosition({0, 20, 5});
  // Makes the move known to physics without running a frame, so the very next cast can rely on it.
  Physics::syncTransforms(engine);
  EXPECT_FALSE(Physics::raycast(engine, {0, 0, 0}, {0, 0, 1}, 10));
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(engine, {0, 20, 0}, {0, 0, 1}, hit, 10));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  // And after a step without asking.
  wall->transform().setPosition({0, 0, 7});
  frames(1);
  ASSERT_TRUE(Physics::raycast(engine, {0, 0, 0}, {0, 0, 1}, hit, 10));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

TEST_F(PhysicsTest, ChangedColliderFieldsReshapeTheCollider) {
  GameObject* wall = box("Wall", {0, 0, 5});
  auto* c = wall->getComponent<BoxCollider>();
  // The fields are written directly, and the frame below lets the physics system take them up. The
  // box then spans z 3 to 7 and y 2.5 to 3.5: a ray at y 0 passes under it, and one at y 3 hits
  // after 3.
  c->size = {1, 1, 4};
  c->center = {0, 3, 0};
  frames(1);
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast(engine, {0, 0, 0}, {0, 0, 1}, 10));
  ASSERT_TRUE(Physics::raycast(engine, {0, 3, 0}, {0, 0, 1}, hit, 10));
  EXPECT_NEAR(hit.distance, 3, 1e-3f);
  // Through reflection, as a scenario would.
  const engine::FieldInfo* trig = c->type().field("isTrigger");
  ASSERT_NE(trig, nullptr);
  ASSERT_TRUE(trig->set(c, true));
  frames(1);
  EXPECT_FALSE(Physics::raycast(engine, {0, 3, 0}, {0, 0, 1}, 10, QueryTriggers::Ignore));
  EXPECT_TRUE(Physics::raycast(engine, {0, 3, 0}, {0, 0, 1}, 10, QueryTriggers::Hit));
}

TEST_F(PhysicsTest, NoPhysicsSystemMeansNoHitsAndNoCrash) {
  // This engine never gets install(), so its step has to cope with a collider and a body that no
  // physics system serves.
  engine::Engine bare;
  bare.newEmptyScene();
  GameObject* o = bare.createObject("Wall");
  o->addComponent<BoxCollider>();
  o->addComponent<Rigidbody>();
  bare.step(0.02f);
  EXPECT_FALSE(Physics::raycast(engine, {0, 0, -5}, {0, 0, 1}));
}

}  // namespace
}  // namespace physics::test
