// Station work on the missions fixture: the direction switch, the bar and the count, the
// completion after the last station, the passenger draw, the door press through boarding
// to the hand-back, and the station passengers' poses along their paths.
#include "missions/mission_world.h"
#include "platform/engine/log.h"

namespace missiontest {
namespace {

using missions::BusWorking;
using missions::PassengerController;

// Plays station work through the fixture: the truck is set on the station, the bar fills, the
// count holds the truck, hides the HUD controls and chooses passengers, and door presses then seat
// them and later send them out. Tests start a level first and call countStation before pressing
// the door. Scene options and the vehicle number are set before the start, the random seed and the
// level's total after it. Private state is read through the components' describe tables.
class StationWorkTest : public MissionWorld {
 protected:
  // A tanker level with the direction switch on and the pick-up off: with no passenger target
  // the pick-up would count the same slots as a final parking and end the level.
  void startStationLevel() {
    // The start has to come first: truck, bus and pickup are null until the level has started.
    startAt(2);
    setField(bus, "checkDirection", true);
    pickup->setEnabled(false);
    // The doors station work animates (the game's trucks have none of their own).
    GameObject* doors = truck->addChild("Doors");
    // One state is enough, since the tests read the two parameters and no door movement. The leaf
    // must stay the first child, because it is fetched again as child 0.
    auto* leaf = doors->addChild("Door Leaf")->addComponent<animation::Animator>();
    animation::AnimatorController states;
    states.parameters = {"dooropen", "doorclose"};
    states.states = {{"shut", 1, true, {}}};
    leaf->setController(states);
    bus->doors = doors;
  }
  // Places the truck in the station and runs until it is counted; the frames it took.
  int countStation() {
    // Polls the count one frame at a time and gives up after 60 frames, well beyond the 19 a fill
    // takes once it has begun.
    placeTruckOn(station);
    for (int f = 1; f <= 60; ++f) {
      frames();
      if (field<int>(bus, "taskTotal") > 0) return f;
    }
    // Fails the callers' check for a value above 0. A fatal assertion cannot be used here, because
    // GoogleTest allows those only in functions returning void.
    return -1;
  }
  // Station work's own lines since the mark (the truck's signal watch logs beside them).
  std::vector<std::string> stationLogSince(std::size_t mark) {
    std::vector<std::string> out;
    // The third test is a "starts with": rfind from position 0 can match only at the beginning, so
    // "vehicle no : 0" passes whatever number follows.
    for (const auto* line : engine::Log::since(mark))
      if (line->text == "completeeeee" || line->text == "ParkingBarFillUp" || line->text.rfind("vehicle no", 0) == 0)
        out.push_back(line->text);
    return out;
  }
  int chosen() const {
    int n = 0;
    for (auto* r : riders) n += r->ActiveNow ? 1 : 0;
    return n;
  }
  static bool pose(PassengerController* p, const char* parameter) {
    return p->getComponent<animation::Animator>()->getBool(parameter);
  }
};

TEST_F(StationWorkTest, WithTheDirectionSwitchOffNothingCountsButLeavingStillEmptiesTheBar) {
  startAt(2);
  pickup->setEnabled(false);
  // Shown and part filled by hand, because nothing fills the bar while the switch is off. Without
  // this the checks after driving off would hold even if leaving did nothing.
  busBar->setActive(true);
  busBar->getComponent<ui::Image>()->setFillAmount(0.4f);
  placeTruckOn(station);
  run(1);
  EXPECT_EQ(field<int>(bus, "taskTotal"), 0);
  EXPECT_FALSE(field<bool>(bus, "parkingcomplete"));
  driveOff();
  frames(2);
  EXPECT_FALSE(shown(busBar));
  EXPECT_FLOAT_EQ(stationBar(), 0);
}

TEST_F(StationWorkTest, LeavingMidFillStopsTheFillAndHidesTheBar) {
  startStationLevel();
  placeTruckOn(station);
  ASSERT_TRUE(runUntil([&] { return stationBar() >= 0.3f; }, 1));
  EXPECT_TRUE(shown(busBar));
  // Losing a single slot counts as leaving; the truck itself does not move.
  slotOf(station, 3)->setActive(false);
  // Thirty frames are more than the 19 of a whole fill, so a fill that was still running would
  // have raised the count by now.
  frames(30);
  EXPECT_FALSE(shown(busBar));
  EXPECT_FLOAT_EQ(stationBar(), 0);
  EXPECT_EQ(field<int>(bus, "taskTotal"), 0);
}

TEST_F(StationWorkTest, TheNineteenthResumeCountsTheStationWithThreeLogLines) {
  startStationLevel();
  const std::size_t mark = engine::Log::total();
  placeTruckOn(station);
  // The flag rises when the fill begins, before the station is counted, so the resumes are counted
  // from that moment and not from the placing of the truck.
  ASSERT_TRUE(runUntil([&] { return field<bool>(bus, "parkingcomplete"); }, 0.5));
  int resumes = 0;
  // The cap of 40 ends the loop if the count never comes; the check for 19 then fails instead of
  // the test hanging.
  while (field<int>(bus, "taskTotal") == 0 && resumes < 40) {
    frames();
    ++resumes;
  }
  EXPECT_EQ(resumes, 19);
  EXPECT_EQ(stationLogSince(mark), (std::vector<std::string>{"completeeeee", "ParkingBarFillUp", "vehicle no : 0"}));
  EXPECT_FALSE(shown(busBar));
  EXPECT_FALSE(shown(hudControls));
  EXPECT_FALSE(shown(station->child(0)));
  EXPECT_TRUE(shown(stationStand->child(1)));
  EXPECT_TRUE(lv.doorButton->activeSelf());  // on the HUD, which the count hides
  // All six axes are held, so the truck can neither slide nor tip while passengers board.
  EXPECT_TRUE(body->freezePositionX && body->freezePositionY && body->freezePositionZ && body->freezeRotationX &&
              body->freezeRotationY && body->freezeRotationZ);
  EXPECT_EQ(chosen(), 3);
}

TEST_F(StationWorkTest, TheLastStationCompletesTheLevelTenSecondsLaterAndATotalOfZeroNever) {
  for (int totals : {1, 0}) {
    SCOPED_TRACE("TotalsParking " + std::to_string(totals));
    startStationLevel();
    // A static of the level manager, set after the start so that this value is the one in force
    // when the station is counted.
    level::LevelManager::TotalsParking = totals;
    ASSERT_GT(countStation(), 0);
    // 9.9 s and then 0.2 s more bracket the ten seconds: not done at 9.9, done by 10.1. With a
    // total of 0 the same wait passes and the level stays open.
    run(9.9);
    EXPECT_FALSE(lv.outcome->done);
    run(0.2);
    EXPECT_EQ(lv.outcome->done, totals == 1);
  }
}

TEST_F(StationWorkTest, TheDrawChoosesThreeToOneBelowTheSetSizeAndASmallerSetWhole) {
  struct Case {
    int setSize;
    int fewest, most;
  };
  // A set of five may give 3 or 4, never all five; a set of three has no room below its size and
  // gives 3; a set of two is taken whole.
  for (const Case& k : {Case{2, 2, 2}, Case{3, 3, 3}, Case{5, 3, 4}}) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
      SCOPED_TRACE("set of " + std::to_string(k.setSize) + ", seed " + std::to_string(seed));
      options.stationSet = k.setSize;
      startStationLevel();
      // Seeded after the start, so that random numbers used up while the level is built do not
      // shift the draw.
      engine.random().seed(seed);
      ASSERT_GT(countStation(), 0);
      const int drawn = field<int>(bus, "rand");
      EXPECT_GE(drawn, k.fewest);
      EXPECT_LE(drawn, k.most);
      EXPECT_EQ(chosen(), drawn);
      // The chosen are the first ones of the set: a draw of 3 from five marks riders 0, 1 and 2
      // and leaves 3 and 4.
      for (int i = 0; i < k.setSize; ++i) EXPECT_EQ(riders[static_cast<std::size_t>(i)]->ActiveNow, i < drawn) << i;
    }
  }
}

