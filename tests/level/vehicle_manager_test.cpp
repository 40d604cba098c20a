// VehicleManager: spawning the stored vehicle on the level's career or free-mode start point
// (after the level set-up has read the level number), the hand-over to the camera, the
// controls and the mini-map, missing start points and vehicles, the vehicle-sound switch
// against "sounds", and the next-vehicle button.
#include "level/vehicle_manager.h"

#include <climits>

#include "game-state/pref_keys.h"
#include "game-state/run_mode.h"
#include "level/camera_controller.h"
#include "level/game_control.h"
#include "level/hud_world.h"
#include "level/level_manager.h"
#include "platform/packages/car-controller/car_camera.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/minimap/mini_map.h"

namespace leveltest {
namespace {

using engine::GameObject;
using engine::Vec3;
using level::VehicleManager;

// Also serves as the first index past the last vehicle.
constexpr int kVehicles = 3;
// The scene has fewer levels than the game, so kLevels + 1 is a valid level number without an
// object here.
constexpr int kLevels = 4;

// Where level N's start points stand (level 3 has no free-mode start point).
Vec3 careerStart(int level) { return {100.0f * level, 0, 10}; }
// Lies on the other side of z = 0 from the career start, so a vehicle put on the wrong one of the
// two fails the position check.
Vec3 freeStart(int level) { return {100.0f * level, 0, -50}; }
// Differs per level, and the free-mode points use its negative, so the heading alone also tells
// which start point was taken.
float startHeading(int level) { return 30.0f * level; }
// Negative x keeps parking places apart from all start points, so a vehicle that was never moved
// can be recognised by its position.
Vec3 parkedAt(int vehicle) { return {-20.0f * (vehicle + 1), 0, 0}; }

class VehicleManagerTest : public HudWorld {
 protected:
  // The mode flag is a global that outlives the scene; left on, it would send the vehicles of
  // later tests to the free-mode points.
  void TearDown() override {
    gamestate::freeMode = false;
    HudWorld::TearDown();
  }

  // The level scene as its builder makes it: the level set-up first, the vehicle manager
  // after it, with its vehicles inactive under it.
  void buildLevel() {
    engine::Scene& scene = engine.newEmptyScene("Level");
    // The creation order matters: the level set-up has to read the level number before the manager
    // looks for a start point. The spawn is finished when build() returns, which is why some tests
    // check results without running a frame.
    engine.build(scene, [this](engine::Scene& s) {
      s.createObject("LevelManager")->addComponent<level::LevelManager>();
      carCamera = s.createObject("FollowCamera")->addComponent<carcontroller::CarCamera>();
      cameras = s.createObject("CameraController")->addComponent<level::CameraController>();
      cameras->smooth = carCamera;
      GameObject* controlsObject = s.createObject("GameControl");
      controlsObject->setActive(false);  // its own start-up (ads, dialogs) is not under test
      controls = controlsObject->addComponent<level::GameControl>();
      map = s.createObject("MiniMap")->addComponent<minimap::MiniMap>();

      levels = s.createObject("Levels");
      for (int n = 1; n <= kLevels; ++n) {
        GameObject* lv = levels->addChild("Level" + std::to_string(n));
        GameObject* career = lv->addChild("Start");
        career->transform().setPosition(careerStart(n));
        career->transform().setEulerAngles({0, startHeading(n), 0});
        if (n == 3) continue;
        lv->addChild("Other");
        GameObject* free = lv->addChild("truckpos");
        free->transform().setPosition(freeStart(n));
        free->transform().setEulerAngles({0, -startHeading(n), 0});
      }

      GameObject* holder = s.createObject("Vehicles");
      for (int v = 0; v < kVehicles; ++v) {
        GameObject* truck = holder->addChild("Truck" + std::to_string(v));
        // Trucks start inactive, so an active one afterwards can only be the manager's doing.
        truck->setActive(false);
        truck->transform().setPosition(parkedAt(v));
        truck->addComponent<carcontroller::CarController>();
        truck->addChild("Body");
        truck->addChild("All Audio Sources");
      }
      // The vehicles are the children of the manager's own object, and a child's position in that
      // list is its vehicle index. A further child placed before the trucks would shift every
      // index.
      manager = holder->addComponent<VehicleManager>();
      manager->campos = cameras;
      manager->controls = controls;
      manager->miniMap = map;
      manager->levels = levels;
    });
  }
  GameObject* truck(int v) const { return manager->gameObject().child(v); }
  // Only a truck the player owns is driven.
  void ownAll() {
    // Ownership is one stored key per vehicle, so it has to be written before buildLevel(), which
    // already picks the vehicle.
    for (int v = 0; v < kVehicles; ++v) prefs().setInt(gamestate::vehicleLockKey(v), gamestate::kOpen);
  }
  GameObject* audioOf(int v) const { return truck(v)->findChild("All Audio Sources"); }

