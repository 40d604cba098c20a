// The truck's signal watch: "chalta reh" for every clear ray, a stop line reported once per
// ray with what its head shows, again only after a clear frame; its own colliders never in
// the way; a stop line without lamps reads as dark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "traffic/check_signal_for_player.h"
#include "traffic_world.h"

namespace {

using engine::Vec3;
using Lines = std::vector<std::string>;

class CheckSignalForPlayerTest : public traffictest::TrafficWorld {
 protected:
  void SetUp() override {
    TrafficWorld::SetUp();
    truck = vehicle("Truck", {0, 1, 0}, true);
    engine::GameObject* bumper = truck->addChild("Bumper");  // its own collider ahead of the watch
    bumper->transform().setLocalPosition({0, 0.5f, 4});
    bumper->addComponent<physics::BoxCollider>()->size = {2.5f, 1.5f, 0.4f};
    engine::GameObject* cab = truck->addChild("Signal Watch");
    cab->transform().setLocalPosition({0, 0.5f, 3.5f});
    watch = cab->addComponent<traffic::checkSignalForPlayer>();
    signal = head(nullptr, "Signal", 0);
    signal->transform().setPosition({0, 0, 300});
    line = stopLine(signal, 300);
    frames(1);
    remark();
  }
  bool flag(const char* name) const {
    return std::get<bool>(traffic::checkSignalForPlayer::staticType().field(name)->get(watch));
  }
  // Puts the stop line `ahead` m in front of the watch (far away with a negative value).
  void lineAt(float ahead) { moveTo(line, {0, 1, ahead < 0 ? 300 : 4.5f + ahead}); }
  Lines frameLog() {
    remark();
    frames(1);
    return logged();
  }

  engine::GameObject* truck = nullptr;
  traffic::checkSignalForPlayer* watch = nullptr;
  engine::GameObject* signal = nullptr;
  engine::GameObject* line = nullptr;
};

TEST_F(CheckSignalForPlayerTest, DefaultsAreANearAndAFarRay) {
  traffic::checkSignalForPlayer fresh;
  EXPECT_LT(fresh.distance, fresh.distance1);
}

TEST_F(CheckSignalForPlayerTest, NothingAheadSaysSoForBothRays) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frameLog(), (Lines{"chalta reh", "chalta reh"}));
}

TEST_F(CheckSignalForPlayerTest, AStopLineIsReportedOncePerRayWithItsLamp) {
  struct Case {
    const char* name;
    int lit;
    float ahead;
    Lines first;
  };
  const Case cases[] = {
      {"near at red", 0, 6, {"stop now", "ruk jao", "gameover"}},
      {"near at yellow", 1, 6, {"stop now", "ready to go", "gameover not"}},
      {"near at green", 2, 6, {"stop now", "gooooooooo", "gameover not"}},
      {"far at red", 0, 20, {"chalta reh", "gameover"}},
      {"far at yellow", 1, 20, {"chalta reh", "gameover not"}},
      {"far at green", 2, 20, {"chalta reh", "gameover not"}},
      {"no lamps lit", -1, 6, {"stop now", "gooooooooo", "gameover not"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showOnly(signal, c.lit);
    lineAt(c.ahead);
    // The report comes in the frame the line is first seen...
    EXPECT_EQ(frameLog(), c.first);
    // ... and not again while it stays, whatever the lamps do.
    showOnly(signal, (c.lit + 1) % 3);
    const Lines staying = c.ahead < 12 ? Lines{} : Lines{"chalta reh"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frameLog(), staying);
    // A clear frame, and the line is reported again.
    lineAt(-1);
    EXPECT_EQ(frameLog(), (Lines{"chalta reh", "chalta reh"}));
    EXPECT_FALSE(flag("detctSignal"));
    EXPECT_FALSE(flag("detctSignal1"));
    showOnly(signal, c.lit);
    lineAt(c.ahead);
    EXPECT_EQ(frameLog(), c.first);
    lineAt(-1);
    frames(2);
  }
}

TEST_F(CheckSignalForPlayerTest, TheFarFlagStaysWhileTheNearRayHoldsTheLine) {
  lineAt(6);
  frames(2);
  EXPECT_TRUE(flag("detctSignal"));
  EXPECT_TRUE(flag("detctSignal1"));
}

TEST_F(CheckSignalForPlayerTest, AStopLineWithoutAHeadReadsAsDark) {
  engine::GameObject* bare = stopLine(nullptr, 4.5f + 6);
  (void)bare;
  EXPECT_EQ(frameLog(), (Lines{"stop now", "gooooooooo", "gameover not"}));
}

TEST_F(CheckSignalForPlayerTest, OtherThingsAheadAreNotReported) {
  wall({0, 1, 4.5f + 6});
  frames(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frameLog(), Lines{});
}

}  // namespace
