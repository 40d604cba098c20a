// The vehicle's mission triggers: the pump (vehicle held, panel opened, the fuel bar once
// the opening has played, the level complete after the bar), water (the level fails), and
// the door animation.
#include "level/level_world.h"
#include "level/vehicle_manager.h"
#include "missions/bus_working.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace leveltest {
namespace {

using missions::BusWorking;

// The level's own player truck and its mission component, with doors to animate and a
// pump and a lake to be driven into (shown around the standing truck).
class BusWorkingTest : public LevelWorld {
 protected:
  // pump and water stay null until this hook has run while the level is built, so a test may use
  // them only after startAt.
  BusWorkingTest() {
    extraBuild = [this](engine::Scene& s, Level&) {
      pump = trigger(s, "Pump", "pumpparking");
      water = trigger(s, "Lake", "water");
    };
  }

  // The box is a trigger, so the truck can overlap it without being pushed away, and the tag tells
  // a pump from a lake.
  static GameObject* trigger(engine::Scene& s, const char* name, const char* tag) {
    GameObject* o = s.createObject(name);
    o->setTag(tag);
    auto* box = o->addComponent<physics::BoxCollider>();
    box->size = {4, 4, 6};
    box->isTrigger = true;
    o->setActive(false);  // driven into by showing it around the standing truck
    return o;
  }
  // The level number has to be stored before startLevel, and the truck can only be looked up after
  // it. The ASSERT leaves this helper alone, not the calling test, so with no truck the test goes
  // on with bus and camera still unset.
  void startAt(int levelno) {
    prefs().setInt("levelno", levelno);
    startLevel();
    truck = engine.findObjectOfType<level::VehicleManager>()->selectedVehicle;
    ASSERT_NE(truck, nullptr);
    bus = truck->getComponent<BusWorking>();
    camera = truck->findChild("fillpos")->getComponent<render::Camera>();
    doors = truck->addChild("Doors");
    for (const char* name : {"Front", "Back"}) {
      // Each door gets its own Animator and a controller that declares both parameters, so a test
      // can read back the bools OpenDoor sets. The single state has no transitions, so the doors
      // never really move.
      auto* animator = doors->addChild(name)->addComponent<animation::Animator>();
      animation::AnimatorController door;
      door.parameters = {"dooropen", "doorclose"};
      door.states = {{"shut", 1, true, {}}};
      animator->setController(door);
    }
    bus->doors = doors;
    // Both triggers are moved onto the truck while still hidden. Activating one later starts the
    // contact at a moment the test picks, without driving.
    for (GameObject* t : {pump, water}) t->transform().setPosition(truck->transform().position());
    lv.controls->ButtonControl();
  }
  bool kinematic() const { return truck->getComponent<physics::Rigidbody>()->isKinematic; }

