// Trigger and collision events: which pairs report, what they report, and when.
#include <algorithm>
#include <cmath>
#include <memory>

#include "physics_fixture.h"
#include "support/case_name.h"

namespace physics::test {
namespace {

struct PairCase {
  const char* name;
  Kind mover;
  bool moverTrigger;
  Kind target;
  bool targetTrigger;
  const char* expected;  // the event kind both sides hear, or null for none
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class PairRules : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// The mover spans x 0 to 1, inside the target's -1 to 1, so the two overlap from the first step.
// Where an event is expected, both recorders must hear the same kind, once in three frames, each
// naming the other object.
TEST_P(PairRules, ReportOnlyWhenASideHasARigidBody) {
  const PairCase& c = GetParam();
  // Overlapping from the start; no gravity so kinematic and dynamic movers stay put.
  GameObject* target = box("Target", {0, 0, 0}, {2, 2, 2}, c.target, c.targetTrigger);
  GameObject* mover = box("Mover", {0.5f, 0, 0}, {1, 1, 1}, c.mover, c.moverTrigger);
  // A static box has no Rigidbody, hence the null check.
  for (GameObject* o : {target, mover})
    if (auto* rb = o->getComponent<Rigidbody>()) rb->useGravity = false;
  Recorder* onTarget = recorder(target);
  Recorder* onMover = recorder(mover);
  frames(3);

  if (c.expected) {
    EXPECT_EQ(onTarget->count(std::string(c.expected) + " Mover"), 1) << c.name;
    EXPECT_EQ(onMover->count(std::string(c.expected) + " Target"), 1) << c.name;
  } else {
    // GoogleTest evaluates the streamed text only when the check fails, so front() is reached only
    // when there is an event to show.
    EXPECT_TRUE(onTarget->events.empty()) << c.name << ": " << onTarget->events.front();
    EXPECT_TRUE(onMover->events.empty()) << c.name;
  }
}

// The rows come down to two rules. With a trigger on either side, one Rigidbody is enough,
// kinematic or dynamic. Between two solids, one side has to be dynamic, so kinematic against
// static or against kinematic stays silent.
INSTANTIATE_TEST_SUITE_P(
    Table, PairRules,
    ::testing::Values(
        PairCase{"dynamic vs static trigger", Kind::Dynamic, false, Kind::Static, true,
                 "trigger enter"},
        PairCase{"kinematic vs static trigger", Kind::Kinematic, false, Kind::Static, true,
                 "trigger enter"},
        PairCase{"kinematic trigger vs static trigger", Kind::Kinematic, true, Kind::Static, true,
                 "trigger enter"},
        PairCase{"dynamic trigger vs static solid", Kind::Dynamic, true, Kind::Static, false,
                 "trigger enter"},
        PairCase{"kinematic trigger vs static solid", Kind::Kinematic, true, Kind::Static, false,
                 "trigger enter"},
        PairCase{"dynamic vs dynamic trigger", Kind::Dynamic, false, Kind::Dynamic, true,
                 "trigger enter"},
        PairCase{"static vs static trigger", Kind::Static, false, Kind::Static, true, nullptr},
        PairCase{"static trigger vs static trigger", Kind::Static, true, Kind::Static, true,
                 nullptr},
        PairCase{"dynamic vs static solid", Kind::Dynamic, false, Kind::Static, false,
                 "collision enter"},
        PairCase{"kinematic vs dynamic", Kind::Kinematic, false, Kind::Dynamic, false,
                 "collision enter"},
        PairCase{"kinematic vs static solid", Kind::Kinematic, false, Kind::Static, false, nullptr},
        PairCase{"kinematic vs kinematic", Kind::Kinematic, false, Kind::Kinematic, false,
                 nullptr}),
    enginetest::CaseName());

// The mover jumps from x = 5, well outside the zone's -1 to 1, to 0.5 and back. Only its transform
// is written, and one frame must be enough for the event each way.
TEST_F(PhysicsTest, KinematicBodyMovedByItsTransformEntersAndLeavesAStaticTrigger) {
  GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
  GameObject* mover = box("Mover", {5, 0, 0}, {1, 1, 1}, Kind::Kinematic);
  Recorder* onZone = recorder(zone);
  frames(2);
  EXPECT_TRUE(onZone->events.empty());
  mover->transform().setPosition({0.5f, 0, 0});
  frames(1);
  EXPECT_EQ(onZone->count("trigger enter Mover"), 1);
  mover->transform().setPosition({5, 0, 0});
  frames(1);
  EXPECT_EQ(onZone->count("trigger exit Mover"), 1);
}

// The first step reports enter in place of stay; after that each fixed step adds one stay, however
// many steps a frame holds. The count goes from 0 to 4 after four frames, to 7 after one frame of
// 0.06 s, and does not move for a frame of 0.01 s.
TEST_F(PhysicsTest, StayIsReportedOncePerStepAndNotWhileTimeStandsStill) {
  GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
  floating("Body", {0, 0, 0});
  Recorder* onZone = recorder(zone);
  frames(1);
  EXPECT_EQ(onZone->count("trigger enter Body"), 1);
  EXPECT_EQ(onZone->count("trigger stay Body"), 0);
  frames(4);
  EXPECT_EQ(onZone->count("trigger stay Body"), 4);
  engine.step(0.06f);  // three steps in one frame
  EXPECT_EQ(onZone->count("trigger stay Body"), 7);
  engine.step(0.01f);  // less than a step: none yet
  EXPECT_EQ(onZone->count("trigger stay Body"), 7);

  // Frames at scale 0 add no simulated time, so no step runs. Once time moves again, 0.02 s and at
  // most the 0.01 s left from before make one step, not two, and the count becomes 8. The overlap
  // outlasts the pause: there is no second enter and no exit.
  engine.setTimeScale(0);
  for (int i = 0; i < 5; ++i) engine.step(0.02f);
  EXPECT_EQ(onZone->count("trigger stay Body"), 7);
  engine.setTimeScale(1);
  frames(1);
  EXPECT_EQ(onZone->count("trigger stay Body"), 8);
  EXPECT_EQ(onZone->count("trigger enter Body"), 1);
  EXPECT_EQ(onZone->countKind("trigger exit"), 0);
}

struct RemovalCase {
  const char* name;
  // Captureless lambdas convert to this plain function pointer, so a row can hold its own way of
  // removing the body.
  void (*remove)(engine::Engine&, GameObject* body);
  int stepsBeforeExit;  // frames until the exit is heard (0: at once)
  bool bodyHearsExit;   // the removed side hears it too while its object is still active
};
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class ExitOnRemoval : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {};

// A body can leave a trigger without moving out of it, and the trigger must still get one exit.
// Otherwise a component that counts who is inside would go on counting a body that is gone.
TEST_P(ExitOnRemoval, TheTriggerHearsTheExitAndNothingAfter) {
  const RemovalCase& c = GetParam();
  GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
  GameObject* body = floating("Body", {0, 0, 0});
  Recorder* onZone = recorder(zone);
  // Read through a copy: destroying the body frees its recorder.
  auto bodyHeard = std::make_shared<std::vector<std::string>>();
  recorder(body)->alsoTo = bodyHeard;
  frames(2);
  ASSERT_EQ(onZone->count("trigger enter Body"), 1);

  // Where stepsBeforeExit is 0, no frame runs between this call and the check, so the exit has to
  // be raised inside the call.
  c.remove(engine, body);
  frames(c.stepsBeforeExit);  // a destroyed object stays until the end of its frame
  EXPECT_EQ(onZone->count("trigger exit Body"), 1) << c.name;
  EXPECT_EQ(std::count(bodyHeard->begin(), bodyHeard->end(), "trigger exit Zone"),
            c.bodyHearsExit ? 1 : 0)
      << c.name;
  // Taken after the exit, so a pair that was still being tracked would show up as extra stays, or
  // as a second exit, over the next three frames.
  const int staysBefore = onZone->count("trigger stay Body");
  frames(3);
  EXPECT_EQ(onZone->count("trigger exit Body"), 1) << c.name;
  EXPECT_EQ(onZone->count("trigger stay Body"), staysBefore) << c.name;
  // Gone from queries as well.
  EXPECT_FALSE(Physics::raycast(engine, {0, 5, 0}, {0, -1, 0}, 10, QueryTriggers::Ignore)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExitOnRemoval,
    ::testing::Values(
        RemovalCase{"deactivate", [](engine::Engine&, GameObject* b) { b->setActive(false); }, 0,
                    false},
        RemovalCase{"disable collider",
                    [](engine::Engine&, GameObject* b) {
                      b->getComponent<BoxCollider>()->setEnabled(false);
                    },
                    0, true},
        RemovalCase{"destroy", [](engine::Engine& e, GameObject* b) { e.destroy(b); }, 1, false}),
    enginetest::CaseName());

// The body goes off and on again between two frames. Comparing overlaps from step to step would
// see no change, so the exit has to come from the deactivation itself. The next step then treats
// the body as a new arrival, which makes two enters and one exit.
TEST_F(PhysicsTest, ReactivatedBodyEntersAgain) {
  GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
  GameObject* body = floating("Body", {0, 0, 0});
  Recorder* onZone = recorder(zone);
  frames(2);
  body->setActive(false);
  body->setActive(true);
  frames(1);
  EXPECT_EQ(onZone->count("trigger enter Body"), 2);
  EXPECT_EQ(onZone->count("trigger exit Body"), 1);
}

// The cab has the collider and the truck above it has the Rigidbody, and both objects must hear
// the event. The zone sits around the cab at z = 3, and moving the truck to z = 20 puts the cab at
// 23, far outside.
TEST_F(PhysicsTest, EventsReachTheCollidersObjectAndItsRigidBodysObject) {
  GameObject* truck = engine.createObject("Truck");
  GameObject* cab = truck->addChild("Cab");
  cab->transform().setLocalPosition({0, 0, 3});
  cab->addComponent<BoxCollider>();
  auto* rb = truck->addComponent<Rigidbody>();
  rb->useGravity = false;
  GameObject* zone = box("Zone", {0, 0, 3}, {2, 2, 2}, Kind::Static, true);
  Recorder* onTruck = recorder(truck);
  Recorder* onCab = recorder(cab);
  Recorder* onZone = recorder(zone);
  frames(1);
  EXPECT_EQ(onCab->count("trigger enter Zone"), 1);
  EXPECT_EQ(onTruck->count("trigger enter Zone"), 1);
  // The zone hears of the collider that touched it, on the child.
  EXPECT_EQ(onZone->count("trigger enter Cab"), 1);

  // Moving the body carries the child collider out.
  truck->transform().setPosition({0, 0, 20});
  frames(1);
  EXPECT_EQ(onCab->count("trigger exit Zone"), 1);
  EXPECT_EQ(onTruck->count("trigger exit Zone"), 1);
  EXPECT_EQ(onZone->count("trigger exit Cab"), 1);
}

// Being disabled does not stop a component from hearing trigger events. The passenger hangs under
// the moving body but has no collider, and events are not passed down to such children.
TEST_F(PhysicsTest, DisabledComponentsHearEventsUninvolvedChildrenDoNot) {
  // So a dormant behaviour can switch itself on when something arrives.
  GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
  Recorder* dormant = recorder(zone);
  dormant->setEnabled(false);
  GameObject* body = floating("Body", {0, 0, 0});
  GameObject* child = body->addChild("Passenger");
  Recorder* onChild = recorder(child);
  frames(1);
  EXPECT_EQ(dormant->count("trigger enter Body"), 1);
  EXPECT_TRUE(onChild->events.empty());  // not the collider's object nor its body's
}

// The sphere reaches z = 1, so it goes 0.15 m into the wall. It also surrounds the truck's own
// collider, but both belong to the same body and so are not reported against each other.
TEST_F(PhysicsTest, ATriggerOnARigidBodyReportsToTheBodyAndNotAgainstItsOwnColliders) {
  GameObject* truck = floating("Truck", {0, 0, 0});
  GameObject* sensor = truck->addChild("Sensor");
  auto* s = sensor->addComponent<SphereCollider>();
  s->isTrigger = true;
  s->radius = 1;
  GameObject* wall = box("Wall", {0, 0, 1.1f}, {4, 4, 0.5f});  // z 0.85..1.35: the sensor only
  Recorder* onTruck = recorder(truck);
  Recorder* onSensor = recorder(sensor);
  frames(2);
  EXPECT_EQ(onSensor->count("trigger enter Wall"), 1);
  EXPECT_EQ(onTruck->count("trigger enter Wall"), 1);
  EXPECT_EQ(onSensor->count("trigger enter Truck"), 0);
  (void)wall;
}

// The crate's underside starts 0.5 m up, so it lands after about 0.32 s, roughly 16 of the 50
// frames, at about 3.13 m/s.
TEST_F(PhysicsTest, CollisionTellsTheOtherSideAndWhereTheyTouch) {
  box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* crate = box("Crate", {0, 1, 0}, {1, 1, 1}, Kind::Dynamic);
  Recorder* onCrate = recorder(crate);
  frames(50);
  ASSERT_EQ(onCrate->count("collision enter Ground"), 1);
  const Collision* hit = onCrate->lastCollision();
  ASSERT_NE(hit, nullptr);
  // The ground has no Rigidbody, so this field is null while gameObject is still filled in; a
  // handler has to check it before use.
  EXPECT_EQ(hit->rigidbody, nullptr);
  EXPECT_EQ(hit->gameObject->name(), "Ground");
  ASSERT_FALSE(hit->contacts.empty());
  // The normal points from the ground up into the crate.
  EXPECT_GT(hit->contacts.front().normal.y, 0.9f);
  EXPECT_NEAR(hit->contacts.front().point.y, 0, 0.05f);
  // Seen from the crate, the ground came up at the speed of a 0.5 m fall.
  EXPECT_NEAR(hit->relativeVelocity.y, std::sqrt(2 * 9.81f * 0.5f), 0.25f);

  // Lifted away: the collision ends.
  crate->transform().setPosition({0, 10, 0});
  crate->getComponent<Rigidbody>()->velocity = {};
  frames(1);
  EXPECT_EQ(onCrate->count("collision exit Ground"), 1);
}

// When the collider is added there is no body for it to join, so it stands alone until the
// Rigidbody arrives and takes it over. Left out of the body, it could not bring the crate to rest
// on the ground. The fall of 4.5 m takes about 0.96 s, and 100 frames give 2 s.
TEST_F(PhysicsTest, ColliderAddedBeforeItsRigidBodyStillMoves) {
  // Builders add components in any order; the body takes in the collider made before it.
  GameObject* o = engine.createObject("Crate");
  o->transform().setPosition({0, 5, 0});
  o->addComponent<BoxCollider>();
  o->addComponent<Rigidbody>();
  box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  Recorder* onCrate = recorder(o);
  frames(100);
  EXPECT_NEAR(o->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(onCrate->count("collision enter Ground"), 1);
}

// Both bodies are in the zone from the first step, so the handler removes one while the other's
// events may still be waiting. Each exit is raised from inside the enter handler. Enters are not
// counted here, because the recorder shares the zone with the hider and may hear the nested exit
// first.
TEST_F(PhysicsTest, HandlerThatDeactivatesTheOtherSideMidDispatchIsSafe) {
  // A pickup zone that hides what enters it: the exit comes at once, the stay never.
  struct Hider : engine::Component {
    // The argument is the other side's collider, so this switches off the visitor and not the
    // zone.
    void onTriggerEnter(Collider& o) override { o.gameObject().setActive(false); }
  };
  GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
  zone->addComponent<Hider>();
  Recorder* onZone = recorder(zone);
  GameObject* a = floating("A", {0, 0, 0});
  GameObject* b = floating("B", {0.2f, 0, 0});
  frames(3);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(onZone->count("trigger exit A"), 1);
  EXPECT_EQ(onZone->count("trigger exit B"), 1);
  EXPECT_EQ(onZone->countKind("trigger stay"), 0);
}

}  // namespace
}  // namespace physics::test
