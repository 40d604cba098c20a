/*
 * Builds the level scene for the passenger tests and hands them its parts. The constructor only
 * installs hooks; the scene, with the station beside it, is made when startAt loads the level.
 * After that load the parts are looked up, the options take parts away, and one frame runs.
 * Content and options therefore have to be changed before startAt, and pointers fetched for an
 * earlier load must not be used after the next one. The placing helpers then move the truck
 * straight onto a stop or station instead of driving it there.
 */
#include "missions/mission_world.h"

#include "scenes/level_scene.h"

namespace missiontest {

namespace {

// The targets of levels 8, 11 and 14 are three passengers for each stop: 1, 2 and 3 stops give 3,
// 6 and 9. A level number without an entry, such as 2 or 3, has no stops.
missions::MissionContent fixtureMissions() {
  using missions::MissionLevel;
  // A stop is given on the ground plane, so y is dropped: {0, 0, 40} becomes {0, 40}.
  auto stopAt = [](const char* name, Vec3 p) { return missions::MissionStop{name, {{p.x, p.z}, 0}}; };
  missions::MissionContent c;
  c.levels.push_back(MissionLevel{8, 3, {stopAt("Stop", kStopAt)}, {}});
  c.levels.push_back(MissionLevel{11, 6, {stopAt("Stop", kStopAt), stopAt("Second Stop", kSecondStopAt)}, {}});
  // Two cars at speeds of their own round the truck's traffic spot, one loop each.
  c.levels.push_back(MissionLevel{14, 9, {stopAt("Stop", kStopAt), stopAt("Second Stop", kSecondStopAt),
                                          stopAt("Third Stop", {0, 0, 100})},
                                  {{{{30, 0}, {-30, 0}, {-30, -8}, {30, -8}}, 1, 6},
                                   {{{-30, -8}, {30, -8}, {30, 0}, {-30, 0}}, 1, 8}}});
  // A stop with nobody to collect: with a target of 0 the final place is the map target from the
  // start.
  c.levels.push_back(MissionLevel{5, 0, {stopAt("Stop", kStopAt)}, {}});
  return c;
}

// Looks at direct children only and returns the first whose name begins with the prefix, in child
// order. Null when the parent is null or no name fits, which callers use to tell that a level has
// no such stop.
GameObject* firstNamed(GameObject* parent, const std::string& prefix) {
  if (!parent) return nullptr;
  for (const auto& c : parent->children())
    if (c->name().rfind(prefix, 0) == 0) return c.get();
  return nullptr;
}

// Moves an object out from under its parent, keeping it in the world but out of the layout.
void takeOut(GameObject* o) {
  if (!o) return;
  o->setParent(nullptr, true);
  o->setActive(false);
}

}  // namespace

MissionWorld::MissionWorld() : content(fixtureMissions()) {
  // These are statics and outlive a fixture, so a count or vehicle number from one test would
  // otherwise reach the next.
  level::LevelManager::lastparking = nullptr;
  missions::BusWorking::passengerSittingCount = 0;
  level::VehicleManager::vNo = 0;
  // Passes a pointer to the content member, so whatever a test has put there by the time the scene
  // loads is what gets built.
  sceneBuilder = [this](engine::Scene& s, const level::CityContent& city, const gamestate::TruckCatalog& trucks) {
    scenes::buildLevelSceneWith(s, city, trucks, nullptr, &content);
  };
  extraBuild = [this](engine::Scene& s, leveltest::Level& l) {
    buildStation(s, l);
  };
}

void MissionWorld::startAt(int levelno) {
  prefs().setInt("levelno", levelno);
  // A test may call this several times, and an earlier round can have left the time scale at zero.
  engine.setTimeScale(1);
  engine.loadSceneNow(leveltest::kLevelScene);
  // The lookup comes first because applyOptions works on the stop, the walkers and the final place
  // found here.
  findParts();
  applyOptions();
  frames();
  lv.controls->ButtonControl();
}

void MissionWorld::findParts() {
  auto* vehicles = engine.findObjectOfType<level::VehicleManager>(true);
  truck = vehicles ? vehicles->selectedVehicle : nullptr;
  ASSERT_NE(truck, nullptr);
  body = truck->getComponent<physics::Rigidbody>();
  pickup = truck->getComponent<missions::checkparking>();
  bus = truck->getComponent<missions::BusWorking>();
  bodyPause = truck->getComponent<vehiclephysics::BodyPause>();
  engineSound = truck->getComponent<vehiclephysics::VehicleSound>();
  door = truck->findChild("Door");
  dropWalkersGroup = truck->findChild("Passenger");
  // The bars, controls and cameras are read from the truck's own components, so tests look at the
  // very objects those components act on.
  pickupBar = pickup->parkingbar;
  busBar = bus->parkingbar;
  hudControls = pickup->controls;
  cameras = pickup->campos;
  follow = cameras->smooth;
  // Levels are numbered from 1 and children from 0: level 8 is child 7.
  levelObject = lv.manager->gameObject().child(prefs().getInt("levelno") - 1);
  // A level without a setup leaves the final place and the drop-off point null, and applyOptions
  // skips them.
  auto* setup = levelObject ? levelObject->getComponent<missions::MissionSetup>() : nullptr;
  typing = engine.findObjectOfType<missions::TextTyping>(true);
  stop = firstNamed(levelObject, "Stop1");
  secondStop = firstNamed(levelObject, "Stop2");
  finalPlace = setup ? setup->finalParking : nullptr;
  dropOff = finalPlace ? finalPlace->child(2) : nullptr;
  stopWalkers.clear();
  GameObject* group = stop ? stop->findChild("passenger") : nullptr;
  GameObject* firstWalker = group ? group->child(0) : nullptr;
  dollar = firstWalker ? firstWalker->getComponent<missions::characterMovement>()->dollar : nullptr;
  for (int i = 0; group && i < group->childCount(); ++i) stopWalkers.push_back(group->child(i));
  cars.clear();
  for (int i = 0; levelObject && i < levelObject->childCount(); ++i)
    if (levelObject->child(i)->compareTag("trafic")) cars.push_back(levelObject->child(i));
}

void MissionWorld::applyOptions() {
  if (stop && !options.slotsUnderMarkers) {
    GameObject* beside = stop->addChild("Slots");
    // The slots keep their world position and remain grandchildren of the stop, so slotOf still
    // finds them.
    for (int i = 0; i < 4; ++i) slotOf(stop, i)->setParent(beside, true);
  }
  if (stop && !options.stopGroup) takeOut(stop->findChild("passenger"));
  // Removes from the back, so the first walkers stay: keeping 1 of 3 takes out the third, then the
  // second. Without the group the limit is 0 and the list ends empty.
  while (static_cast<int>(stopWalkers.size()) > (options.stopGroup ? options.stopPassengers : 0)) {
    takeOut(stopWalkers.back());
    stopWalkers.pop_back();
  }
  // Child 2 is taken repeatedly because each removal moves the next child into its place; children
  // 0 and 1 stay.
  if (finalPlace && !options.dropOffPoint) {
    while (finalPlace->childCount() > 2) takeOut(finalPlace->child(2));
    dropOff = nullptr;
  }
}

// Slots sit two levels down, under some child of the place, and are told apart by tag: index 0 is
// "park1". Null if none has the tag.
GameObject* MissionWorld::slotOf(GameObject* place, int index) const {
  const std::string tag = "park" + std::to_string(index + 1);
  for (const auto& holder : place->children())
    for (const auto& c : holder->children())
      if (c->compareTag(tag)) return c.get();
  return nullptr;
}

void MissionWorld::placeTruck(Vec3 at, float heading) {
  truck->transform().setPosition(at);
  truck->transform().setRotation(engine::Quat::euler(0, heading, 0));
  body->velocity = body->angularVelocity = Vec3::zero();
  // A body that has come to rest may be asleep, so it is woken to take part in the next physics
  // step.
  body->wakeUp();
}

void MissionWorld::placeTruckOn(GameObject* place) {
  truck->transform().setPosition(place->transform().position());
  truck->transform().setRotation(place->transform().rotation());
  body->velocity = body->angularVelocity = Vec3::zero();
  body->wakeUp();
}

void MissionWorld::buildStation(engine::Scene& s, const leveltest::Level&) {
  GameObject* root = s.createObject("Station Stand");
  station = missions::buildParkingPlace(*root, "Station", kStationAt, 0, false);
  stationStand = root;
  root->addChild("Before");
  root->addChild("Counted Sign")->setActive(false);
  if (!options.stationParent) {
    // The station keeps its world position when it loses its parent.
    station->setParent(nullptr, true);
    stationStand = nullptr;
  }
  GameObject* sets = station->addChild("passengers");
  GameObject* set = sets->addChild("Set 0");
  set->setActive(false);
  riders.clear();
  for (int i = 0; i < options.stationSet; ++i) {
    // Rows of three, 1.5 apart in z: rider 4 waits at spot 1 of the second row, since 4 % 3 is 1
    // and 4 / 3 is 1.
    const Vec3 from = MissionLayout::waiting[i % 3] + Vec3{0, 0, 1.5f * static_cast<float>(i / 3)};
    GameObject* p = set->addChild("Rider " + std::to_string(i));
    p->transform().setLocalPosition(from);
    // To the door, in, and to a seat; the path stays in the station's space.
    auto* path = station->addChild("Path " + std::to_string(i))->addComponent<waypoints::WaypointPath>();
    path->loop = false;
    // Four waypoints: 0 where the rider waits, 1 the door, 2 one unit inside, 3 the seat. Seats
    // run back along z, so rider 2 sits at -3. Tests rely on these indices.
    path->points = {from, MissionLayout::doorPoint, MissionLayout::doorPoint - Vec3{1, 0, 0},
                    {0.3f, 0, -1.0f - static_cast<float>(i)}};
    auto* mover = p->addComponent<waypoints::PathMover>();
    mover->pathContainer = path;
    mover->speed = 4;
    auto* animator = p->addComponent<animation::Animator>();
    animation::AnimatorController poses;
    poses.parameters = {"isidle", "iswalk", "issit", "isstand"};
    poses.states = {{"pose", 1, true, {}}};
    animator->setController(poses);
    auto* rider = p->addComponent<missions::PassengerController>();
    rider->idle = true;
    // The last waypoint is the seat on the way in; waypoint 0 is the waiting spot, reached again
    // on the way out.
    mover->addWaypointEvent(waypoints::PathMover::kLastWaypoint, [rider] { rider->SitNow(); });
    mover->addWaypointEvent(0, [rider] { rider->StopAndTurnArround(); });
    riders.push_back(rider);
  }
  station->addComponent<missions::PassengersPAthSettig>();
}

}  // namespace missiontest
