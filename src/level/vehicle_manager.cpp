/*
 * Places the player's vehicle when the level starts and points the camera, controls and mini-map
 * at it. Creation publishes this manager twice, as the static pointer and as the current sound
 * switch, before spawning; destruction withdraws both. Spawning picks a child by the stored index,
 * poses it at the start point, activates it and hands it over. It leaves the selected vehicle and
 * its audio child in fields, and the later sound switching depends on that audio field being set.
 */
#include "level/vehicle_manager.h"

#include "game-state/pref_keys.h"
#include "game-state/run_mode.h"
#include "level/camera_controller.h"
#include "level/game_control.h"
#include "level/level_manager.h"
#include "platform/engine/prefs.h"
#include "platform/packages/minimap/mini_map.h"

namespace level {

int VehicleManager::vNo = 0;
VehicleManager* VehicleManager::vehicleManager = nullptr;

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr const char* kFreeStart = "truckpos";
constexpr const char* kAudioChild = "All Audio Sources";
constexpr int kOff = 1;  // "sounds" value for sound effects off
}  // namespace

// Only the value 1 silences effects; 0, 2 or another number counts as on.
bool VehicleManager::effectsOn() const { return prefs().getInt(gamestate::keys::sounds) != kOff; }

void VehicleManager::awake() {
  vehicleManager = this;
  setCurrent(this);
  spawn();
}

void VehicleManager::onDestroy() {
  // A later scene must not reach a manager that has gone with its level.
  if (vehicleManager == this) vehicleManager = nullptr;
  release(this);
}

// The level's career start point (child 0) or free-mode start point ("truckpos"); null
// when the level object or the free start point is missing.
engine::GameObject* VehicleManager::startPoint() const {
  // LevelNumber counts from one while children count from zero, so level 3 reads child 2.
  engine::GameObject* levelObject = levels ? levels->child(LevelManager::LevelNumber - 1) : nullptr;
  if (!levelObject) return nullptr;
  return gamestate::freeMode ? levelObject->findChild(kFreeStart) : levelObject->child(0);
}

void VehicleManager::handOver(engine::GameObject* vehicle) {
  if (campos) campos->SetDefaultCam(vehicle);
  if (controls) controls->setDefaultControls(vehicle);
}

void VehicleManager::spawn() {
  vehiclenum = gamestate::chosenVehicle(prefs(), gameObject().childCount());
  selectedVehicle = gameObject().child(vehiclenum);
  busPosition = startPoint();
  if (!selectedVehicle) return;  // an index beyond the vehicles spawns none

  engine::Transform& t = selectedVehicle->transform();
  // Without a start point the vehicle keeps the pose it already has and is still activated and
  // handed over.
  if (busPosition) {
    t.setPosition(busPosition->transform().position());
    t.setRotation(busPosition->transform().rotation());
  }
  selectedVehicle->setTag(kPlayerTag);
  selectedVehicle->setActive(true);
  handOver(selectedVehicle);
  if (miniMap) miniMap->setTarget(selectedVehicle);

  selectedVehicleAudio = selectedVehicle->findChild(kAudioChild);
  // The audio child stays remembered even when it is switched off here, but PauseVehicleSounds
  // returns early while effects are off, so a resume cannot wake it.
  if (!effectsOn() && selectedVehicleAudio) selectedVehicleAudio->setActive(false);
}

void VehicleManager::PauseVehicleSounds(bool isOn) {
  if (!effectsOn() || !selectedVehicleAudio) return;
  selectedVehicleAudio->setActive(isOn);
}

void VehicleManager::NextVehicle() {
  const int count = gameObject().childCount();
  if (count == 0) return;
  // Steps round the children: with three vehicles the index runs 0, 1, 2 and then 0 again, and a
  // negative index also restarts at 0.
  vehiclenum = vehiclenum + 1 < count && vehiclenum >= 0 ? vehiclenum + 1 : 0;
  selectedVehicle = gameObject().child(vehiclenum);
  selectedVehicle->setActive(true);
  selectedVehicle->setTag(kPlayerTag);
  handOver(selectedVehicle);
}

void VehicleManager::describe(engine::Describer<VehicleManager>& d) {
  d.field("campos", &VehicleManager::campos)
      .field("selectedVehicle", &VehicleManager::selectedVehicle)
      .field("controls", &VehicleManager::controls)
      .field("vehiclenum", &VehicleManager::vehiclenum)
      .staticField("vNo", &VehicleManager::vNo)
      .field("miniMap", &VehicleManager::miniMap)
      .field("levels", &VehicleManager::levels)
      .field("busPosition", &VehicleManager::busPosition)
      .staticField("vehicleManager", &VehicleManager::vehicleManager)
      .field("selectedVehicleAudio", &VehicleManager::selectedVehicleAudio)
      .field("vehiclePos", &VehicleManager::vehiclePos)
      .field("levelmanager", &VehicleManager::levelmanager)
      .field("buspos", &VehicleManager::buspos)
      .field("rand", &VehicleManager::rand)
      .operation("PauseVehicleSounds", &VehicleManager::PauseVehicleSounds)
      .operation("NextVehicle", &VehicleManager::NextVehicle)
      .operation("StopVehicle", &VehicleManager::StopVehicle);
}

HW_REGISTER(VehicleManager)

}  // namespace level
