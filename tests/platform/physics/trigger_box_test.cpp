// A box trigger against a box is decided by overlap alone: each case places a kinematic
// trigger box by a solid or trigger box, turned or not, and says whether they overlap. The
// near misses are those only an edge-against-edge axis or a turned face separates. The
// last case drives a compound body's parts into a trigger.
#include "physics_fixture.h"
#include "support/case_name.h"

namespace physics::test {
namespace {

struct BoxPairCase {
  const char* name;
  Vec3 at;     // the trigger's centre; the other box stands at the origin
  Vec3 euler;  // the trigger's turn, degrees
  Vec3 size;   // the trigger's size (the other is 2 m each way)
  bool otherIsTrigger;
  bool overlaps;
};
void PrintTo(const BoxPairCase& c, std::ostream* os) { *os << c.name; }

class BoxPairs : public PhysicsTest, public ::testing::WithParamInterface<BoxPairCase> {};

TEST_P(BoxPairs, TriggerHearsOverlapOnly) {
  const BoxPairCase& k = GetParam();
  GameObject* other = box("Other", {0, 0, 0}, {2, 2, 2}, Kind::Static, k.otherIsTrigger);
  GameObject* zone = box("Zone", k.at, k.size, Kind::Kinematic, true);
  zone->transform().setEulerAngles(k.euler);
  Recorder* heard = recorder(zone);
  Recorder* otherHeard = recorder(other);
  frames(3);
  EXPECT_EQ(heard->count("trigger enter Other"), k.overlaps ? 1 : 0) << k.name;
  EXPECT_EQ(otherHeard->count("trigger enter Zone"), k.overlaps ? 1 : 0) << k.name;
  EXPECT_EQ(heard->count("trigger stay Other"), k.overlaps ? 2 : 0) << k.name;
  // Moved well apart, the pair ends.
  zone->transform().setPosition({40, 0, 0});
  frames(2);
  EXPECT_EQ(heard->count("trigger exit Other"), k.overlaps ? 1 : 0) << k.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoxPairs,
    ::testing::Values(
        BoxPairCase{"inside", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, false, true},
        BoxPairCase{"overlapping a face", {1.4f, 0, 0}, {0, 0, 0}, {1, 1, 1}, false, true},
        BoxPairCase{"a hair apart", {1.51f, 0, 0}, {0, 0, 0}, {1, 1, 1}, false, false},
        BoxPairCase{"turned corner in", {2.1f, 0, 0}, {0, 45, 0}, {2, 2, 2}, false, true},
        BoxPairCase{"turned corner short", {2.5f, 0, 0}, {0, 45, 0}, {2, 2, 2}, false, false},
        // A thin stick turned on two axes by the box's edge: every face axis overlaps, only
        // an edge-against-edge axis separates the far one.
        BoxPairCase{
            "edges cross short", {1.3f, 1.3f, 0}, {45, 45, 0}, {0.2f, 0.2f, 6}, false, false},
        BoxPairCase{"edges cross", {1, 1, 0}, {45, 45, 0}, {0.2f, 0.2f, 6}, false, true},
        BoxPairCase{"against a trigger", {1.4f, 0, 0}, {0, 30, 0}, {1, 1, 1}, true, true},
        BoxPairCase{"away from a trigger", {3, 0, 0}, {0, 30, 0}, {1, 1, 1}, true, false}),
    enginetest::CaseName());

TEST_F(PhysicsTest, TriggerHearsWhichPartOfACompoundBodyOverlapsIt) {
  GameObject* gate = box("Gate", {0, 0, 0}, {1, 4, 1}, Kind::Static, true);
  GameObject* car = engine.createObject("Car");
  car->transform().setPosition({0, 0, -10});
  car->addComponent<Rigidbody>()->isKinematic = true;
  GameObject* hull = car->addChild("Hull");
  hull->addComponent<BoxCollider>()->size = {2, 1, 4};
  GameObject* nose = car->addChild("Nose");
  nose->transform().setLocalPosition({0, 0, 3});
  nose->addComponent<BoxCollider>()->size = {1, 1, 2};  // reaches 4 m ahead of the car
  Recorder* atGate = recorder(gate);
  frames(2);
  EXPECT_EQ(atGate->countKind("trigger enter"), 0);
  car->transform().setPosition({0, 0, -4});  // the nose in the gate, the hull short of it
  frames(2);
  EXPECT_EQ(atGate->count("trigger enter Nose"), 1);
  EXPECT_EQ(atGate->count("trigger enter Hull"), 0);
  car->transform().setPosition({0, 0, -1.5f});  // both in
  frames(2);
  EXPECT_EQ(atGate->count("trigger enter Hull"), 1);
  car->transform().setPosition({0, 0, -10});
  frames(2);
  EXPECT_EQ(atGate->count("trigger exit Nose"), 1);
  EXPECT_EQ(atGate->count("trigger exit Hull"), 1);
}

}  // namespace
}  // namespace physics::test
