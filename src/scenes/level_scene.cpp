/*
 * Loads the level's data and builds the whole playable level from it. buildLevelSceneFrom() loads
 * city, trucks, traffic and missions, and gives up at the first set that is refused.
 * buildLevelSceneWith() then creates the objects in a fixed order, and the helpers leave pointers
 * to what they made in one shared LevelRefs. Parts are mostly created without knowing each other;
 * wire() joins them afterwards, so it has to follow the builders whose pointers it reads. The
 * autopilot and the missions are added last, on top of the joined level.
 */
#include "platform/engine/assets.h"
#include "scenes/level_scene.h"

#include <algorithm>

#include "autopilot/autopilot.h"
#include "autopilot/demo_player.h"
#include "game-state/constants.h"
#include "game-state/content_refusal.h"
#include "game-state/pref_keys.h"
#include "game-state/run_mode.h"
#include "game-state/sound_manager.h"
#include "game-state/truck_catalog.h"
#include "game-state/run_mode.h"
#include "level/camera_controller.h"
#include "level/city_ambience.h"
#include "level/city_builder.h"
#include "level/level_clock.h"
#include "level/target_hint.h"
#include "level/city_content.h"
#include "level/snow_fall.h"
#include "level/game_complete_script.h"
#include "level/game_control.h"
#include "level/level_manager.h"
#include "level/map_manager.h"
#include "level/timeer_script.h"
#include "level/vehicle_manager.h"
#include "missions/mission_content.h"
#include "game-state/pref_keys.h"
#include "traffic/traffic_builder.h"
#include "traffic/traffic_content.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/packages/car-controller/car_camera.h"
#include "platform/packages/car-controller/car_settings.h"
#include "platform/packages/ads-sdk/ad_view_layout.h"
#include "platform/packages/minimap/full_map_view.h"
#include "level/route_guide.h"
#include "level/route_line.h"
#include "level/target_pointer.h"
#include "platform/packages/minimap/map_target.h"
#include "platform/packages/minimap/mini_map.h"
#include "platform/packages/vehicle-physics/standard_input.h"
#include "models/city_models.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/graphic.h"
#include "scenes/level_scene_parts.h"
#include "scenes/stored_choices.h"