  GameObject* truck = nullptr;
  GameObject* doors = nullptr;
  GameObject* pump = nullptr;
  GameObject* water = nullptr;
  render::Camera* camera = nullptr;
  BusWorking* bus = nullptr;
};

// Level 1 counts the bar up from 1 to 100 percent and level 2 counts it down from 99 to 0. Each
// case starts its own level, so the second does not depend on the number the first one stored.
TEST_F(BusWorkingTest, PumpHoldsTheTruckOpensThePanelAndRunsTheBarToCompletion) {
  struct Case {
    int levelno;
    const char* first;
    const char* last;
  };
  for (const Case& k : {Case{1, "1 %", "100 %"}, Case{2, "99 %", "0 %"}}) {
    SCOPED_TRACE("level " + std::to_string(k.levelno));
    startAt(k.levelno);
    pump->setActive(true);
    // The pump hides itself when the truck enters it, so its own active flag is the sign that the
    // contact was handled.
    ASSERT_TRUE(runUntil([&] { return !pump->activeSelf(); }, 0.2)) << "the pump was never entered";
    const double enteredAt = engine.time().time;
    EXPECT_TRUE(kinematic());
    EXPECT_TRUE(lv.panelAnimator->getBool("open"));
    EXPECT_TRUE(camera->enabled());
    EXPECT_TRUE(bus->isInvoking("SetFuelBar"));
    // The bar waits for the state the panel was playing on entry (idle) to have played.
    ASSERT_TRUE(runUntil([&] { return lv.percent->text == k.first; }, 1.0));
    // The tolerance is one frame either side of the idle length plus one frame: the first text may
    // appear from the idle length itself up to two frames after it.
    EXPECT_NEAR(engine.time().time - enteredAt, kIdleLength + kDt, kDt + 1e-4);
    ASSERT_TRUE(runUntil([&] { return lv.outcome->done; }, 4.0));
    EXPECT_EQ(lv.percent->text, k.last);
    EXPECT_TRUE(shown(lv.completeDialog));
    EXPECT_EQ(prefs().getInt("levelno"), k.levelno + 1);
    EXPECT_TRUE(kinematic());  // held for the rest of the level
  }
}

// The pump is shown a second time under the truck that is already held. It must hide again, yet
// the level has to end with the cash of one completion, 2000.
TEST_F(BusWorkingTest, PumpWorksOncePerLevel) {
  startAt(1);
  pump->setActive(true);
  ASSERT_TRUE(runUntil([&] { return !pump->activeSelf(); }, 0.2));
  frames(20);
  pump->setActive(true);  // shown again under the standing truck
  frames(2);
  EXPECT_FALSE(pump->activeSelf());
  ASSERT_TRUE(runUntil([&] { return lv.outcome->done; }, 4.0));
  EXPECT_EQ(prefs().getInt("cash"), 2000);
}

TEST_F(BusWorkingTest, WaterFailsTheLevelOnce) {
  startAt(3);
  water->setActive(true);
  ASSERT_TRUE(runUntil([&] { return lv.outcome->done; }, 0.2));
  EXPECT_TRUE(shown(lv.failDialog));
  // LevelOver is a static flag, so it is read from the class and not from this level's objects.
  EXPECT_TRUE(gamestate::Constants::LevelOver);
  // A failure leaves the stored level at 3, so the same level is played again; a completion would
  // have made it 4.
  EXPECT_EQ(prefs().getInt("levelno"), 3);
}

// Completing first moves the stored level from 3 to 4. Entering the water afterwards must neither
// show the fail dialog nor touch that number.
TEST_F(BusWorkingTest, WaterAfterCompletionChangesNothing) {
  startAt(3);
  lv.outcome->LevelComplete();
  engine.setTimeScale(1);  // physics steps only run at a scale above 0
  water->setActive(true);
  frames(5);
  EXPECT_FALSE(shown(lv.failDialog));
  EXPECT_EQ(prefs().getInt("levelno"), 4);
}

TEST_F(BusWorkingTest, DoorsOpenSilentlyAndCloseWithTheDoorSound) {
  startAt(1);
  auto& sounds = audio::AudioSystem::of(engine);
  // The running total is kept as a mark, so the counts below take in only sounds played after this
  // point and not those of the level start.
  const auto mark = sounds.total();
  bus->OpenDoor(true);
  for (const auto& door : doors->children()) {
    auto* animator = door->getComponent<animation::Animator>();
    EXPECT_TRUE(animator->getBool("dooropen"));
    EXPECT_FALSE(animator->getBool("doorclose"));
  }
  EXPECT_EQ(sounds.count("busdoor", mark), 0);
  bus->OpenDoor(false);
  for (const auto& door : doors->children()) {
    auto* animator = door->getComponent<animation::Animator>();
    EXPECT_FALSE(animator->getBool("dooropen"));
    EXPECT_TRUE(animator->getBool("doorclose"));
  }
  // One sound is expected for the whole call although two doors close, so the sound belongs to
  // OpenDoor and not to each door.
  EXPECT_EQ(sounds.count("busdoor", mark), 1);
}

// Everything BackToControls must restore is first put in the opposite state: controls and map
// hidden, body frozen, handbrake on, time stopped. Without that the checks would pass even if the
// call did nothing.
TEST_F(BusWorkingTest, BackToControlsHandsTheTruckBack) {
  startAt(1);
  GameObject* hudControls = lv.controls->vehicleUiControls;
  GameObject* miniMap = engine.createObject("MiniMap");
  bus->vehicleControls = hudControls;
  bus->MiniMap = miniMap;
  bus->SpeedUppassengers = lv.speedUp;
  auto* body = truck->getComponent<physics::Rigidbody>();
  body->freezePositionX = body->freezePositionZ = body->freezeRotationY = true;
  hudControls->setActive(false);
  miniMap->setActive(false);
  lv.speedUp->setActive(true);
  lv.backlights->setActive(true);
  lv.receiver->handbrake = 1;
  engine.setTimeScale(0);
  bus->BackToControls();
  EXPECT_TRUE(hudControls->activeSelf());
  EXPECT_TRUE(miniMap->activeSelf());
  EXPECT_FALSE(lv.speedUp->activeSelf());
  EXPECT_FALSE(body->freezePositionX || body->freezePositionZ || body->freezeRotationY);
  EXPECT_FLOAT_EQ(lv.receiver->handbrake, 0);  // pressed, then released
  EXPECT_FALSE(lv.backlights->activeSelf());
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
}

// Both calls are scheduled by name from the same moment, so their delays overlap. The map goes at
// 1.5 s, and the further 8.5 s reach the 10 s of the completion.
TEST_F(BusWorkingTest, MiniMapAndCompletionByName) {
  startAt(4);
  GameObject* miniMap = engine.createObject("MiniMap");
  bus->MiniMap = miniMap;
  bus->invoke("miniMapDelay_Off", 1.5f);
  bus->invoke("GameComplete", 10);
  run(1.5);
  EXPECT_FALSE(miniMap->activeSelf());
  EXPECT_FALSE(lv.outcome->done);
  run(8.5);
  EXPECT_TRUE(lv.outcome->done);
  EXPECT_EQ(prefs().getInt("levelno"), 5);
}

// Invoking by name needs these operations to be found in the type table, so a renamed or dropped
// entry shows up here as a null lookup.
TEST_F(BusWorkingTest, ScheduledCallsAndPrivateStateAreInTheDescribeTable) {
  const engine::TypeInfo& type = BusWorking::staticType();
  for (const char* op : {"GameComplete", "miniMapDelay_Off", "SetFuelBar", "OpenDoor"})
    EXPECT_NE(type.operation(op), nullptr) << op;
  for (const char* field : {"park1", "park4", "parkingobj", "stationPassengers", "parkingcomplete", "rand",
                            "taskTotal", "checkDirection", "fillpos", "passengerSittingCount", "camcontrol"})
    EXPECT_NE(type.field(field), nullptr) << field;
  startAt(1);
  // std::get throws if the field holds another type, so this checks the declared type as well as
  // the object that was found.
  EXPECT_EQ(std::get<engine::GameObject*>(type.field("fillpos")->get(bus)), truck->findChild("fillpos"));
}

}  // namespace
}  // namespace leveltest
