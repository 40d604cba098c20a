/*
 * Builds the objects that the mission components work on. buildMissionLevels() gives each level
 * its stops with waiting passengers, then the final place with its set-up, the StopGoal component
 * and the traffic loops; addTruckMissionParts() gives the truck its door, its riders and the
 * checkparking component. The two sides meet through tags, child names and child order, which
 * checkparking and characterMovement look up at run time, so a change to one of these here needs
 * the same change there.
 */
#include "missions/mission_builder.h"

#include <vector>

#include "level/bay_marks.h"
#include "level/city_builder.h"
#include "level/slot_lamp.h"
#include "missions/character_movement.h"
#include "missions/check_parking.h"
#include "missions/mission_setup.h"
#include "missions/parking_anim_script.h"
#include "missions/passenger_drop_movement.h"
#include "missions/rotate_coin.h"
#include "missions/stop_goal.h"
#include "missions/walk_cycle.h"
#include "missions/walking.h"
#include "models/figure_model.h"
#include "models/model_cache.h"
#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"
#include "platform/packages/waypoints/navigation_agent.h"
#include "platform/packages/waypoints/navigation_mover.h"
#include "platform/packages/waypoints/waypoint_path.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace missions {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using render::PrimitiveShape;

namespace {

constexpr Color kChevron{1, 0.82f, 0.1f, 1};
constexpr Color kCoin{1, 0.78f, 0.15f, 1};
constexpr Color kSkin{0.86f, 0.68f, 0.55f, 1};
constexpr Color kShirts[] = {{0.2f, 0.45f, 0.85f, 1}, {0.85f, 0.3f, 0.3f, 1}, {0.3f, 0.7f, 0.35f, 1},
                             {0.6f, 0.35f, 0.75f, 1}};
constexpr Color kCarColours[] = {{0.9f, 0.75f, 0.1f, 1}, {0.25f, 0.5f, 0.8f, 1}, {0.85f, 0.85f, 0.88f, 1}};
constexpr float kCarGap = 9;  // m between cars set out on one loop, at the least

// Position and heading are local to the parent, so turning a parking place turns its markers,
// slots and passengers with it.
GameObject* placedChild(GameObject& parent, std::string name, Vec3 at, float heading = 0) {
  GameObject* o = parent.addChild(std::move(name));
  o->transform().setLocalPosition(at);
  o->transform().setLocalRotation(level::headingRotation(heading));
  return o;
}

Vec3 ground(engine::Vec2 p) { return {p.x, 0, p.y}; }

// A ">" on the ground pointing along the bay, at `z` on one side.
void addChevron(GameObject& marker, int index, float x) {
  // The spacing is 2.4 m along the bay: index 0 lies at z = -2.4, index 1 at 0 and index 2 at 2.4.
  GameObject* c = placedChild(marker, "Chevron " + std::to_string(index), {x, 0.07f, -2.4f + 2.4f * index});
  // Two mirrored strokes, set 0.22 m to either side and turned 35 degrees in opposite directions,
  // form the arrow.
  for (float side : {-1.0f, 1.0f})
    render::addPrimitive(*c, {"Stroke", PrimitiveShape::Box, {side * 0.22f, 0, -0.2f}, {0.16f, 0.04f, 0.75f},
                              {0, side * -35.0f, 0}, kChevron, false, true});
}

// A slot trigger at its corner of the truck's reach, with the corner's mark, lit while the
// truck touches it.
void addSlot(GameObject& marker, int corner, const level::BayFootprint& f) {
  const Vec3 at = level::BayLayout::slotCentre(f, corner);
  GameObject* slot = placedChild(marker, "park" + std::to_string(corner + 1), at);
  // Corners count from 0 and tags from 1, so corner 0 becomes "park1" and corner 3 "park4".
  slot->setTag("park" + std::to_string(corner + 1));
  auto* box = slot->addComponent<physics::BoxCollider>();
  // As a trigger the slot reports the truck's contact without blocking it.
  box->isTrigger = true;
  box->size = level::BayLayout::slotSize();
  // The mark is a child of the slot, so its place is given relative to the slot's centre. Setting
  // y to -at.y cancels the slot's own height: a slot centred 1 m up puts its mark at -1, level
  // with the marker's origin.
  Vec3 markAt = level::BayLayout::boxCorner(f, corner) - at;
  markAt.y = -at.y;  // on the ground
  slot->addComponent<level::SlotLamp>()->mark = level::addCornerMark(*slot, markAt, corner);
}

void addStopSign(GameObject& stop) {
  GameObject* sign = placedChild(stop, "Stop Sign", {3.2f, 0, -1.6f});
  render::addPrimitive(*sign, {"Post", PrimitiveShape::Box, {0, 1.4f, 0}, {0.14f, 2.8f, 0.14f}, {}, {0.3f, 0.3f, 0.33f, 1}});
  render::addPrimitive(*sign, {"Plate", PrimitiveShape::Box, {0, 2.7f, 0}, {0.9f, 0.6f, 0.06f}, {}, {0.15f, 0.45f, 0.8f, 1}});
  // The coin spins about its own z axis, which points up here: a turn about the vertical.
  GameObject* coin = placedChild(*sign, "Coin", {0, 3.55f, 0});
  coin->transform().setLocalEulerAngles({-90, 0, 0});
  render::addPrimitive(*coin, {"Face", PrimitiveShape::Cylinder, {}, {0.7f, 0.08f, 0.7f}, {0, 0, 90}, kCoin, true, true});
  coin->addComponent<RotateCoin>()->rotationvalue = MissionLayout::coinSpin;
}

void buildFinalPlace(GameObject& levelObject, const level::CityContent& city, const level::CityLevel& cityLevel,
                     const MissionSceneRefs& refs, int target) {
  const level::CityPose bay = city.targetBay(cityLevel);
  GameObject* place =
      buildParkingPlace(levelObject, "Final Parking", ground(bay.at), bay.heading, true, refs.footprint);
  // Child 2 is the "Drop-off" point. It exists because the place was built with withDropOff true,
  // and it comes third because the two markers are added before it.
  render::addPrimitive(*place->child(2), {"Drop-off Mark", PrimitiveShape::Cylinder, {0, 0.05f, 0}, {1.6f, 0.05f, 1.6f},
                                          {}, {0.2f, 0.9f, 0.4f, 0.8f}, false, true});
  auto* setup = levelObject.addComponent<MissionSetup>();
  setup->passengerTarget = target;
  setup->finalParking = place;
  setup->parkingbar = refs.pickupBar;
  setup->typing = refs.typing;
}

void buildCarLoop(GameObject& levelObject, const MissionCarLoop& loop, int index) {
  GameObject* road = levelObject.addChild("Car Loop " + std::to_string(index + 1));
  auto* path = road->addComponent<waypoints::WaypointPath>();
  for (engine::Vec2 p : loop.points) path->points.push_back(ground(p));
  // The path is closed, and all cars of the loop share this one path object.
  path->loop = true;
  const int n = static_cast<int>(path->points.size());
  // Multiplying before the integer division spreads the cars: 3 cars on 8 points start at points
  // 0, 2 and 5. The starts are distinct as long as there are at least as many points as cars, and
  // they stay below n because c is below loop.cars.
  for (int c = 0; c < loop.cars; ++c) {
    // Evenly over the loop's points, so cars never start on top of each other.
    const int start = (c * n) / loop.cars;
    GameObject* car = placedChild(levelObject, "Path Car " + std::to_string(index + 1) + "." + std::to_string(c + 1),
                                  path->points[static_cast<std::size_t>(start)]);
    // The spelling must match kTrafficTag in check_parking.cpp, or the truck no longer halts the
    // car.
    car->setTag("trafic");
    auto* box = car->addComponent<physics::BoxCollider>();
    box->isTrigger = true;
    box->center = {0, 0.9f, 0};
    box->size = {1.9f, 1.6f, 4.3f};
    car->addComponent<physics::Rigidbody>()->isKinematic = true;
    // Adding the loop's index shifts the palette, so the first car of loop 0 takes colour 0 and
    // the first of loop 1 colour 1.
    const Color paint = kCarColours[(index + c) % 3];
    render::addPrimitive(*car, {"Body", PrimitiveShape::Box, {0, 0.75f, 0}, {1.8f, 0.9f, 4.2f}, {}, paint});
    render::addPrimitive(*car, {"Cabin", PrimitiveShape::Box, {0, 1.45f, -0.3f}, {1.6f, 0.6f, 2.2f}, {},
                                {0.2f, 0.25f, 0.3f, 1}});
    // checkparking::trafficEntered() needs both an agent and a mover; a car lacking either is
    // reported and drives on.
    car->addComponent<waypoints::NavigationAgent>();
    auto* mover = car->addComponent<waypoints::NavigationMover>();
    mover->path = path;
    mover->startPoint = start;
    mover->moveSpeed = loop.speed;
    mover->gap = kCarGap;
  }
}

}  // namespace

