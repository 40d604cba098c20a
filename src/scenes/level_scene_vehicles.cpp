// The level's vehicles: every truck of the garage, built by the car-controller package and
// given what the level's components look for on the player vehicle.
#include "scenes/level_scene.h"

#include <algorithm>
#include <string>

#include "game-state/truck_catalog.h"
#include "models/truck_model.h"
#include "level/camera_controller.h"
#include "level/crash_feedback.h"
#include "missions/fill_hose.h"
#include "models/effect_models.h"
#include "level/speedo_meter_working.h"
#include "missions/bus_working.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/packages/car-controller/car_audio.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/car-controller/car_lights.h"
#include "platform/packages/car-controller/truck_builder.h"
#include "platform/packages/minimap/mini_map.h"
#include "platform/packages/vehicle-physics/body_pause.h"
#include "platform/packages/vehicle-physics/vehicle_sound.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/level_scene_parts.h"
#include "traffic/traffic_builder.h"

namespace scenes::levelparts {

using engine::GameObject;

namespace {

// Indicator lamps: child 0 the right-hand set, child 1 the left-hand set, both dark.
GameObject* addIndicators(GameObject& truck, const models::TruckModel& model) {
  // The parent stays active; only the two sets under it are switched, so code that lights one side
  // toggles the child at index 0 or 1 and relies on this creation order.
  GameObject* signals = truck.addChild("Indicators");
  for (int side = 0; side < 2; ++side) {
    GameObject* set = signals->addChild(side == 0 ? "Right" : "Left");
    render::addModel(*set, "Lamps", side == 0 ? model.rightIndicators : model.leftIndicators, {}, {}, false)
        ->unlit = true;
    set->setActive(false);
  }
  return signals;
}

// Clips and meshes made once in buildVehicles and handed to each truck's addFeedback. The caller
// fills it by position, and neighbouring members share a type, so reordering them here without
// changing that call would still compile and swap sounds or models.
struct FeedbackParts {
  audio::AudioClip *impact, *scrape, *pour;
  render::SharedMesh sparks, dust, hose, nozzle;
};

// Adds a named source under the truck's audio child, or directly under the truck when that child
// does not exist. A null clip is accepted and leaves the source with nothing assigned.
audio::AudioSource* soundUnder(GameObject& truck, const char* name, audio::AudioClip* clip, float volume) {
  GameObject* all = truck.findChild(carcontroller::kAudioSourcesChild);
  auto* s = (all ? all : &truck)->addChild(name)->addComponent<audio::AudioSource>();
  s->clip = clip;
  s->volume = volume;
  return s;
}

// The returned object is a wrapper with the model in a child, so activating the wrapper shows the
// whole effect. It starts hidden; `glows` makes the model ignore scene lighting.
GameObject* effect(GameObject& truck, const char* name, const render::SharedMesh& mesh, bool glows) {
  GameObject* o = truck.addChild(name);
  render::addModel(*o, "Model", mesh, {}, {}, false)->unlit = glows;
  o->setActive(false);
  return o;
}

// The truck's answer to hits and scrapes, and its filling hose at the pumps.
void addFeedback(GameObject& t, const models::TruckModel& look, LevelRefs& refs, const FeedbackParts& p) {
  auto* crash = t.addComponent<level::CrashFeedback>();
  crash->impact = p.impact;
  // This source gets no clip of its own, because the impact clip is kept in the component's
  // `impact` field. The scrape source carries its clip directly.
  crash->impactSource = soundUnder(t, "Impact Sound", nullptr, 0.9f);
  crash->scrapeSource = soundUnder(t, "Scrape Sound", p.scrape, 0.5f);
  // The pointers are taken as they stand now, so both cameras must be in `refs` before the trucks
  // are built.
  crash->cameras = {refs.follow, refs.nearView};
  crash->sparks = effect(t, "Sparks", p.sparks, true);
  crash->dust = effect(t, "Dust", p.dust, false);

  auto* fill = t.addComponent<missions::FillHose>();
  fill->fillPoint = look.fillPoint;
  fill->gauge = refs.fuelBar;
  fill->fillSource = soundUnder(t, "Fill Sound", p.pour, 0.6f);
  GameObject* gear = t.addChild("Filling Hose");
  constexpr int kHosePieces = 7;
  // The pieces are hidden one by one while their parent stays active, so any number of them can be
  // shown. `segments` keeps them in child order, 0 to 6, and the nozzle follows as child 7.
  for (int i = 0; i < kHosePieces; ++i) {
    GameObject* piece = gear->addChild("Hose");
    render::addModel(*piece, "Model", p.hose, {}, {}, false);
    piece->setActive(false);
    fill->segments.push_back(piece);
  }
  fill->nozzle = effect(*gear, "Nozzle", p.nozzle, false);
}

}  // namespace

// Runs after buildTruck, since it writes to the finished controller. In the brake conversion 2800
// N·m gives 7 m/s² and 4200 gives 10.5, so the clamp only acts below 2000 or above 4400 N·m.
void applyHandling(carcontroller::CarController& car, const gamestate::TruckHandling& h) {
  car.maxSpeed = h.maxSpeed;
  car.engineSettings.maxTorque = h.motorTorque;
  car.maxSteerAngle = h.maxSteerAngle;
  // The catalogue gives brake torque; the package brakes by deceleration. 400 N·m per
  // m/s² keeps the garage's range (2800 .. 4200 N·m) within sane truck braking.
  car.brakeDeceleration = std::clamp(h.brakeTorque / 400.0f, 5.0f, 11.0f);
}

// Builds one truck per catalogue entry. `refs` works both ways: the HUD parts, cameras and level
// components must already be in it, because their pointers are copied into each truck, while the
// spawned vehicle and its lamps are written back for later builders such as buildMissions.
void buildVehicles(GameObject& manager, const gamestate::TruckCatalog& catalog, LevelRefs& refs) {
  carcontroller::CarAudioClips clips;
  clips.engine = audio::AudioClip::loadIfPresent("engine");
  clips.brakeRelease = audio::AudioClip::loadIfPresent("busdoor");  // the same hiss of air
  clips.engineHigh = audio::AudioClip::loadIfPresent("engine_high");
  clips.reverseBeep = audio::AudioClip::loadIfPresent("reverse");
  clips.skid = audio::AudioClip::loadIfPresent("squeal");
  clips.stopHiss = audio::AudioClip::loadIfPresent("airbrake");
  audio::AudioClip* impact = audio::AudioClip::loadIfPresent("impact");
  audio::AudioClip* scrape = audio::AudioClip::loadIfPresent("scrape");
  audio::AudioClip* pour = audio::AudioClip::loadIfPresent("fill");
  // These meshes are the same for all trucks, so they are made before the loop; the truck's own
  // look is built inside it.
  const render::SharedMesh sparks = models::sparksMesh(), dust = models::dustMesh();
  const render::SharedMesh hose = models::hoseSegmentMesh(), nozzle = models::nozzleMesh();
  for (const auto& model : catalog.trucks) {
    carcontroller::TruckDef def;
    def.name = model.name.c_str();
    def.cabColor = model.colour;
    def.tankColor = {0.8f, 0.82f, 0.85f, 1};
    def.mass = model.handling.mass;
    def.clips = clips;
    models::TruckModel look = models::buildTruckModel(model.look);
    def.body = look.body;
    def.frontWheel = look.frontWheel;
    def.rearWheel = look.rearWheel;
    def.brakeLamps = look.brakeLamps;
    def.reverseLamps = look.reverseLamps;
    // The first three axles are left out and the rest follow the steering: five axles pass on
    // entries 3 and 4, exactly three pass on none. The model must supply at least three, or the
    // range would start beyond the end.
    def.steerFollowers.assign(look.axles.begin() + 3, look.axles.end());
    carcontroller::Truck truck = carcontroller::buildTruck(manager, def);
    GameObject& t = *truck.object;
    applyHandling(*truck.car, model.handling);
    t.addComponent<vehiclephysics::VehicleSound>();
    t.addComponent<vehiclephysics::BodyPause>();
    GameObject* signals = addIndicators(t, look);
    addFeedback(t, look, refs, {impact, scrape, pour, sparks, dust, hose, nozzle});
    traffic::addSignalWatch(t);

    // The orbit set of the final parking place and the camera that shows the filling.
    t.addChild("campos")->addChild("Orbit Pivot");
    GameObject* fill = t.addChild("fillpos");
    fill->transform().setLocalPosition({7.5f, 4.5f, 3});
    fill->transform().lookAt({0, 2.2f, -1.2f});
    auto* fillCamera = fill->addComponent<render::Camera>();
    fillCamera->depth = 0.5f;
    fillCamera->fieldOfView = 50;
    fillCamera->clearFlags = render::CameraClear::Sky;
    // Every truck carries such a camera, so it stays off until the filling view is wanted.
    fillCamera->setEnabled(false);

    auto* speedo = t.addComponent<level::SpeedoMeterWorking>();
    // All trucks point at the same needle and speed text, so only one truck should be active at a
    // time.
    speedo->needleSprite = refs.needle;
    speedo->sppedText = refs.speedText;

    auto* mission = t.addComponent<missions::BusWorking>();
    mission->camcontrol = refs.cameras;
    mission->parkingbar = refs.parkingBar;
    mission->vehicleControls = refs.vehicleControls;
    mission->busdoorbtn = refs.busDoor;
    mission->gamecond = refs.outcome;
    mission->controller = refs.control;
    mission->fuelBars = refs.fuelPanel;
    mission->time = refs.timer;
    mission->SpeedUppassengers = refs.speedUp;
    mission->MiniMap = refs.miniMapCamera;
    mission->sound = refs.sound;

    // The controls' lamps are those of the vehicle that will be spawned.
    if (manager.childCount() - 1 == refs.vehicleIndex) {
      // The truck just built is the manager's last child, so its index is the child count minus
      // one: vehicle index 2 matches on the third pass. This needs a manager that starts empty and
      // gains one child per truck. A truck without lights leaves the brake lamps null.
      refs.spawnedBrakeLights = truck.lights ? truck.lights->brakeLights : nullptr;
      refs.spawnedSignals = signals;
      refs.spawned = &t;
    }
    // The chosen truck is switched off too; `refs.spawned` merely records which one it is.
    t.setActive(false);
  }
}

}  // namespace scenes::levelparts