  // Each buildLevel() assigns these anew, so after a second build they point into the latest
  // scene.
  carcontroller::CarCamera* carCamera = nullptr;
  level::CameraController* cameras = nullptr;
  level::GameControl* controls = nullptr;
  minimap::MiniMap* map = nullptr;
  GameObject* levels = nullptr;
  VehicleManager* manager = nullptr;
};

struct SpawnCase {
  const char* name;
  int levelno;
  int vehicle;
  bool freeMode;
  Vec3 expectedAt;
  float expectedHeading;  // degrees
  // Differs from levelno where the set-up falls back: 0 and 16 are both read as 1, while 5 stays 5
  // although the scene has no such level.
  int expectedLevel;      // what the level set-up reads "levelno" as
};

class VehicleSpawning : public VehicleManagerTest, public ::testing::WithParamInterface<SpawnCase> {};

// Settings and mode are written first because the spawn happens inside buildLevel(). The checks
// then follow the chosen vehicle through everything that receives it: camera, controls, mini-map,
// sound switch and tag lookup.
TEST_P(VehicleSpawning, ChosenVehicleIsPlacedTaggedActivatedAndHandedOver) {
  const SpawnCase& c = GetParam();
  prefs().setInt("levelno", c.levelno);
  prefs().setInt("vehicle", c.vehicle);
  ownAll();
  gamestate::freeMode = c.freeMode;
  buildLevel();

  EXPECT_EQ(level::LevelManager::LevelNumber, c.expectedLevel) << "the set-up was created first";
  GameObject* v = truck(c.vehicle);
  EXPECT_EQ(manager->selectedVehicle, v);
  EXPECT_EQ(manager->vehiclenum, c.vehicle);
  EXPECT_TRUE(v->activeSelf());
  EXPECT_EQ(v->tag(), "Player");
  EXPECT_NEAR(distance(v->transform().position(), c.expectedAt), 0, 1e-4);
  EXPECT_NEAR(yawOf(v->transform()), c.expectedHeading, 1e-3);
  // Exactly one vehicle may be active and tagged, otherwise the lookup by tag could find the wrong
  // one.
  for (int other = 0; other < kVehicles; ++other) {
    if (other == c.vehicle) continue;
    EXPECT_FALSE(truck(other)->activeSelf()) << "vehicle " << other;
    EXPECT_NE(truck(other)->tag(), "Player");
  }

  EXPECT_EQ(carCamera->playerCar, v);
  EXPECT_EQ(controls->carControlScript, v->getComponent<carcontroller::CarController>());
  EXPECT_EQ(map->target, v);
  EXPECT_EQ(manager->selectedVehicleAudio, audioOf(c.vehicle));
  EXPECT_TRUE(audioOf(c.vehicle)->activeSelf());
  EXPECT_EQ(VehicleManager::vehicleManager, manager);
  EXPECT_EQ(level::VehicleSoundSwitch::current(), manager);
  EXPECT_EQ(engine.findWithTag("Player"), v);
}

// A missing start point leaves the vehicle active where it was parked: vehicle 1 at x -40 for
// level 3 in free mode, vehicle 2 at x -60 for level 5. The free-mode heading for level 2 is -60
// degrees, which reads as 300.
INSTANTIATE_TEST_SUITE_P(
    Starts, VehicleSpawning,
    ::testing::Values(
        SpawnCase{"career_first_vehicle_level_1", 1, 0, false, careerStart(1), startHeading(1), 1},
        SpawnCase{"career_third_vehicle_level_4", 4, 2, false, careerStart(4), startHeading(4), 4},
        SpawnCase{"free_mode_uses_truckpos", 2, 1, true, freeStart(2), 360 - startHeading(2), 2},
        SpawnCase{"free_mode_without_truckpos_stays", 3, 1, true, parkedAt(1), 0, 3},
        SpawnCase{"no_level_number_plays_level_1", 0, 0, false, careerStart(1), startHeading(1), 1},
        SpawnCase{"level_the_scene_lacks_stays", kLevels + 1, 2, false, parkedAt(2), 0, kLevels + 1},
        SpawnCase{"level_past_the_game_plays_level_1", 16, 2, false, careerStart(1), startHeading(1), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleManagerTest, StoredIndexBeyondTheVehiclesOrNotOwnedSpawnsTheFirst) {
  struct Case {
    int index;
    bool owned;
  };
  // With three vehicles, the indices 3, 8, -1 and INT_MIN are out of range. Index 2 is in range
  // but locked, so it tests ownership alone.
  for (Case c : {Case{kVehicles, true}, Case{kVehicles + 5, true}, Case{-1, true}, Case{INT_MIN, true},
                 Case{2, false}}) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    // Wipes the ownership stored by the earlier rounds; without this the last case would find
    // vehicle 2 unlocked. It also leaves vehicle 0 without a stored key, and that one still
    // spawns.
    prefs().clear();
    prefs().setInt("levelno", 1);
    prefs().setInt("vehicle", c.index);
    if (c.owned) ownAll();
    buildLevel();
    frames(2);
    EXPECT_EQ(manager->vehiclenum, 0);
    EXPECT_EQ(manager->selectedVehicle, truck(0));
    EXPECT_EQ(engine.findWithTag("Player"), truck(0));
    EXPECT_TRUE(truck(0)->activeSelf());
    for (int v = 1; v < kVehicles; ++v) EXPECT_FALSE(truck(v)->activeSelf());
    EXPECT_EQ(carCamera->playerCar, truck(0));
  }
}

TEST_F(VehicleManagerTest, VehicleSoundsFollowPauseOnlyWhileEffectsAreOn) {
  struct Case {
    int sounds;
    // A stored 0 means sounds are on and 1 means off. With 1, even a resume must leave the audio
    // object inactive.
    bool atSpawn, afterPause, afterResume;
  } cases[] = {{0, true, false, true}, {1, false, false, false}};
  for (const Case& c : cases) {
    prefs().setInt("levelno", 1);
    prefs().setInt("vehicle", 1);
    ownAll();
    prefs().setInt("sounds", c.sounds);
    buildLevel();
    frames(1);
    EXPECT_EQ(audioOf(1)->activeSelf(), c.atSpawn) << "sounds " << c.sounds;
    // This goes through the current switch, as callers without a manager pointer do, while the
    // resume below calls the manager directly. Both must act on the same audio object.
    level::pauseVehicleSounds(false);  // what pause and the outcomes call
    EXPECT_EQ(audioOf(1)->activeSelf(), c.afterPause) << "sounds " << c.sounds;
    manager->PauseVehicleSounds(true);  // resume
    EXPECT_EQ(audioOf(1)->activeSelf(), c.afterResume) << "sounds " << c.sounds;
  }
}

// Starts from vehicle 1 so that two presses cover both a plain step to 2 and the wrap to 0. Only
// the camera, the controls and the selection move on; the mini-map target and the audio object
// stay with the spawned vehicle.
TEST_F(VehicleManagerTest, NextVehicleActivatesTheNextChildWhereItStands) {
  prefs().setInt("levelno", 1);
  prefs().setInt("vehicle", 1);
  ownAll();
  buildLevel();
  frames(1);
  GameObject* first = truck(1);
  GameObject* firstAudio = manager->selectedVehicleAudio;

  manager->NextVehicle();
  GameObject* next = truck(2);
  EXPECT_EQ(manager->vehiclenum, 2);
  EXPECT_EQ(manager->selectedVehicle, next);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_EQ(next->tag(), "Player");
  EXPECT_NEAR(distance(next->transform().position(), parkedAt(2)), 0, 1e-4) << "not moved";
  EXPECT_EQ(carCamera->playerCar, next);
  EXPECT_EQ(controls->carControlScript, next->getComponent<carcontroller::CarController>());
  EXPECT_TRUE(first->activeSelf()) << "the previous vehicle stays where it is";
  EXPECT_EQ(map->target, first) << "the mini-map keeps its target";
  EXPECT_EQ(manager->selectedVehicleAudio, firstAudio);

  manager->NextVehicle();  // past the last child: back to the first
  EXPECT_EQ(manager->vehiclenum, 0);
  EXPECT_EQ(manager->selectedVehicle, truck(0));
  EXPECT_TRUE(truck(0)->activeSelf());
}

// Both static pointers must be cleared when the scene goes, or the last call would reach a
// destroyed manager. That call has no check after it: returning normally is the result.
TEST_F(VehicleManagerTest, ALaterSceneDoesNotReachAGoneManager) {
  prefs().setInt("levelno", 1);
  buildLevel();
  frames(1);
  ASSERT_EQ(VehicleManager::vehicleManager, manager);
  engine.newEmptyScene("MainMenu");
  frames(1);
  EXPECT_EQ(VehicleManager::vehicleManager, nullptr);
  EXPECT_EQ(level::VehicleSoundSwitch::current(), nullptr);
  level::pauseVehicleSounds(false);  // an outcome after the level is gone does nothing
}

// Here an old manager goes while a new one registers. The statics must end up on the new one, so
// the departure of the old must not clear them.
TEST_F(VehicleManagerTest, ReloadReplacesTheInstance) {
  prefs().setInt("levelno", 1);
  buildLevel();
  frames(1);
  buildLevel();
  frames(1);
  EXPECT_EQ(VehicleManager::vehicleManager, manager);
  EXPECT_EQ(manager->gameObject().scene(), engine.activeScene());
  EXPECT_EQ(level::VehicleSoundSwitch::current(), manager);
}

TEST_F(VehicleManagerTest, PassengerSetIndexStaysZero) {
  prefs().setInt("levelno", 1);
  prefs().setInt("vehicle", 2);
  buildLevel();
  EXPECT_EQ(VehicleManager::vNo, 0);
  // Finds the field by its registered name, so renaming it in the type description fails here even
  // if the C++ member still exists.
  const engine::FieldInfo* f = VehicleManager::staticType().field("vNo");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isStatic);
}

}  // namespace
}  // namespace leveltest
