#include "missions/mission_world.h"

namespace missiontest {

namespace {

GameObject* inactive(GameObject* o) {
  o->setActive(false);
  return o;
}

GameObject* at(GameObject* o, Vec3 p, float heading = 0) {
  o->transform().setLocalPosition(p);
  o->transform().setLocalRotation(engine::Quat::euler(0, heading, 0));
  return o;
}

GameObject* slot(GameObject& parent, int index) {
  GameObject* o = at(parent.addChild("park" + std::to_string(index + 1)), SlotLayout::slots[index]);
  o->setTag("park" + std::to_string(index + 1));
  auto* box = o->addComponent<physics::BoxCollider>();
  box->isTrigger = true;
  box->size = SlotLayout::slotSize;
  return o;
}

animation::Animation* walkClip(GameObject& o) {
  auto* clips = o.addComponent<animation::Animation>();
  clips->clips.push_back({missions::kWalkClip, 0.8f, true, {}});
  return clips;
}

}  // namespace

GameObject* MissionWorld::buildPlace(engine::Scene& s, const char* name, Vec3 where, bool withDropOff) {
  GameObject* place = at(s.createObject(name), where);
  for (int m = 0; m < 2; ++m) {
    GameObject* marker = place->addChild("Marker " + std::to_string(m));
    marker->addComponent<missions::ParkingAnimScript>();
    for (int c = 0; c < 3; ++c) marker->addChild("Chevron " + std::to_string(c));
    if (options.slotsUnderMarkers) {
      slot(*marker, 2 * m);
      slot(*marker, 2 * m + 1);
    }
  }
  if (withDropOff) dropOff = at(place->addChild("Drop-off"), {9, 0, 0});  // child 2
  if (!options.slotsUnderMarkers) {
    GameObject* holder = place->addChild("Slots");
    for (int i = 0; i < 4; ++i) slot(*holder, i);
  }
  return place;
}

void MissionWorld::buildTruck(engine::Scene& s, leveltest::Level& l) {
  truck = s.createObject("Truck");
  truck->setTag("Player");
  auto* box = truck->addComponent<physics::BoxCollider>();
  box->center = {0, 1.5f, 0};
  box->size = {2.5f, 2.6f, 9.4f};
  GameObject* volume = truck->addChild("Trigger Volume");
  auto* trigger = volume->addComponent<physics::BoxCollider>();
  trigger->isTrigger = true;
  trigger->center = {0, 1.5f, 0};
  trigger->size = {2.9f, 2.6f, 10.4f};
  body = truck->addComponent<physics::Rigidbody>();
  body->useGravity = false;
  body->mass = 9000;
  bodyPause = truck->addComponent<vehiclephysics::BodyPause>();
  engineSound = truck->addComponent<vehiclephysics::VehicleSound>();
  door = at(truck->addChild("Door"), kDoorPoint);
  door->setTag("door");
  truck->addChild("campos")->addChild("Orbit Pivot");
  truck->addChild("fillpos");
  dropWalkersGroup = truck->addChild("Passenger");
  for (int i = 0; i < 2; ++i) {
    GameObject* p = inactive(at(dropWalkersGroup->addChild("Rider " + std::to_string(i)), {1.6f, 0, -1.0f * i}));
    walkClip(*p);
    p->addComponent<missions::PassengerDropMovement>();
  }

  pickupBar = inactive(s.createObject("Pickup Bar"));
  pickupBar->addComponent<engine::Image>()->setFillAmount(0);
  busBar = inactive(s.createObject("Station Bar"));
  busBar->addComponent<engine::Image>()->setFillAmount(0);
  hudControls = l.controls->vehicleUiControls;
  dollar = s.createObject("Dollar");
  walkClip(*dollar);

  GameObject* camObject = s.createObject("Main Camera");
  follow = camObject->addComponent<carcontroller::CarCamera>();
  GameObject* views = s.createObject("Views");
  views->addChild("Following");
  inactive(views->addChild("Fixed"));
  cameras = s.createObject("Cameras")->addComponent<level::CameraController>();
  cameras->smooth = follow;
  cameras->campositions = views;

  pickup = truck->addComponent<missions::checkparking>();
  pickup->parkingbar = pickupBar;
  pickup->controls = hudControls;
  pickup->gamecond = l.outcome;
  pickup->campos = cameras;
  pickup->controllers = l.controls;

  bus = truck->addComponent<missions::BusWorking>();
  bus->camcontrol = cameras;
  bus->parkingbar = busBar;
  bus->vehicleControls = hudControls;
  bus->busdoorbtn = l.doorButton;
  bus->gamecond = l.outcome;
  bus->controller = l.controls;
  bus->sound = l.sound;
  bus->SpeedUppassengers = l.speedUp;
  GameObject* doors = truck->addChild("Doors");
  auto* animator = doors->addChild("Door Leaf")->addComponent<animation::Animator>();
  animation::AnimatorController leaf;
  leaf.parameters = {"dooropen", "doorclose"};
  leaf.states = {{"shut", 1, true, {}}};
  animator->setController(leaf);
  bus->doors = doors;
}

void MissionWorld::buildStation(engine::Scene& s) {
  GameObject* root = s.createObject("Station Stand");
  station = buildPlace(s, "Station", kStationAt, false);
  if (options.stationParent) {
    stationStand = root;
    station->setParent(root, true);
    root->addChild("Before");
    inactive(root->addChild("Counted Sign"));
  }
  GameObject* sets = station->addChild("passengers");
  GameObject* set = inactive(sets->addChild("Set 0"));
  riders.clear();
  for (int i = 0; i < options.stationSet; ++i) {
    GameObject* p = at(set->addChild("Rider " + std::to_string(i)), {5.0f + i, 0, 0});
    auto* path = p->addChild("Path")->addComponent<waypoints::WaypointPath>();
    path->loop = false;
    // To the door, in, and to the seat; the path stays in the station's space.
    path->gameObject().setParent(station, false);
    path->points = {{5.0f + i, 0, 0}, {1.6f, 0, 1}, {0.6f, 0, 1}, {0.3f, 0, -1.0f - i}};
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
    mover->addWaypointEvent(waypoints::PathMover::kLastWaypoint, [rider] { rider->SitNow(); });
    mover->addWaypointEvent(0, [rider] { rider->StopAndTurnArround(); });
    riders.push_back(rider);
  }
  station->addComponent<missions::PassengersPAthSettig>();
}

void MissionWorld::buildCars(engine::Scene& s) {
  // A loop across the truck's start point, east to west and back.
  GameObject* road = s.createObject("Car Loop");
  auto* path = road->addComponent<waypoints::WaypointPath>();
  path->points = {{30, 0, 0}, {-30, 0, 0}, {-30, 0, -8}, {30, 0, -8}};
  path->loop = true;
  cars.clear();
  for (int i = 0; i < 2; ++i) {
    GameObject* car = at(s.createObject("Car " + std::to_string(i)), path->points[static_cast<std::size_t>(i * 2)]);
    car->setTag("trafic");
    auto* box = car->addComponent<physics::BoxCollider>();
    box->isTrigger = true;
    box->center = {0, 1, 0};
    box->size = {2, 1.6f, 4.4f};
    auto* carBody = car->addComponent<physics::Rigidbody>();
    carBody->isKinematic = true;
    car->addComponent<waypoints::NavigationAgent>();
    auto* mover = car->addComponent<waypoints::NavigationMover>();
    mover->path = path;
    mover->startPoint = i * 2;
    mover->moveSpeed = 6.0f + 2.0f * i;
    inactive(car);  // shown by the tests that drive them
    cars.push_back(car);
  }
}

void MissionWorld::buildMissions(engine::Scene& s, leveltest::Level& l) {
  buildTruck(s, l);
  dropOff = nullptr;
  stop = buildPlace(s, "Stop", kStopAt, false);
  stopWalkers.clear();
  if (options.stopGroup) {
    GameObject* group = stop->addChild("passenger");
    for (int i = 0; i < options.stopPassengers; ++i) {
      // Beside the bay's door point, facing the truck (west).
      GameObject* p = at(group->addChild("Walker " + std::to_string(i)), {4.2f, 0, 1.0f + (i - 1) * 1.2f}, 270);
      walkClip(*p);
      auto* walk = p->addComponent<missions::characterMovement>();
      walk->dollar = dollar;
      walk->cashtext = l.cash;
      walk->setEnabled(false);
      stopWalkers.push_back(p);
    }
  }
  finalPlace = buildPlace(s, "Final Bay", kFinalAt, options.dropOffPoint);
  buildStation(s);
  buildCars(s);

  typing = s.createObject("Typing")->addComponent<missions::TextTyping>();
  typing->textSpeed = 0.05f;
  GameObject* line = l.objective->addChild("Task Line");
  typedLine = line->addComponent<engine::Text>();
  typing->text = typedLine;

  GameObject* levelObject = l.manager->gameObject().child(levelNumber - 1);
  if (options.missionSetup && levelObject) {
    setup = levelObject->addComponent<missions::MissionSetup>();
    setup->passengerTarget = options.target;
    setup->finalParking = finalPlace;
    setup->parkingbar = pickupBar;
    setup->typing = typing;
  } else {
    setup = nullptr;
  }
}

}  // namespace missiontest
