// Parking slots, the pick-up hold at a stop, the final parking place, the "over" obstacles
// and the traffic hold, on the level's own truck.
#include "missions/mission_world.h"

namespace missiontest {
namespace {

using missions::checkparking;

// Puts the truck on stops, final places and traffic lanes of a loaded level, lets frames run, and
// reads the outcome from checkparking's statics, the bars, the walkers and the stored cash. The
// usual path is: four slots touched, the bar fills, `parksucces` rises and the hold starts,
// passengers board and pay, and `parksucces` falls again. Once the target has boarded, the final
// place shows, and parking there lets the riders out and completes the level. Starting cash and
// layout options have to be set before startAt, which loads the level with them.
class CheckParkingTest : public MissionWorld {
 protected:
  // Frames from placing the truck on `place` until the pick-up counts; -1 when it never does.
  int framesToCount(GameObject* place, int atMost = 60) {
    // The frame is run before the flag is read, so a success returns at least 1 and callers can
    // test for a result above 0.
    placeTruckOn(place);
    for (int f = 1; f <= atMost; ++f) {
      frames();
      if (checkparking::parksucces) return f;
    }
    return -1;
  }
  // Frames from placing the truck on `place` until the final parking lets the riders out.
  bool finalCount(GameObject* place) {
    placeTruckOn(place);
    // The first rider becoming visible is the sign that the final parking has counted; false means
    // it stayed hidden for 1.5 seconds.
    return runUntil([&] { return shown(dropWalkersGroup->child(0)); }, 1.5);
  }
  // The count is static, yet tests that call startAt in a loop rely on it starting from zero again
  // with each load.
  int boarded() const { return checkparking::passengerloadcount; }
  void makeReadyAgain(GameObject* place) {
    for (int i = 0; i < 2; ++i) place->child(i)->setActive(true);
  }
};

TEST_F(CheckParkingTest, ThreeOfFourSlotsFillNothing) {
  for (int missing = 0; missing < 4; ++missing) {
    SCOPED_TRACE("slot park" + std::to_string(missing + 1) + " missing");
    startAt(8);
    slotOf(stop, missing)->setActive(false);
    // A full bar takes 20 frames and counts on the next, so 40 frames without a count is well past
    // the point where four slots would have succeeded.
    EXPECT_EQ(framesToCount(stop, 40), -1);
    EXPECT_FLOAT_EQ(pickUpBar(), 0);
  }
}

TEST_F(CheckParkingTest, FourSlotsFillAStepAFrameAndCountOnceFull) {
  startAt(8);
  placeTruckOn(stop);
  ASSERT_TRUE(runUntil([&] { return pickUpBar() > 0; }, 0.5));
  // The wait above stops on the first frame with a filled step, so entry 0 is 0.05, entry 19 is 1
  // and entry 20 is the emptied bar.
  std::vector<float> fills{pickUpBar()};
  // The cap of 40 ends the loop if the count never comes, leaving the assertion below to report
  // it.
  while (!checkparking::parksucces && fills.size() < 40) {
    frames();
    fills.push_back(pickUpBar());
  }
  ASSERT_TRUE(checkparking::parksucces);
  // 0.05 a frame to full (20 frames), counted on the frame after, and the bar emptied.
  ASSERT_EQ(fills.size(), 21u);
  // Compares the 19 neighbouring pairs within the first 20 entries; the drop from 1 to 0 at the
  // count is left out because it is no fill step.
  for (std::size_t i = 0; i + 1 < 20; ++i) EXPECT_NEAR(fills[i + 1] - fills[i], 0.05f, 1e-5) << "frame " << i;
  EXPECT_FLOAT_EQ(fills[19], 1);
  EXPECT_FLOAT_EQ(fills.back(), 0);
  EXPECT_TRUE(shown(pickupBar));
}

TEST_F(CheckParkingTest, LeavingOneSlotEmptiesTheBarAndARefillStartsFromZero) {
  startAt(8);
  placeTruckOn(stop);
  ASSERT_TRUE(runUntil([&] { return pickUpBar() >= 0.5f; }, 1.0));
  slotOf(stop, 2)->setActive(false);
  frames();
  EXPECT_FLOAT_EQ(pickUpBar(), 0);
  EXPECT_TRUE(shown(pickupBar));  // emptied, still shown
  frames(10);
  EXPECT_FLOAT_EQ(pickUpBar(), 0);
  EXPECT_FALSE(checkparking::parksucces);
  slotOf(stop, 2)->setActive(true);
  ASSERT_TRUE(runUntil([&] { return pickUpBar() > 0; }, 0.5));
  // One step on the first filling frame shows that nothing of the earlier half bar was kept; a
  // resumed fill would read 0.5 or more here.
  EXPECT_NEAR(pickUpBar(), 0.05f, 1e-5);
  // With 0.05 already in, 19 more steps are needed to reach 1, whereas a bar resumed from the half
  // would be full after about ten.
  EXPECT_GE(framesToCount(stop), 19);
}

TEST_F(CheckParkingTest, TheBarFillsAndCountsWhilePaused) {
  startAt(8);
  placeTruckOn(stop);
  ASSERT_TRUE(runUntil([&] { return pickUpBar() > 0; }, 0.5));
  engine.setTimeScale(0);
  // One step is in already: 19 of these frames bring the bar to 1 and the twentieth counts, so the
  // fill goes by frames and not by scaled time.
  frames(20);
  EXPECT_TRUE(checkparking::parksucces);
  // Passenger 0 is sent by the count itself with no wait before it, which is why it walks even at
  // time scale 0.
  EXPECT_TRUE(walking(0));
  // The hold's routines wait in scaled time: passenger 1 is not sent while frozen.
  frames(120);
  EXPECT_FALSE(walking(1));
  EXPECT_TRUE(checkparking::parksucces);
}

TEST_F(CheckParkingTest, StopPassengersAreSentAtOnceThenAboutASecondLaterAndTheHoldEndsAboutThreeSecondsIn) {
  startAt(8);
  ASSERT_GT(framesToCount(stop), 0);
  const double heldAt = engine.time().time;
  EXPECT_TRUE(walking(0));
  EXPECT_FALSE(walking(1));
  EXPECT_FALSE(shown(hudControls));
  EXPECT_TRUE(bodyPause->paused());
  EXPECT_FLOAT_EQ(lv.receiver->handbrake, 1);
  EXPECT_FALSE(shown(stop->child(0)));  // markers hidden in the hold
  EXPECT_EQ(follow->playerCar, truck);
  // -1 stands for not sent yet; a passenger who never sets off keeps it and fails the checks near
  // 1.0 below.
  double sent1 = -1, sent2 = -1;
  ASSERT_TRUE(runUntil([&] {
    const double t = engine.time().time - heldAt;
    // A passenger who has boarded is inactive and may no longer be walking, so either sign counts
    // as sent. Only the first frame that shows it is kept.
    if (sent1 < 0 && (!stopWalkers[1]->activeSelf() || walking(1))) sent1 = t;
    if (sent2 < 0 && (!stopWalkers[2]->activeSelf() || walking(2))) sent2 = t;
    return !checkparking::parksucces;
  }, 5));
  const double released = engine.time().time - heldAt;
  // Passengers 1 and 2 share the same expected second: after the first one they go together, not
  // one after the other.
  EXPECT_NEAR(sent1, 1.0, 0.1);
  EXPECT_NEAR(sent2, 1.0, 0.1);
  EXPECT_NEAR(released, 3.0, 0.15);
  // The controls, the body and the handbrake are read one frame after the flag falls, not on the
  // same frame.
  frames();
  EXPECT_TRUE(shown(hudControls));
  EXPECT_FALSE(bodyPause->paused());
  EXPECT_FLOAT_EQ(lv.receiver->handbrake, 0);
}

TEST_F(CheckParkingTest, EachBoardingPaysAThousandAndCountsOne) {
  prefs().setInt("cash", 250);
  startAt(8);
  ASSERT_GT(framesToCount(stop), 0);
  // Every frame: 1000 for each passenger on board, and the text shows the stored total.
  ASSERT_TRUE(runUntil([&] {
    // Checked inside the polling, so the fare and the count have to change in the same frame: with
    // two on board the purse must hold 2250.
    EXPECT_EQ(cash(), 250 + 1000 * boarded());
    // Until someone boards the text is compared with itself, because it need not show the stored
    // total before the first fare.
    EXPECT_EQ(lv.cash->text, boarded() > 0 ? std::to_string(cash()) : lv.cash->text);
    return boarded() == 3;
  }, 4));
  EXPECT_EQ(cash(), 3250);
  EXPECT_EQ(lv.cash->text, "3250");
  for (GameObject* w : stopWalkers) EXPECT_FALSE(w->activeSelf());
  EXPECT_TRUE(dollar->getComponent<animation::Animation>()->isPlaying());
}

// Fares add as rewards and purchases do: a balance near the top stays there, never wraps.
TEST_F(CheckParkingTest, AFareOnAFullPurseSaturates) {
  // Only 647 below the largest int: the first fare of 1000 already passes the top, and the other
  // two have to leave the balance there.
  prefs().setInt("cash", 2147483000);
  startAt(8);
  ASSERT_GT(framesToCount(stop), 0);
  ASSERT_TRUE(runUntil([&] { return boarded() == 3; }, 4));
  EXPECT_EQ(cash(), std::numeric_limits<int>::max());
  EXPECT_EQ(lv.cash->text, std::to_string(std::numeric_limits<int>::max()));
}

TEST_F(CheckParkingTest, AWalkerFollowsTheDoorAndOneWhoseRayNeverMeetsTheTruckStaysOnTheDoor) {
  startAt(8);
  stopWalkers[0]->transform().setLocalRotation(engine::Quat::euler(0, 90, 0));  // facing away
  ASSERT_GT(framesToCount(stop), 0);
  frames(5);
  // Moved while walker 0 is on its way, so ending at the door's new position proves that it
  // follows the door and not a point taken at the start.
  door->transform().setLocalPosition(MissionLayout::doorPoint + Vec3{0, 0, 1.5f});  // as if the truck rolled on
  run(2.5);
  EXPECT_NEAR(distance(stopWalkers[0]->transform().position(), door->transform().position()), 0, 1e-3);
  EXPECT_TRUE(stopWalkers[0]->activeSelf());
  EXPECT_TRUE(walking(0));
  // Walker 0 has arrived but is neither hidden nor counted, since boarding needs its ray to meet
  // the truck; the other two board as usual.
  EXPECT_EQ(boarded(), 2);
}

TEST_F(CheckParkingTest, WhilePausedStopPassengersWalkButTheHoldDropOffAndEndingStandStill) {
  startAt(8);
  ASSERT_GT(framesToCount(stop), 0);
  engine.setTimeScale(0);
  // Walker 0 was sent before the freeze and its walk does not use scaled time; walkers 1 and 2 are
  // still waiting for their second to pass.
  ASSERT_TRUE(runUntil([&] { return boarded() == 1; }, 2));  // walker 0 walks on
  frames(200);
  EXPECT_TRUE(checkparking::parksucces);  // the release waits in scaled time
  engine.setTimeScale(1);
  ASSERT_TRUE(runUntil([&] { return !checkparking::parksucces; }, 4));
  ASSERT_EQ(boarded(), 3);
  frames(2);
  ASSERT_TRUE(shown(finalPlace));
  ASSERT_TRUE(finalCount(finalPlace));
  // Lets the drop-off get going first, so that an unchanged position after the freeze comes from
  // the pause.
  frames(5);
  engine.setTimeScale(0);
  const Vec3 rider = dropWalkersGroup->child(0)->transform().position();
  frames(200);
  EXPECT_EQ(dropWalkersGroup->child(0)->transform().position(), rider);
  EXPECT_FALSE(lv.outcome->done);  // the ending waits in scaled time
  engine.setTimeScale(1);
  ASSERT_TRUE(runUntil([&] { return lv.outcome->done; }, 2));
}

TEST_F(CheckParkingTest, WithTargetZeroTheFinalPlaceShowsOnFrameOneAndTheFirstCountEndsTheLevel) {
  startAt(5);
  EXPECT_TRUE(shown(finalPlace));
  // The target is zero, so this ordinary stop takes the final branch: riders come out and the
  // ending starts, while `parksucces` stays false because there is no pick-up hold.
  ASSERT_TRUE(finalCount(stop));  // any parking place is the final one now
  const double counted = engine.time().time;
  EXPECT_FALSE(checkparking::parksucces);
  EXPECT_FALSE(shown(hudControls));
  EXPECT_TRUE(bodyPause->paused());
  EXPECT_FALSE(engineSound->enabled());
  EXPECT_TRUE(cameras->rotatecam);
  EXPECT_EQ(cameras->campositions, truck->findChild("campos"));
  for (const auto& rider : dropWalkersGroup->children()) EXPECT_TRUE(rider->activeSelf());
  ASSERT_TRUE(runUntil([&] { return lv.outcome->done; }, 2));
  EXPECT_NEAR(engine.time().time - counted, 1.5, 0.05);
  EXPECT_TRUE(shown(lv.completeDialog));
  // Completing level 5 stores 6 as the level to play next.
  EXPECT_EQ(prefs().getInt("levelno"), 6);
}

TEST_F(CheckParkingTest, TheFinalPlaceStaysHiddenUntilTheTargetHasBoardedAndTheHoldIsOver) {
  startAt(8);
  EXPECT_EQ(level::LevelManager::passenger, 3);
  EXPECT_EQ(level::LevelManager::lastparking, finalPlace);
  EXPECT_FALSE(shown(finalPlace));
  EXPECT_TRUE(shown(pickupBar));
  ASSERT_GT(framesToCount(stop), 0);
  ASSERT_TRUE(runUntil([&] {
    EXPECT_FALSE(shown(finalPlace)) << "shown after " << boarded();
    return boarded() == 3;
  }, 4));
  // The last passenger boards before the three-second hold is over, so this separates the two
  // conditions: the target is met but the truck is still held.
  EXPECT_FALSE(shown(finalPlace));
  ASSERT_TRUE(runUntil([&] { return shown(finalPlace); }, 3));
  EXPECT_FALSE(checkparking::parksucces);
}

TEST_F(CheckParkingTest, ASecondStopFiveSecondsAfterTheFirstSendsAllThree) {
  startAt(11);
  ASSERT_GT(framesToCount(stop), 0);
  const double firstAt = engine.time().time;
  ASSERT_TRUE(runUntil([&] { return !checkparking::parksucces; }, 4));
  ASSERT_EQ(boarded(), 3);
  driveOff();
  // Leaves at 4.6 seconds after the first count; filling the second bar takes up the rest, which
  // puts the second count near five seconds.
  ASSERT_TRUE(runUntil([&] { return engine.time().time - firstAt >= 4.6; }, 5));
  ASSERT_GT(framesToCount(secondStop), 0);
  ASSERT_TRUE(runUntil([&] { return !checkparking::parksucces; }, 5));
  frames();
  EXPECT_EQ(boarded(), 6);
  EXPECT_EQ(cash(), 6000);
}

TEST_F(CheckParkingTest, APickUpWithoutItsPassengersStillHoldsAndReleases) {
  struct Case {
    const char* name;
    bool group;
    int passengers;
    int boards;
  };
  for (const Case& k : {Case{"no passenger group", false, 0, 0}, Case{"one passenger", true, 1, 1}}) {
    SCOPED_TRACE(k.name);
    // The options shape the level while it loads, so they must be set before startAt.
    options.stopGroup = k.group;
    options.stopPassengers = k.passengers;
    startAt(8);
    ASSERT_GT(framesToCount(stop), 0);
    const double heldAt = engine.time().time;
    ASSERT_TRUE(runUntil([&] { return !checkparking::parksucces; }, 5));
    // The release keeps its three seconds whether nobody or one passenger boards; it does not wait
    // for a number of boardings.
    EXPECT_NEAR(engine.time().time - heldAt, 3.0, 0.15);
    frames();
    EXPECT_TRUE(shown(hudControls));
    EXPECT_EQ(boarded(), k.boards);
  }
}

TEST_F(CheckParkingTest, SlotsUnderTheMarkersEndTheContactWhileContactsGoingOnProlongTheHold) {
  struct Case {
    bool underMarkers;
    bool heldAtFourSeconds;
  };
  for (const Case& k : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(k.underMarkers ? "slots under the markers" : "slots beside the markers");
    // The hold hides the markers. Slots placed under them go inactive too, which ends the contact
    // and clears `park1`; slots beside them stay touched, so the bar can fill and count again and
    // the hold outlasts its three seconds.
    options.slotsUnderMarkers = k.underMarkers;
    startAt(11);  // a target beyond one stop: a count after the release is a pick-up again
    ASSERT_GT(framesToCount(stop), 0);
    run(4);
    EXPECT_EQ(checkparking::parksucces, k.heldAtFourSeconds);
    EXPECT_EQ(field<bool>(pickup, "park1"), !k.underMarkers);
    // Recounts within the hold go on sending the stop's passengers where they left off.
    EXPECT_EQ(boarded(), 3);
  }
}

TEST_F(CheckParkingTest, AReleasedHoldSendsNoneOfTheNextStopsPassengers) {
  startAt(11);
  ASSERT_GT(framesToCount(stop), 0);
  ASSERT_TRUE(runUntil([&] { return !checkparking::parksucces; }, 5));
  ASSERT_EQ(boarded(), 3);
  // Straight on to the next stop's end line: its two front slots touched, no count.
  const Vec3 at = secondStop->transform().position() + secondStop->transform().forward() * 6;
  // Takes the stop's own heading so that the truck lines up with it and its front slots are the
  // ones touched.
  placeTruck(at, secondStop->transform().rotation().eulerAngles().y);
  // As long as a whole hold, so a routine left over from the first stop would have had time to
  // send someone.
  run(3);
  EXPECT_FALSE(checkparking::parksucces);
  // The pick-up has already switched to the second stop, so anything still being sent would come
  // from this group; the checks below would see it.
  EXPECT_EQ(field<GameObject*>(pickup, "parkingobj"), secondStop);
  GameObject* waiting = secondStop->findChild("passenger");
  ASSERT_NE(waiting, nullptr);
  for (const auto& p : waiting->children()) {
    EXPECT_TRUE(p->activeSelf()) << p->name();
    EXPECT_FALSE(p->getComponent<missions::characterMovement>()->enabled()) << p->name();
  }
  EXPECT_EQ(boarded(), 3);
  EXPECT_EQ(cash(), 3000);
}

TEST_F(CheckParkingTest, AnObstacleTaggedOverFailsTheLevelOnceAndNothingActsAfterAnOutcome) {
  struct Case {
    const char* name;
    bool completeFirst;
  };
  for (const Case& k : {Case{"over fails the level", false}, Case{"over after the completion", true}}) {
    SCOPED_TRACE(k.name);
    startAt(2);
    GameObject* block = engine.createObject("Road Block");
    block->setTag("over");
    block->transform().setPosition({-40, 0, -20});
    block->addComponent<physics::BoxCollider>()->size = {4, 3, 2};
    if (k.completeFirst) lv.outcome->LevelComplete();
    // The truck rolls only while scaled time runs, so the scale is set to 1 whatever the
    // completion left it at.
    engine.setTimeScale(1);
    placeTruck({-40, 0, -26});
    // The block's near face is at z = -21, 5 m ahead of the truck's origin; 10 m/s for 0.8 seconds
    // covers up to 8 m, enough to meet it.
    body->velocity = {0, 0, 10};
    run(0.8);
    EXPECT_EQ(shown(lv.failDialog), !k.completeFirst);
    EXPECT_EQ(shown(lv.completeDialog), k.completeFirst);
    // Completing level 2 stores 3 and the crash afterwards leaves it so; the crash alone keeps 2.
    EXPECT_EQ(prefs().getInt("levelno"), k.completeFirst ? 3 : 2);
    if (!k.completeFirst) {
      ASSERT_NE(lv.outcome->failCauseText, nullptr);
      EXPECT_EQ(lv.outcome->failCauseText->text, "The tanker crashed into an obstacle.");
    }
  }
}

TEST_F(CheckParkingTest, ALateEndingAfterAFailureChangesNothing) {
  startAt(5);
  ASSERT_TRUE(finalCount(stop));
  lv.outcome->LevelFail();
  engine.setTimeScale(1);
  // Longer than the 1.5 seconds the pending ending waits, so it has come due by the time the
  // dialogs are read.
  run(2);
  EXPECT_TRUE(shown(lv.failDialog));
  EXPECT_FALSE(shown(lv.completeDialog));
  EXPECT_EQ(prefs().getInt("levelno"), 5);
}

TEST_F(CheckParkingTest, EachLeavingTrafficCarGetsItsOwnSpeedBack) {
  startAt(14);
  ASSERT_EQ(cars.size(), 2u);
  // Path cars stand for a truck across their lane before they reach it; blind to it they
  // come into its volume as cars do that the truck turns or backs into.
  for (GameObject* car : cars) car->getComponent<waypoints::NavigationMover>()->lookAhead = 0;
  placeTruck(kTrafficSpot);
  auto speedOf = [](GameObject* car) { return car->getComponent<waypoints::NavigationAgent>()->speed; };
  // Both cars come round into the truck's trigger volume and stand there.
  ASSERT_TRUE(runUntil([&] { return speedOf(cars[0]) == 0 && speedOf(cars[1]) == 0; }, 15));
  // This field holds one speed at a time, here that of one of the two cars. Giving both cars this
  // value would make one of them wrong, so each car's own speed has to be kept apart.
  const float last = field<float>(pickup, "traficspeed");
  EXPECT_TRUE(last == 6 || last == 8) << last;
  driveOff();
  frames(3);
  EXPECT_FLOAT_EQ(speedOf(cars[0]), 6);
  EXPECT_FLOAT_EQ(speedOf(cars[1]), 8);
}

TEST_F(CheckParkingTest, DropOffWalkersReachThePointAndKeepFacingItOrStandStillWithoutOne) {
  struct Case {
    const char* name;
    int level;  // 5: target 0 with a final place; 2: a tanker level with none
    bool dropOffPoint;
  };
  for (const Case& k : {Case{"drop-off point", 5, true}, Case{"final place without child 2", 5, false},
                        Case{"no final place", 2, false}}) {
    SCOPED_TRACE(k.name);
    options.dropOffPoint = k.dropOffPoint;
    startAt(k.level);
    // The tanker level has no final place, so the station serves as the place to park there.
    ASSERT_TRUE(finalCount(finalPlace ? finalPlace : station));
    GameObject* rider = dropWalkersGroup->child(0);
    const double counted = engine.time().time;
    const Vec3 from = rider->transform().position();
    ASSERT_TRUE(runUntil([&] { return lv.outcome->done; }, 2));
    EXPECT_NEAR(engine.time().time - counted, 1.5, 0.05);
    // Without a point to walk to, the riders are still let out and the level still ends after 1.5
    // seconds, but they stay where they appeared.
    if (!k.dropOffPoint) {
      EXPECT_EQ(rider->transform().position(), from);
      continue;
    }
    // 0.06 a step, a step every 0.01 s (one a frame here).
    EXPECT_GT(distance(rider->transform().position(), from), 1);
    engine.setTimeScale(1);
    run(6);
    EXPECT_NEAR(distance(rider->transform().position(), dropOff->transform().position()), 0, 1e-3);
    const engine::Quat facing = rider->transform().rotation();
    run(0.5);
    EXPECT_EQ(rider->transform().rotation(), facing);  // at the point: no turn, no NaN
    EXPECT_TRUE(rider->getComponent<animation::Animation>()->isPlaying(missions::kWalkClip));
  }
}

TEST_F(CheckParkingTest, TheDescribeTableListsEveryField) {
  // Tests read members such as `park1` and `parkingobj` by name through this table, so a renamed
  // or dropped entry breaks those lookups at run time and not when compiling.
  const engine::TypeInfo& type = checkparking::staticType();
  for (const char* f : {"park1", "park2", "park3", "park4", "traficspeed", "parkingbar", "controls", "parkingcomplete",
                        "parkingobj", "gamecond", "passenger", "parksucces", "passengerloadcount", "done", "campos",
                        "passengerloaded", "done1", "controllers", "count"})
    EXPECT_NE(type.field(f), nullptr) << f;
  EXPECT_TRUE(type.field("parksucces")->isStatic);
}

}  // namespace
}  // namespace missiontest