TEST_F(StationWorkTest, AStationMissingItsPassengersOrItsParentStillCounts) {
  struct Case {
    const char* name;
    bool parent;
    int vNo;
    int chosen;
  };
  // Without the parent, all three are still drawn. Vehicle number 4 has no passenger set, so the
  // draw stays at 0, yet the door button and the hidden controls show that the station counted.
  for (const Case& k : {Case{"no parent", false, 0, 3}, Case{"no passenger set for the vehicle", true, 4, 0}}) {
    SCOPED_TRACE(k.name);
    options.stationParent = k.parent;
    level::VehicleManager::vNo = k.vNo;
    startStationLevel();
    ASSERT_GT(countStation(), 0);
    EXPECT_TRUE(lv.doorButton->activeSelf());
    EXPECT_EQ(field<int>(bus, "rand"), k.chosen);
    EXPECT_FALSE(shown(hudControls));
    // The vehicle number is static and outlives the level, so it is put back for whatever starts
    // next.
    level::VehicleManager::vNo = 0;
  }
}

TEST_F(StationWorkTest, ADoorPressBoardsTheChosenAndHandsBackWithTheDoorSoundOnClosingOnly) {
  startStationLevel();
  ASSERT_GT(countStation(), 0);
  auto& sounds = audio::AudioSystem::of(engine);
  const auto mark = sounds.total();
  auto* leaf = bus->doors->child(0)->getComponent<animation::Animator>();
  lv.controls->BusDoor();
  EXPECT_TRUE(leaf->getBool("dooropen"));
  EXPECT_EQ(sounds.count("busdoor", mark), 0);
  // The limit lies above the 20 s after which boarding gives up, so a hand-back alone would not
  // prove that anyone boarded; the sitting count of 3 does.
  ASSERT_TRUE(runUntil([&] { return shown(hudControls); }, 21));
  EXPECT_EQ(BusWorking::passengerSittingCount, 3);
  EXPECT_TRUE(leaf->getBool("doorclose"));
  EXPECT_EQ(sounds.count("busdoor", mark), 1);
  EXPECT_FALSE(body->freezePositionX);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
  // The next press sends them back out; the doors close once all have turned at the exit.
  lv.controls->BusDoor();
  // The mark is still the one from before the first press, so 2 means one sound for each of the
  // two closings.
  ASSERT_TRUE(runUntil([&] { return leaf->getBool("doorclose") && sounds.count("busdoor", mark) == 2; }, 21));
  for (auto* r : riders) EXPECT_TRUE(r->walkedOut());
}