// Child order is part of this function's contract: markers at 0 and 1, then the optional drop-off
// at 2, and the bay outline last. checkparking hides children 0 and 1 during a hold, and
// buildFinalPlace() decorates child 2, so anything new belongs after these.
GameObject* buildParkingPlace(GameObject& parent, std::string name, Vec3 at, float heading, bool withDropOff,
                              const level::BayFootprint& footprint) {
  GameObject* place = placedChild(parent, std::move(name), at, heading);
  // The chevrons stand outside the footprint's half width, one row on each side of the bay.
  const float chevronX = level::BayLayout::boxHalfSize(footprint).x + MissionLayout::chevronOutside;
  for (int m = 0; m < 2; ++m) {
    GameObject* marker = place->addChild("Marker " + std::to_string(m));
    marker->addComponent<ParkingAnimScript>();
    for (int c = 0; c < ParkingAnimScript::kParts; ++c) addChevron(*marker, c, m == 0 ? -chevronX : chevronX);
    // Marker 0 holds corners 0 and 1, marker 1 holds corners 2 and 3. The slots must be direct
    // children of a marker, since checkparking finds the place as the trigger's grandparent.
    addSlot(*marker, 2 * m, footprint);
    addSlot(*marker, 2 * m + 1, footprint);
  }
  if (withDropOff) placedChild(*place, "Drop-off", MissionLayout::dropOff);
  level::addBayOutline(*place, footprint);
  return place;
}

