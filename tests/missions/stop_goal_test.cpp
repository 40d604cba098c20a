// The way on stop levels: the map target (and so the HUD arrow) names the next stop not yet
// counted, then the final parking place once it shows; other levels keep their own target.
#include "level/target_pointer.h"
#include "missions/mission_world.h"
#include "platform/packages/minimap/map_target.h"
#include "platform/ui/graphic.h"

namespace missiontest {
namespace {

using missions::checkparking;

class StopGoalTest : public MissionWorld {
 protected:
  GameObject* target() { return engine.findObjectOfType<minimap::MapTarget>(true)->target; }
  GameObject* levelTarget() const { return levelObject->findChild("target"); }
  GameObject* thirdStop() const { return levelObject->findChild("Stop3"); }

  // Counts a pick-up at `place` and waits until its hold is over and the truck is driven off.
  void pickUpAt(GameObject* place) {
    placeTruckOn(place);
    ASSERT_TRUE(runUntil([&] { return checkparking::parksucces; }, 2)) << place->name();
    ASSERT_TRUE(runUntil([&] { return !checkparking::parksucces; }, 5)) << place->name();
    driveOff();
  }
};

TEST_F(StopGoalTest, AtTheStartTheTargetIsTheFirstStopOrTheShownFinalPlaceOrTheLevelsOwn) {
  struct Case {
    int level;
    const char* expected;  // "stop", "final" or "level"
  };
  for (const Case& k : {Case{8, "stop"}, Case{11, "stop"}, Case{14, "stop"}, Case{5, "final"}, Case{1, "level"},
                        Case{3, "level"}}) {
    SCOPED_TRACE("level " + std::to_string(k.level));
    startAt(k.level);
    frames(3);  // the pointer's own start has run too
    const std::string e = k.expected;
    GameObject* want = e == "stop" ? stop : e == "final" ? finalPlace : levelTarget();
    ASSERT_NE(want, nullptr);
    EXPECT_EQ(target(), want);
    if (e == "level") {
      EXPECT_EQ(stop, nullptr);
    }
  }
}

TEST_F(StopGoalTest, LevelEightKeepsItsStopWhileBoardingThenPointsToTheFinalPlace) {
  startAt(8);
  placeTruckOn(stop);
  ASSERT_TRUE(runUntil([&] { return checkparking::parksucces; }, 2));
  // Counted, the three still boarding, the final place hidden: the stop stays the target.
  ASSERT_TRUE(runUntil([&] {
    EXPECT_EQ(target(), stop) << "boarded " << checkparking::passengerloadcount;
    return checkparking::passengerloadcount == 3;
  }, 4));
  ASSERT_TRUE(runUntil([&] { return shown(finalPlace); }, 3));
  frames();
  EXPECT_EQ(target(), finalPlace);
}

TEST_F(StopGoalTest, LevelElevenGoesStopByStopInOrderThenToTheFinalPlace) {
  startAt(11);
  EXPECT_EQ(target(), stop);
  placeTruckOn(stop);
  ASSERT_TRUE(runUntil([&] { return checkparking::parksucces; }, 2));
  frames();
  EXPECT_EQ(target(), secondStop);  // at once after the count
  ASSERT_TRUE(runUntil([&] { return !checkparking::parksucces; }, 5));
  driveOff();
  frames();
  EXPECT_EQ(target(), secondStop);
  EXPECT_FALSE(shown(finalPlace));
  pickUpAt(secondStop);
  ASSERT_TRUE(runUntil([&] { return shown(finalPlace); }, 3));
  frames();
  EXPECT_EQ(checkparking::passengerloadcount, 6);
  EXPECT_EQ(target(), finalPlace);
}

TEST_F(StopGoalTest, AStopCountedOutOfOrderIsSkippedAndTheFirstStaysTheTarget) {
  startAt(14);
  pickUpAt(secondStop);
  frames();
  EXPECT_EQ(target(), stop);
  pickUpAt(stop);
  frames();
  EXPECT_EQ(target(), thirdStop());
}

// A stop level's own object has no bay named "target": the arrow has nothing until the stop
// is set, and it must show once it is.
TEST_F(StopGoalTest, TheHudArrowShowsTheWayToTheStop) {
  startAt(8);
  auto* pointer = engine.findObjectOfType<level::TargetPointer>(true);
  placeTruck(stop->transform().position() + Vec3{0, 0, -25});
  frames(2);
  EXPECT_TRUE(shown(pointer->panel));
  EXPECT_EQ(pointer->distanceText->text, "25 m");
}

}  // namespace
}  // namespace missiontest