TEST_F(StationWorkTest, BoardingGivesUpAfterTwentySecondsAndLeavesAFrozenGameFrozen) {
  startStationLevel();
  ASSERT_GT(countStation(), 0);
  // With no speed the riders cannot reach their seats, which leaves the timeout as the one way to
  // the hand-back: not yet at 19.5 s, done by 20.1 s.
  for (auto* r : riders) r->mover()->speed = 0;  // they never get there
  lv.controls->BusDoor();
  run(19.5);
  EXPECT_FALSE(shown(hudControls));
  run(0.6);
  EXPECT_TRUE(shown(hudControls));
  // A finished level keeps its time stopped. The hand-back must leave the scale at 0 here, where
  // in normal play it ends at 1.
  gamestate::Constants::LevelOver = true;
  engine.setTimeScale(0);
  bus->BackToControls();
  EXPECT_FLOAT_EQ(engine.timeScale(), 0);
}

TEST_F(StationWorkTest, ThePickUpAndStationBarsAreApartAndAnySlotExitHidesTheStationBar) {
  startAt(8);  // a stop level: station work off
  placeTruckOn(stop);
  ASSERT_TRUE(runUntil([&] { return pickUpBar() >= 0.5f; }, 1));
  busBar->setActive(true);
  busBar->getComponent<ui::Image>()->setFillAmount(0.4f);
  // One slot exit affects both bars differently: the station bar is hidden and emptied, while the
  // pick-up bar is emptied but stays in view.
  slotOf(stop, 0)->setActive(false);
  frames();
  EXPECT_FALSE(shown(busBar));
  EXPECT_FLOAT_EQ(stationBar(), 0);
  EXPECT_TRUE(shown(pickupBar));
  EXPECT_FLOAT_EQ(pickUpBar(), 0);
}