void dressPassenger(GameObject& walker, Color shirt) {
  models::FigureLook look;
  look.shirt = shirt;
  look.skin = kSkin;
  auto& cache = walker.engine()->state<models::ModelCache>();
  const int kind = models::kFigureModel;
  // The key is the model kind, a part number (0 body, 1 leg, 2 arm) and the shirt, so figures with
  // the same shirt share their meshes. Skin is not in the key, which works because every figure
  // uses kSkin; a look that varies anything else has to extend the key.
  const render::SharedMesh body = cache.get({kind, 0, shirt}, [&] { return models::figureBodyMesh(look); });
  const render::SharedMesh leg = cache.get({kind, 1, shirt}, [&] { return models::figureLegMesh(look); });
  const render::SharedMesh arm = cache.get({kind, 2, shirt}, [&] { return models::figureArmMesh(look); });
  render::addModel(walker, "Body", body);
  auto* cycle = walker.addComponent<WalkCycle>();
  // The limb object sits at the joint and carries the mesh in a child, so turning the object
  // swings the limb about the hip or shoulder. Left and right share one mesh and differ only in
  // the sign of x.
  auto limb = [&](const char* name, const render::SharedMesh& mesh, Vec3 pivot) {
    GameObject* o = walker.addChild(name);
    o->transform().setLocalPosition(pivot);
    render::addModel(*o, "Model", mesh);
    return o;
  };
  cycle->leftLeg = limb("Left Leg", leg, {-models::kHipHalf, models::kHipHeight, 0});
  cycle->rightLeg = limb("Right Leg", leg, {models::kHipHalf, models::kHipHeight, 0});
  cycle->leftArm = limb("Left Arm", arm, {-models::kShoulderHalf, models::kShoulderHeight, 0});
  cycle->rightArm = limb("Right Arm", arm, {models::kShoulderHalf, models::kShoulderHeight, 0});
  auto* clips = walker.addComponent<animation::Animation>();
  // The clip is stored and selected under the same name, so these two lines must change together.
  clips->clips.push_back({kWalkClip, 0.8f, true, {}});
  clips->clip = kWalkClip;
}