namespace scenes {

using engine::GameObject;
using levelparts::LevelRefs;

namespace {

// A late-afternoon sky: warm sun, cool ambient, haze that hides the city's far edge.
render::Light* setLook(engine::Scene& scene) {
  // These settings are shared by all scenes and not owned by this one, so without the reset a
  // value that is not set below would carry over from the scene before.
  render::RenderSettings::reset();
  render::RenderSettings::ambientLight = {0.46f, 0.49f, 0.56f, 1};
  render::RenderSettings::fog = true;
  render::RenderSettings::fogColor = {0.7f, 0.78f, 0.86f, 1};
  render::RenderSettings::fogStartDistance = 140;
  // The haze is complete at 380 units, well inside the main camera's far plane of 600, so the
  // cut-off at the far plane stays hidden. Keep this order when changing either distance.
  render::RenderSettings::fogEndDistance = 380;
  render::RenderSettings::groundLight = {0.32f, 0.3f, 0.26f, 1};
  render::RenderSettings::skyColor = {0.3f, 0.52f, 0.84f, 1};
  GameObject* sun = scene.createObject("Directional Light");
  sun->transform().setEulerAngles({48, -35, 0});
  auto* light = sun->addComponent<render::Light>();
  light->color = {1, 0.95f, 0.85f, 1};
  light->shadowStrength = 0.7f;
  return light;
}

// Free mode's winter: a colder, paler light, a nearer white-blue haze, and snow falling
// round the driving camera.
void setSnowLook(engine::Scene& scene, render::Light& sun, GameObject& camera) {
  // Only the differences from setLook() are written here; fog being on, the ground light, the sky
  // colour and the shadow strength stay as it left them. It therefore has to run after setLook(),
  // and after buildCameras(), whose main camera it changes.
  render::RenderSettings::ambientLight = {0.56f, 0.61f, 0.7f, 1};
  render::RenderSettings::fogColor = {0.8f, 0.85f, 0.9f, 1};
  render::RenderSettings::fogStartDistance = 70;
  render::RenderSettings::fogEndDistance = 260;
  sun.color = {0.86f, 0.91f, 1, 1};
  sun.intensity = 0.85f;
  // The camera took a copy of the fog colour when it was built, so changing the setting does not
  // reach it.
  if (auto* cam = camera.getComponent<render::Camera>()) cam->backgroundColor = render::RenderSettings::fogColor;
  GameObject* snow = scene.createObject("Snow Fall");
  auto* fall = snow->addComponent<level::SnowFall>();
  fall->follow = &camera;
  // One mesh is built and shared by the four tiles below. Its dimensions are read from the
  // SnowFall component, so the flakes keep matching the tile size and height the component works
  // with when those defaults change.
  const render::SharedMesh flakes = models::snowfallMesh(fall->tile, fall->height, 700, 11);
  for (int i = 0; i < 4; ++i) {
    GameObject* tile = snow->addChild("Flakes");
    render::addModel(*tile, "Model", flakes, {}, {}, false)->unlit = true;
    fall->tiles.push_back(tile);
  }
}

void buildCameras(engine::Scene& scene, const level::CityContent& city, LevelRefs& r) {
  r.mainCamera = scene.createObject("Main Camera");
  auto* cam = r.mainCamera->addComponent<render::Camera>();
  // The four cameras have rising depths: 0 here, 0.25 for the near view, 1 for the corner map and
  // 2 for the full map. This keeps the maps after the driving views in the order; a new camera has
  // to find its place among them.
  cam->depth = 0;
  cam->farClipPlane = 600;
  cam->backgroundColor = render::RenderSettings::fogColor;
  cam->clearFlags = render::CameraClear::Sky;
  r.mainCamera->addComponent<audio::AudioListener>();
  r.follow = r.mainCamera->addComponent<carcontroller::CarCamera>();

  // The views the camera button cycles: 0 the following camera, 1 a close chase view.
  GameObject* views = scene.createObject("Camera Positions");
  // Has no camera of its own, since the main camera shows this view. The empty child is still
  // needed: it takes index 0, so that Near View gets index 1.
  views->addChild("Following");
  GameObject* nearView = views->addChild("Near View");
  auto* nearCam = nearView->addComponent<render::Camera>();
  nearCam->depth = 0.25f;
  nearCam->fieldOfView = 65;
  nearCam->backgroundColor = render::RenderSettings::fogColor;
  nearCam->clearFlags = render::CameraClear::Sky;
  r.nearView = nearView->addComponent<carcontroller::CarCamera>();
  // Close, yet high enough to see the road ahead over the tank.
  r.nearView->distance = 11;
  r.nearView->height = 5.5f;
  r.nearView->lookAtHeight = 1.2f;
  // The level opens on the following view, so the second camera must not be drawing yet.
  nearView->setActive(false);

  r.cameras = scene.createObject("CameraController")->addComponent<level::CameraController>();
  r.cameras->smooth = r.follow;
  r.cameras->campositions = views;

  r.miniMapCamera = scene.createObject("MiniMap Camera");
  auto* mini = r.miniMapCamera->addComponent<render::Camera>();
  mini->depth = 1;
  // The map camera looks down from a height of 260, where haze would cover the ground. On a linear
  // ramp the normal look would be half hazed, (260 - 140) / (380 - 140) = 0.5, and the snow look,
  // whose haze ends at 260, would be hidden completely.
  mini->fog = false;
  r.miniMap = r.miniMapCamera->addComponent<minimap::MiniMap>();
  r.miniMap->viewSize = 80;
  // Above the route line (it looks straight down, so the height changes nothing else).
  r.miniMap->height = 260;
  // The arrow body reaches z = 5 and the nose covers 4.75 to 7.25, so they join into one shape
  // that points along +z. A replacement must keep that direction.
  GameObject* marker = scene.createObject("MiniMap Marker");
  render::addPrimitive(*marker, {"Arrow", render::PrimitiveShape::Box, {}, {6, 0.5f, 10}, {}, {1, 0.25f, 0.1f, 1}, false, true});
  render::addPrimitive(*marker, {"Nose", render::PrimitiveShape::Box, {0, 0, 6}, {2.5f, 0.5f, 2.5f}, {}, {1, 1, 1, 1}, false, true});
  r.miniMap->marker = marker;

  // The current target: a yellow diamond over it for both maps, and a pointer on the corner
  // map's rim while it lies beyond the corner map.
  r.mapTarget = scene.createObject("Map Target")->addComponent<minimap::MapTarget>();
  r.mapTarget->miniMap = r.miniMap;
  // Two square boxes turned 45 degrees about the vertical axis look like diamonds from above. Both
  // are 0.5 thick, so the core is raised by 0.3: its top lies at 0.55 against the yellow one's
  // 0.25. At the same height the two faces would fight for the same pixels.
  GameObject* goal = scene.createObject("Target Marker");
  render::addPrimitive(*goal, {"Diamond", render::PrimitiveShape::Box, {}, {13, 0.5f, 13}, {0, 45, 0},
                               {1, 0.85f, 0.1f, 1}, false, true});
  render::addPrimitive(*goal, {"Core", render::PrimitiveShape::Box, {0, 0.3f, 0}, {5, 0.5f, 5}, {0, 45, 0},
                               {0.15f, 0.1f, 0, 1}, false, true});
  r.mapTarget->marker = goal;
  GameObject* rim = scene.createObject("Target Rim Pointer");
  render::addPrimitive(*rim, {"Arrow", render::PrimitiveShape::Box, {}, {4, 0.5f, 8}, {}, {1, 0.85f, 0.1f, 1},
                              false, true});
  render::addPrimitive(*rim, {"Tip", render::PrimitiveShape::Box, {0, 0, 5}, {7, 0.5f, 2.5f}, {},
                              {1, 0.85f, 0.1f, 1}, false, true});
  r.mapTarget->edgePointer = rim;

  r.mapCamera = scene.createObject("Map Camera");
  r.mapCamera->addComponent<render::Camera>()->depth = 2;
  auto* view = r.mapCamera->addComponent<minimap::FullMapView>();
  // Shows 85% of the ground in each direction from the middle: with a half size of 400 the view
  // would reach 340, leaving out the outer rim.
  view->halfExtent = city.groundHalfSize * 0.85f;
  r.mapCamera->setActive(false);
}

level::SoundManager* buildSound(engine::Scene& scene) {
  GameObject* o = scene.createObject("SoundManager");
  auto* s = o->addComponent<level::SoundManager>();
  s->source1 = o->addChild("Music")->addComponent<audio::AudioSource>();
  s->source1->volume = 0.6f;
  s->source2 = o->addChild("Effects")->addComponent<audio::AudioSource>();
  // Clicks of the paused level's dialogs are heard although the level is muted.
  s->uiSource = o->addChild("Interface")->addComponent<audio::AudioSource>();
  s->uiSource->ignoreListenerVolume = true;
  s->buttonclick = audio::AudioClip::loadIfPresent("buttonclick");
  s->HornSoundclip = audio::AudioClip::loadIfPresent("horn");
  s->blinksound = audio::AudioClip::loadIfPresent("indicator");
  s->busdoorOpen = audio::AudioClip::loadIfPresent("busdoor");
  // A station whose clip is not there is skipped, so the list holds no null entries and the
  // indices close up: without radio2, radio3 sits at index 1. The list may also end up empty.
  for (const char* station : {"radio1", "radio2", "radio3"})
    if (auto* clip = audio::AudioClip::loadIfPresent(station)) s->radiosounds.push_back(clip);
  GameObject* city = o->addChild("City Ambience");
  auto* ambience = city->addComponent<audio::AudioSource>();
  ambience->clip = audio::AudioClip::loadIfPresent("ambience");
  ambience->volume = 0.35f;
  auto* follow = city->addComponent<level::CityAmbience>();
  follow->source = ambience;
  follow->follows = s->source2;
  return s;
}

// Fields that join the parts once all of them exist.
void wire(LevelRefs& r, GameObject* levels) {
  r.manager->objectivedialoge = r.objective;
  r.manager->cashtext = r.cash;
  r.manager->parkingpos = r.scene->createObject("Parking Places");

  r.vehicles->campos = r.cameras;
  r.vehicles->controls = r.control;
  r.vehicles->miniMap = r.miniMap;
  // levels is the LevelManager's own object, handed in by buildLevelSceneWith(), so this field and
  // levelmanager below point to the same object.
  r.vehicles->levels = levels;
  r.vehicles->levelmanager = &r.manager->gameObject();
  // r.spawned comes from the vehicle building, which therefore has to run before wire(). It can be
  // null, as the check before the bays are painted shows.
  r.nearView->setPlayerCar(r.spawned);

  level::GameControl& c = *r.control;
  c.gearBox = r.gearBox;
  c.HandBreak = r.handBrake;
  c.controldialoge = r.controlChoice;
  c.sound = r.sound;
  c.backlights = r.spawnedBrakeLights;
  c.carsignals = r.spawnedSignals;
  c.pauseDialoge = r.pause;
  c.ObjectiveDialoge = r.objective;
  c.leftSignalActiveBtn = r.leftLit;
  c.rightSignalActiveBtn = r.rightLit;
  c.parkingSignalActiveBtn = r.hazardLit;
  c.vehicleUiControls = r.vehicleControls;
  c.fuelDialoge = r.fuelShort;
  c.timersScript = r.timer;
  c.fuelbar = r.fuelPanel;
  c.SpeedUppassengers = r.speedUp;
  c.rateUsDialoge = r.rateUs;
  c.busdoorbtn = r.busDoor;
  c.directionalLight = r.sun;
  // The needle is optional. The check comes first because gameObject() must not be called through
  // a null pointer.
  c.speedoNeedle = r.needle ? &r.needle->gameObject() : nullptr;

  r.timer->gamecond = r.outcome;
  r.timer->timebar = r.fuelBar;
  r.timer->percentgText = r.percent;
  r.timer->seconds = r.seconds;
  r.timer->FuelShortDialoge = r.fuelShort;

  r.outcome->LevelCompDialog = r.complete;
  r.outcome->LevelFailDialog = r.fail;
  r.outcome->TimeUpDialog = r.timeUp;
  r.outcome->RateUsDialoge = r.rateUs;
  r.outcome->sound = r.sound;
  r.outcome->failCauseText = r.failCause;
  c.map = r.map;

  r.map->mapCamera = r.mapCamera;
  r.map->MainCamera = r.mainCamera;
  // Despite its name this field receives the corner map's camera object, not a canvas.
  r.map->MiniMapCanvas = r.miniMapCamera;
  r.miniMap->frame = r.miniMapFrame;  // the camera draws inside the HUD's corner frame
  r.map->CancelBtn = r.mapCancel;
  r.map->mainCanvas = r.hud;
  r.map->mapHint = r.mapHint;
  // The full map keeps above the banner's strip, as the HUD does.
  if (auto* view = r.mapCamera->getComponent<minimap::FullMapView>()) {
    view->clearBelow = ads::kBannerSize.y;
    view->stripCanvas = r.hud->getComponent<ui::Canvas>();
  }

  r.targetPointer->goal = r.mapTarget;
  r.targetPointer->levels = levels;
  r.timer->caption = r.fuelCaption;

  r.hint->goal = r.mapTarget;
  r.hint->route = r.route;
  r.hint->controls = r.vehicleControls;
  r.hint->bars = r.parkingBars;

  auto* clock = r.scene->createObject("LevelClock")->addComponent<level::LevelClock>();
  clock->clockText = r.clockText;
  clock->completeDialog = r.complete;
  clock->timeText = r.completeTime;
  clock->bestText = r.completeBest;
  r.targetPointer->route = r.route;
}

// The way along the roads to the current target, for the HUD arrow, the maps and the
// autopilot.
void buildRoute(engine::Scene& scene, const level::CityContent& city, LevelRefs& r) {
  r.route = scene.createObject("Route Guide")->addComponent<level::RouteGuide>();
  // The target comes from buildCameras(), so the route can only be built after the cameras.
  r.route->goal = r.mapTarget;
  // The guide gets a copy of its own, held by a shared pointer. The caller's city content is a
  // local of buildLevelSceneFrom() and is gone once the scene is built, while the guide lives on
  // with the level.
  r.route->setCity(std::make_shared<const level::CityContent>(city));
  r.routeLine = scene.createObject("Route Line")->addComponent<level::RouteLine>();
  r.routeLine->guide = r.route;
}

// The autopilot on the player's truck, through the driving buttons' receiver; under --demo
// also the hands that answer the dialogs, and it drives from the start.
void buildAutopilot(engine::Scene& scene, LevelRefs& r) {
  GameObject* o = scene.createObject("Autopilot");
  auto* pilot = o->addComponent<autopilot::Autopilot>();
  pilot->route = r.route;
  pilot->controls = r.control->vehiclecontrols;
  // The pilot above exists in every run; only the component that answers dialogs is left out of
  // normal play.
  if (!gamestate::demoMode) return;
  auto* hands = o->addComponent<autopilot::DemoPlayer>();
  hands->control = r.control;
  hands->outcome = r.outcome;
  hands->pilot = pilot;
}

}  // namespace

int levelExitStatus(engine::Engine& engine) { return gamestate::contentExitStatus(engine); }

// Returns true when the level was built. No level object is created until all four loads have
// passed, so a refusal never leaves half a level behind. The city comes first because the traffic
// and mission loaders are given its content. Each failure returns at once, so only the first one
// reaches refuseToStart().
bool buildLevelSceneFrom(engine::Scene& scene, const std::string& cityFile) {
  level::CityLoad load = level::loadCityContent(cityFile);
  if (!load.ok()) {
    gamestate::refuseToStart(scene, "the level cannot start: its city data was refused");
    return false;
  }
  gamestate::TruckCatalog catalog = gamestate::loadTruckCatalog(engine::assetPath("trucks.json"));
  if (!catalog.ok()) {
    gamestate::refuseToStart(scene, "the level cannot start: its truck data was refused");
    return false;
  }
  traffic::TrafficLoad traffic = traffic::loadTrafficContent(engine::assetPath("city/traffic.json"), load.content);
  if (!traffic.ok()) {
    gamestate::refuseToStart(scene, "the level cannot start: its traffic data was refused");
    return false;
  }
  missions::MissionLoad passengers = missions::loadMissionContent(engine::assetPath("missions.json"), load.content);
  if (!passengers.ok()) {
    gamestate::refuseToStart(scene, "the level cannot start: its mission data was refused");
    return false;
  }
  // The loads are locals, so the references and pointers passed here are good only during this
  // call. A part that needs the data later must take a copy, as buildRoute() does.
  buildLevelSceneWith(scene, load.content, catalog, &traffic.content, &passengers.content);
  // Done here and not in buildLevelSceneWith(), so a level built directly from content goes
  // without this step.
  addStoredChoices(scene);
  return true;
}

// Both pointers may be null. Without trafficContent no traffic is built. Without passengers the
// predicate given to buildLevelObjects() is true for every level, and the missions are built from
// empty content. With passengers it is false for exactly those numbers that passengers->level(n)
// finds: if only level 3 is listed, 3 gives false while 1 and 2 give true.
void buildLevelSceneWith(engine::Scene& scene, const level::CityContent& city, const gamestate::TruckCatalog& catalog,
                         const traffic::TrafficContent* trafficContent, const missions::MissionContent* passengers) {
  // These settings are looked up by engine, not by scene, so changes made in an earlier level
  // would otherwise still apply in this one.
  carcontroller::CarSettings::of(scene.engine()) = carcontroller::CarSettings{};

  // Started straight from the command line the store may hold no level yet: play the
  // first one rather than an empty city (the screens before always write it).
  engine::PrefStore& prefs = scene.engine().prefs();
  // The key's presence is tested, not its value, so a number already stored is left alone. This
  // has to happen before the LevelManager is created below, because it reads the key at that
  // moment.
  if (!prefs.hasKey("levelno")) prefs.setInt("levelno", 1);

  LevelRefs r;
  r.scene = &scene;
  r.vehicleIndex = gamestate::chosenVehicle(prefs, static_cast<int>(catalog.trucks.size()));

  // Creation order is what the level relies on: the flags' reset first, then the level
  // set-up (it reads "levelno" on creation), then the vehicle manager (it reads the level).
  scene.createObject("Constants")->addComponent<gamestate::Constants>();
  GameObject* managerObject = scene.createObject("LevelManager");
  r.manager = managerObject->addComponent<level::LevelManager>();
  // Passenger levels end at their final parking place, not at a pump trigger.
  level::buildLevelObjects(*managerObject, city, [&](int n) { return !passengers || !passengers->level(n); });
  GameObject* vehiclesObject = scene.createObject("VehicleManager");
  r.vehicles = vehiclesObject->addComponent<level::VehicleManager>();

  // The look is set before the cameras are built, because they copy the fog colour as their
  // background. The light is kept for the snow look and for GameControl.
  r.sun = setLook(scene);
  GameObject* cityRoot = level::buildCity(scene, city);
  // Read at level start: how many cars the player wants on the streets.
  if (trafficContent) traffic::buildTraffic(scene, *cityRoot, *trafficContent, gamestate::trafficDensity(prefs));
  buildCameras(scene, city, r);
  if (gamestate::freeMode) setSnowLook(scene, *r.sun, *r.mainCamera);
  buildRoute(scene, city, r);
  r.sound = buildSound(scene);
  r.outcome = scene.createObject("GameCompleteScript")->addComponent<level::GameCompleteScript>();
  GameObject* timerObject = scene.createObject("TimeerScript");
  r.timer = timerObject->addComponent<level::TimeerScript>();
  r.timer->levelsMin = city.levelsMin();
  GameObject* controlObject = scene.createObject("GameControl");
  r.control = controlObject->addComponent<level::GameControl>();
  // The buttons' input receiver; the vehicle spawning hands it the player's truck to drive.
  r.control->vehiclecontrols = controlObject->addComponent<vehiclephysics::StandardInput>();
  r.map = scene.createObject("MapManager")->addComponent<level::MapManager>();

  // These three builders receive r and add the HUD, dialog and vehicle pointers that wire() needs.
  // wire() uses several of them unchecked, among them r.hud, r.hint and r.targetPointer, so it
  // cannot move ahead of these calls.
  levelparts::buildHud(r);
  levelparts::buildDialogs(r);
  // If no truck is left in r.spawned, the level is still built and the bays further down use a
  // default footprint.
  levelparts::buildVehicles(*vehiclesObject, catalog, r);
  wire(r, managerObject);
  // The bays are painted for the truck that plays.
  level::addFillBays(*managerObject, r.spawned ? level::BayFootprint::of(*r.spawned) : level::BayFootprint{});
  buildAutopilot(scene, r);
  // The conditional makes a temporary in both cases, a copy of the passengers or an empty set,
  // which lasts only until this call ends. Nothing built here may keep a reference to it.
  levelparts::buildMissions(r, *managerObject, *vehiclesObject, city, passengers ? *passengers : missions::MissionContent{});
}

// The result can be dropped because a refusal has already been handed to refuseToStart() by then.
// The void signature is the one the build list's other builders have.
void buildLevelScene(engine::Scene& scene) {
  buildLevelSceneFrom(scene, engine::assetPath("city/city.json"));
}

}  // namespace scenes