TEST_F(StationWorkTest, DoorPressesMovePassengersThroughTheirPoses) {
  startStationLevel();
  ASSERT_GT(countStation(), 0);
  PassengerController* rider = riders[0];
  PassengerController* bystander = riders[1];
  // A set of three is chosen whole, so a passenger who was not chosen has to be made by hand,
  // after the count and before the door press.
  bystander->ActiveNow = false;
  struct Pose {
    bool idle, walk, sit, stand;
  };
  auto poseOf = [&](PassengerController* p) {
    return Pose{pose(p, "isidle"), pose(p, "iswalk"), pose(p, "issit"), pose(p, "isstand")};
  };
  auto expectPose = [&](PassengerController* p, Pose want, const char* when) {
    Pose got = poseOf(p);
    EXPECT_EQ(got.idle, want.idle) << when;
    EXPECT_EQ(got.walk, want.walk) << when;
    EXPECT_EQ(got.sit, want.sit) << when;
    EXPECT_EQ(got.stand, want.stand) << when;
  };
  expectPose(rider, {true, false, false, false}, "starting pose");
  lv.controls->BusDoor();
  expectPose(rider, {false, true, false, false}, "walking in");
  expectPose(bystander, {true, false, false, false}, "not chosen");
  ASSERT_TRUE(runUntil([&] { return rider->seated(); }, 10));
  // Sitting is set on top of walking: the walk parameter stays true until the passenger stands up.
  expectPose(rider, {false, true, true, false}, "seated");
  EXPECT_EQ(rider->transform().localRotation(), engine::Quat::identity());
  EXPECT_EQ(field<int>(rider, "lastindex"), 3);
  lv.controls->BusDoor();
  expectPose(rider, {false, false, false, true}, "standing up");
  // Standing up takes three seconds: at 2.9 s the exit has not begun, and at 3.1 s the passenger
  // is walking.
  run(2.9);
  EXPECT_FALSE(field<bool>(rider, "exitedPerson"));
  run(0.2);
  expectPose(rider, {false, true, false, false}, "walking out");
  // Seated at index 3, the passenger starts the way out at 2, the point before it.
  EXPECT_EQ(rider->mover()->startPoint, 2);
  ASSERT_TRUE(runUntil([&] { return rider->walkedOut(); }, 10));
  expectPose(rider, {true, false, false, false}, "turned, idle");
  EXPECT_NEAR(engine::angleBetween(rider->transform().localRotation(), engine::Quat::euler(0, -90, 0)), 0, 0.01);
  EXPECT_EQ(rider->mover()->currentWaypoint(), 0);
}

TEST_F(StationWorkTest, SitNowActsOnceAndTurningAroundOrWalkingOutBeforeSittingIsSafe) {
  startStationLevel();
  PassengerController* rider = riders[0];
  rider->SitNow();
  // The second call must change nothing; counting the same passenger twice would make the shared
  // sitting count 2.
  rider->SitNow();
  EXPECT_EQ(BusWorking::passengerSittingCount, 1);
  PassengerController* early = riders[1];
  const engine::Quat before = early->transform().localRotation();
  // This passenger has neither sat nor walked, so a request to turn must leave its rotation and
  // its pose alone.
  early->StopAndTurnArround();
  EXPECT_EQ(early->transform().localRotation(), before);
  EXPECT_TRUE(pose(early, "isidle"));  // its starting pose, untouched
  // Out before it ever sat: from the waypoint it stands at, never from -1.
  early->walkNow();
  EXPECT_EQ(early->mover()->startPoint, 0);
  // Half a second is enough, because it already stands at waypoint 0, where the way out ends.
  run(0.5);
  EXPECT_TRUE(early->walkedOut());
}

}  // namespace
}  // namespace missiontest