void addStopPassengers(GameObject& stop, const MissionSceneRefs& refs) {
  // The lower-case name is the one characterDelay() searches for in a stop. The truck's own group
  // is called "Passenger" with a capital, and the two must not be swapped.
  GameObject* group = stop.addChild("passenger");
  // The walkers are added in the order in which they are sent, because characterDelay() uses its
  // count as the child index. MissionLayout::waiting needs an entry for each of them.
  for (int i = 0; i < checkparking::kStopPassengers; ++i) {
    // Facing the bay (west in the stop's space), beside the truck's door.
    GameObject* walker = placedChild(*group, "Passenger " + std::to_string(i + 1), MissionLayout::waiting[i], 270);
    dressPassenger(*walker, kShirts[i % 4]);
    auto* walk = walker->addComponent<characterMovement>();
    walk->dollar = refs.dollar;
    walk->cashtext = refs.cash;
    // Left enabled, the walker would set off for the door at once instead of waiting for
    // characterDelay().
    walk->setEnabled(false);
  }
  addStopSign(stop);
}

void buildMissionLevels(GameObject& levels, const level::CityContent& city, const MissionContent& missions,
                        const MissionSceneRefs& refs) {
  for (const MissionLevel& m : missions.levels) {
    // Level numbers start at 1 and children at 0, so level 1 is child 0 and also city.levels[0].
    GameObject* levelObject = levels.child(m.number - 1);
    const level::CityLevel* cityLevel = m.number <= static_cast<int>(city.levels.size()) ? &city.levels[m.number - 1] : nullptr;
    if (!levelObject || !cityLevel) continue;  // the loader checked the numbers against the city
    std::vector<GameObject*> stops;
    for (const MissionStop& s : m.stops) {
      // The name is taken before the stop is stored, so the first is "Stop1".
      GameObject* stop = buildParkingPlace(*levelObject, "Stop" + std::to_string(stops.size() + 1), ground(s.pose.at),
                                           s.pose.heading, false, refs.footprint);
      const LayByArea lay = layByArea(s, city);
      level::addLayBy(*stop, lay.min, lay.max);
      addStopPassengers(*stop, refs);
      stops.push_back(stop);
    }
    buildFinalPlace(*levelObject, city, *cityLevel, refs, m.target);
    // After the set-up: it names the final place before the way is first chosen.
    auto* way = levelObject->addComponent<StopGoal>();
    way->goal = refs.target;
    // The stops keep the order of the mission's list.
    way->stops.assign(stops.begin(), stops.end());
    int k = 0;
    for (const MissionCarLoop& loop : m.loops) buildCarLoop(*levelObject, loop, k++);
  }
}

void addTruckMissionParts(GameObject& truck, const MissionSceneRefs& refs) {
  GameObject* door = placedChild(truck, "Door", MissionLayout::doorPoint);
  // characterMovement looks this tag up every frame. The point is a child of the truck, so walkers
  // follow it when the truck moves.
  door->setTag("door");
  GameObject* riders = truck.addChild("Passenger");
  for (int i = 0; i < 2; ++i) {
    // The second rider stands 1.1 m behind the first in the truck's space, both 0.4 m to the +x
    // side of the door point.
    GameObject* rider = placedChild(*riders, "Rider" + std::to_string(i + 1), MissionLayout::doorPoint + Vec3{0.4f, 0, -1.1f * i}, 90);
    // The offset of 3 gives the riders shirts 3 and 0.
    dressPassenger(*rider, kShirts[(i + 3) % 4]);
    rider->addComponent<PassengerDropMovement>();
    // The riders stay hidden until finalParking() activates every child of this group.
    rider->setActive(false);
  }
  // These references are handed over once; checkparking tests each before use, so an empty one
  // drops only its own effect, except the bar, without which no parking counts.
  auto* pickup = truck.addComponent<checkparking>();
  pickup->parkingbar = refs.pickupBar;
  pickup->controls = refs.controls;
  pickup->gamecond = refs.outcome;
  pickup->campos = refs.cameras;
  pickup->controllers = refs.control;
}

}  // namespace missions
