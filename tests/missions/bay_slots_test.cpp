// How far off a bay the truck may stand and still count, and the corner marks that show
// which slot it touches: a table of poses round the stop, each read from the pick-up's four
// slot flags and the four corner lamps.
#include <algorithm>
#include <cmath>

#include "level/bay_marks.h"
#include "level/slot_lamp.h"
#include "missions/mission_world.h"

namespace missiontest {
namespace {

using level::BayFootprint;

struct Pose {
  const char* name;
  float dx, dz;        // m, across (right) and along (ahead) the bay
  float turn;          // degrees clockwise, about `pivot`
  int pivot;           // -1 the truck's middle, else the body corner (0 front left .. 3 rear right)
  bool counts;
};

class BaySlotsTest : public MissionWorld {
 protected:
  // The body's corners in the stop's space for a pose.
  static Vec3 bodyCorner(const BayFootprint& f, int corner) {
    return {corner % 2 == 0 ? -f.halfWidth : f.halfWidth, 0, corner < 2 ? f.front : -f.rear};
  }
  // Stands the truck on the stop in `p` and returns the farthest any body corner lies from
  // the bay's.
  float standAt(const Pose& p) {
    const BayFootprint f = BayFootprint::of(*truck);
    const engine::Quat turn = engine::Quat::euler(0, p.turn, 0);
    const Vec3 pivot = p.pivot < 0 ? Vec3::zero() : bodyCorner(f, p.pivot);
    const Vec3 origin = pivot + turn * (Vec3::zero() - pivot) + Vec3{p.dx, 0, p.dz};
    float worst = 0;
    for (int c = 0; c < 4; ++c) {
      const Vec3 moved = origin + turn * bodyCorner(f, c) - bodyCorner(f, c);
      worst = std::max(worst, std::hypot(moved.x, moved.z));
    }
    placeTruck(stop->transform().position() + origin, p.turn);
    frames(4);
    return worst;
  }
  bool flag(int slot) const { return field<bool>(pickup, ("park" + std::to_string(slot + 1)).c_str()); }
  level::SlotLamp* lamp(int slot) const { return slotOf(stop, slot)->getComponent<level::SlotLamp>(); }
};

TEST_F(BaySlotsTest, WithinToleranceAllFourSlotsAndLampsOutsideItNot) {
  const float d = 0.5f / std::sqrt(2.0f), far = 1.6f / std::sqrt(2.0f);
  const Pose poses[] = {
      {"square on", 0, 0, 0, -1, true},
      {"0.5 m ahead", 0, 0.5f, 0, -1, true},
      {"0.5 m short", 0, -0.5f, 0, -1, true},
      {"0.5 m left", -0.5f, 0, 0, -1, true},
      {"0.5 m right", 0.5f, 0, 0, -1, true},
      {"0.5 m towards the front left", -d, d, 0, -1, true},
      {"0.5 m towards the front right", d, d, 0, -1, true},
      {"0.5 m towards the rear left", -d, -d, 0, -1, true},
      {"0.5 m towards the rear right", d, -d, 0, -1, true},
      {"0.8 m ahead", 0, 0.8f, 0, -1, true},
      {"0.8 m right", 0.8f, 0, 0, -1, true},
      {"turned 8 degrees right", 0, 0, 8, -1, true},
      {"turned 8 degrees left", 0, 0, -8, -1, true},
      {"1.6 m ahead", 0, 1.6f, 0, -1, false},
      {"1.6 m short", 0, -1.6f, 0, -1, false},
      {"1.6 m left", -1.6f, 0, 0, -1, false},
      {"1.6 m right", 1.6f, 0, 0, -1, false},
      {"front left corner 1.6 m out", -far, far, 0, -1, false},
      {"front right corner 1.6 m out", far, far, 0, -1, false},
      {"rear left corner 1.6 m out", -far, -far, 0, -1, false},
      {"rear right corner 1.6 m out", far, -far, 0, -1, false},
      // Swung about one corner until the corner across from it is 1.6 m off.
      {"front left swung 1.6 m about the rear right", 0, 0, 9.5f, 3, false},
      {"front right swung 1.6 m about the rear left", 0, 0, -9.5f, 2, false},
      {"rear left swung 1.6 m about the front right", 0, 0, -9.5f, 1, false},
      {"rear right swung 1.6 m about the front left", 0, 0, 9.5f, 0, false},
  };
  for (const Pose& p : poses) {
    SCOPED_TRACE(p.name);
    startAt(8);
    const float off = standAt(p);
    if (p.counts)
      EXPECT_LE(off, 0.8f + 1e-3f) << "a pose the bay must take";
    else
      EXPECT_GE(off, 1.55f) << "a pose the bay must refuse";
    bool all = true;
    for (int s = 0; s < 4; ++s) {
      all = all && flag(s);
      // Each corner's lamp shows its own slot's flag: lit, and the lit shape shown.
      EXPECT_EQ(lamp(s)->lit(), flag(s)) << "park" << s + 1;
      EXPECT_EQ(level::cornerLit(*lamp(s)->mark), flag(s)) << "park" << s + 1;
    }
    EXPECT_EQ(all, p.counts) << "corners off by up to " << off << " m";
  }
}

TEST_F(BaySlotsTest, ACornerLampLightsWithItsFlagAlone) {
  for (int slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE("park" + std::to_string(slot + 1));
    startAt(8);
    // The other three slots taken out: standing square on touches this one only.
    for (int other = 0; other < 4; ++other)
      if (other != slot) slotOf(stop, other)->setActive(false);
    standAt({"square on", 0, 0, 0, -1, true});
    for (int s = 0; s < 4; ++s) EXPECT_EQ(flag(s), s == slot) << "park" << s + 1;
    EXPECT_TRUE(lamp(slot)->lit());
    GameObject* mark = lamp(slot)->mark;
    EXPECT_FALSE(mark->child(0)->activeSelf()) << "the flat bracket gives way";
    EXPECT_TRUE(mark->child(1)->activeSelf()) << "to the green post";
    driveOff();
    frames(4);
    EXPECT_FALSE(flag(slot));
    EXPECT_FALSE(lamp(slot)->lit());
    EXPECT_TRUE(mark->child(0)->activeSelf());
    EXPECT_FALSE(mark->child(1)->activeSelf());
  }
}

// A truck of another size gets bays of its own size: the slots sit at its corners.
TEST(BayLayoutTest, SlotsFollowTheTrucksReach) {
  BayFootprint small;
  BayFootprint big;
  big.touchHalfWidth = 1.8f;
  big.touchFront = 7;
  big.touchRear = 6;
  for (int corner = 0; corner < 4; ++corner) {
    for (const BayFootprint* f : {&small, &big}) {
      const Vec3 c = level::BayLayout::slotCentre(*f, corner);
      const Vec3 half = level::BayLayout::slotSize() * 0.5f;
      const float edgeX = corner % 2 == 0 ? -f->touchHalfWidth : f->touchHalfWidth;
      const float edgeZ = corner < 2 ? f->touchFront : -f->touchRear;
      // Reaching kSlotReach in from the corner of the reach, kSlotOut beyond it.
      EXPECT_NEAR(std::fabs(c.x) - half.x, std::fabs(edgeX) - level::BayLayout::kSlotReach, 1e-5f);
      EXPECT_NEAR(std::fabs(c.x) + half.x, std::fabs(edgeX) + level::BayLayout::kSlotOut, 1e-5f);
      EXPECT_GT(c.z * edgeZ, 0) << "on the corner's own end";
      EXPECT_NEAR(std::fabs(c.z) - half.z, std::fabs(edgeZ) - level::BayLayout::kSlotReach, 1e-5f);
      EXPECT_NEAR(std::fabs(c.z) + half.z, std::fabs(edgeZ) + level::BayLayout::kSlotOut, 1e-5f);
    }
  }
}

}  // namespace
}  // namespace missiontest
