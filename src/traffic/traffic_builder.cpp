#include "traffic/traffic_builder.h"

#include <cmath>
#include <string>

#include "level/city_builder.h"
#include "models/car_model.h"
#include "models/model_cache.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/packages/ai-cars/ai_car_controller.h"
#include "platform/packages/ai-cars/ai_driver.h"
#include "platform/packages/ai-cars/self_righting.h"
#include "platform/packages/ai-cars/waypoint_progress_tracker.h"
#include "platform/packages/waypoints/navigation_agent.h"
#include "platform/packages/waypoints/navigation_mover.h"
#include "platform/packages/waypoints/waypoint_path.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "traffic/check_signal_for_player.h"
#include "traffic/check_signals.h"
#include "traffic/chowk_signal_manager.h"
#include "traffic/detect_player_ahead.h"
#include "traffic/enemy_cars.h"
#include "traffic/signal_lamps.h"
#include "traffic/traffic_controler.h"
#include "traffic/traffic_placeholders.h"

namespace traffic {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using render::PrimitiveShape;

namespace {

// Car body, m in the car's space: x right, y up from the road, z forward.
constexpr Vec3 kCarBox{2.0f, 1.5f, 4.4f};
constexpr float kCarMass = 1200;  // kg
constexpr float kAiTurnRate = 120;   // degrees/s at full lock and full speed: 5.7 m radius at 12 m/s
constexpr float kAiLookAhead = 6;    // m along its route to the point an AI car steers for

// Data positions are flat: their second coordinate becomes world z, and the height comes in
// separately.
Vec3 ground(Vec2 p, float y = 0) { return {p.x, y, p.y}; }

// Degrees turned from +z towards +x, hence x as the first argument of atan2: a target straight
// along +x gives 90, one along +z gives 0.
float headingTowards(Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  return std::atan2(d.x, d.y) * 57.2957795f;
}

// A car's model, its style picked by its name so that the traffic mixes the four, and a
// box collider around it.
void carBody(GameObject& car, Color paint) {
  int pick = 0;
  for (char ch : car.name()) pick += static_cast<unsigned char>(ch);
  const auto style = static_cast<models::CarStyle>(pick % models::kCarStyleCount);
  auto& cache = car.engine()->state<models::ModelCache>();
  // One white body per style; the renderer's colour paints it, so the whole traffic draws
  // from four meshes.
  render::MeshRenderer* body = render::addModel(
      car, "Body", cache.get({models::kCarModel, static_cast<int>(style), engine::Color::white()},
                             [&] { return models::carMesh(style, engine::Color::white()); }));
  body->color = paint;
  auto* box = car.addComponent<physics::BoxCollider>();
  box->center = {0, kCarBox.y * 0.5f + 0.05f, 0};
  box->size = kCarBox;
}

waypoints::WaypointPath* pathObject(GameObject& parent, const std::string& name, const std::vector<Vec2>& points) {
  GameObject* o = parent.addChild(name);
  auto* path = o->addComponent<waypoints::WaypointPath>();
  for (Vec2 p : points) path->points.push_back(ground(p));
  path->loop = true;
  return path;
}

// Null when the city has no "Intersections" child or no crossing of that name; both callers handle
// it.
GameObject* crossingOf(GameObject& city, const std::string& name) {
  GameObject* all = city.findChild("Intersections");
  return all ? all->findChild(name) : nullptr;
}

// Approach heads are named "Signal 1" .. "Signal 4" by the way their traffic heads.
GameObject* headOf(GameObject& crossing, int approach) {
  return crossing.findChild("Signal " + std::to_string(approach + 1));
}

void startSignals(GameObject& city, const TrafficContent& t) {
  for (const TrafficJunction& j : t.junctions) {
    GameObject* x = crossingOf(city, j.name);
    if (!x) {
      engine::Log::info("traffic: no intersection \"" + j.name + "\" in the city");
      continue;
    }
    if (j.type == 3) {
      // The approach that does not exist goes last, dark: the cycle leaves a fourth head alone.
      if (GameObject* spare = headOf(*x, j.missing)) {
        // Detaching and attaching again is what moves the head to the end of the child list. With
        // approach 1 missing, heads 1, 2, 3, 4 become 1, 3, 4, 2, and the surface then follows
        // them.
        spare->setParent(nullptr, true);
        spare->setParent(x, true);
        for (Lamp l : {Lamp::Red, Lamp::Yellow, Lamp::Green})
          if (GameObject* lamp = lampOf(spare, l)) lamp->setActive(false);
        // A head moved to the end must stay behind the other heads, before the surface.
        if (GameObject* surface = x->findChild("Surface")) {
          surface->setParent(nullptr, true);
          surface->setParent(x, true);
        }
      }
    }
    auto* m = x->addComponent<ChowkSignalManager>();
    m->signalChowkType = j.type == 3 ? ChowkSignalManager::kThreeWay : 4;
    m->greenLightDelay = t.signals.green;
    m->YellowLightDelay = t.signals.yellow;
    m->RedLightDelay = t.signals.red;
  }
}

// The counter advances whatever the answer, so it numbers candidates and not kept cars. Off keeps
// none, Normal keeps each one, and any other setting keeps the even numbers: of five cars, 0, 2
// and 4 stay.
bool keepCar(gamestate::TrafficDensity density, int& counter) {
  const int n = counter++;
  if (density == gamestate::TrafficDensity::Off) return false;
  return density == gamestate::TrafficDensity::Normal || n % 2 == 0;
}

GameObject* aiCar(GameObject& parent, GameObject& routes, const AiCarDef& def) {
  waypoints::WaypointPath* route = pathObject(routes, def.name + " Route", def.route);
  GameObject* car = parent.addChild(def.name);
  car->transform().setPosition(ground(def.at, 0.05f));
  car->transform().setRotation(level::headingRotation(def.heading));
  carBody(*car, def.colour);
  auto* trigger = car->addChild("Trigger Volume")->addComponent<physics::BoxCollider>();
  trigger->isTrigger = true;
  trigger->center = {0, def.trigger.y * 0.5f, 0};
  trigger->size = def.trigger;
  auto* body = car->addComponent<physics::Rigidbody>();
  body->mass = kCarMass;
  body->angularDrag = 0.5f;
  body->centerOfMass = {0, 0.4f, 0};
  auto* controller = car->addComponent<aicars::AiCarController>();
  controller->maxSpeed = def.speed * 1.2f;
  // The route's corners are quarter circles of 7 m: at full lock the car must turn tighter
  // than that (its radius is maxSpeed over the turn rate), or it swings wide into the lanes
  // beyond its own.
  controller->turnRate = kAiTurnRate;
  auto* driver = car->addComponent<aicars::AiDriver>();
  driver->cruiseSpeed = def.speed;
  driver->eyeForward = kCarBox.z * 0.5f + 0.2f;
  driver->eyeSpread = kCarBox.x * 0.5f;
  auto* tracker = car->addComponent<aicars::WaypointProgressTracker>();
  tracker->circuit = route;
  tracker->lookAhead = kAiLookAhead;  // short enough not to cut a corner across the kerb
  car->addComponent<aicars::SelfRighting>();
  car->addComponent<TrafficControler>();
  car->addComponent<TrafficCars>();
  return car;
}

GameObject* enemyCar(GameObject& parent, const EnemyCarDef& def) {
  GameObject* car = parent.addChild(def.name);
  car->transform().setPosition(ground(def.at));
  car->transform().setRotation(level::headingRotation(def.heading));
  carBody(*car, {0.45f, 0.42f, 0.4f, 1});
  // Parked, yet a body: trigger events on the child volume reach the collider's object and
  // its body's object, and EnemyCars sits on the car.
  car->addComponent<physics::Rigidbody>()->isKinematic = true;
  auto* trigger = car->addChild("Contact Volume")->addComponent<physics::BoxCollider>();
  trigger->isTrigger = true;
  trigger->center = {0, 1, 0};
  trigger->size = {kCarBox.x + 1.2f, 2, kCarBox.z + 1.2f};
  // The fire: flames over the bonnet and a column of smoke, shown once the health is gone.
  GameObject* fire = car->addChild(EnemyCars::kFireChild);
  const Color flame[] = {{1, 0.45f, 0.05f, 1}, {1, 0.75f, 0.1f, 1}, {0.95f, 0.2f, 0.05f, 1}};
  for (int k = 0; k < 3; ++k)
    render::addPrimitive(*fire, {"Flame", PrimitiveShape::Sphere, {(k - 1) * 0.5f, 1.5f + k * 0.35f, 1.2f - k * 0.3f},
                                 {0.9f - k * 0.15f, 1.4f + k * 0.3f, 0.9f - k * 0.15f}, {}, flame[k], false, true});
  render::addPrimitive(*fire, {"Smoke", PrimitiveShape::Sphere, {0, 4.2f, 0.6f}, {2.4f, 2.4f, 2.4f}, {}, {0.25f, 0.25f, 0.27f, 0.8f}, false});
  fire->setActive(false);
  car->addComponent<EnemyCars>()->EnemyHealth = def.health;
  return car;
}

}  // namespace

GameObject* addPathCar(GameObject& loop, const TrafficPath& path, const PathCar& def) {
  auto* route = loop.getComponent<waypoints::WaypointPath>();
  const int index = static_cast<int>(loop.childCount());
  GameObject* car = loop.addChild(path.name + " Car " + std::to_string(index + 1));
  car->setTag("trafic");
  car->transform().setPosition(ground(def.at, 0.05f));
  const std::size_t count = path.points.size();
  const std::size_t next = static_cast<std::size_t>(def.next) % count;
  const std::size_t from = (next + count - 1) % count;
  carBody(*car, def.colour);
  car->addComponent<physics::Rigidbody>()->isKinematic = true;
  car->addComponent<waypoints::NavigationAgent>();
  auto* mover = car->addComponent<waypoints::NavigationMover>();
  mover->path = route;
  mover->moveSpeed = path.speed;
  mover->startPoint = static_cast<int>(from);
  // It faces the way it drives: towards its next point or, standing on that point already,
  // along the leg that brought it there. Facing anywhere else, a car waiting there would
  // take the car queued behind it for one ahead, and both would wait for good.
  const bool onNext = (path.points[next] - def.at).length() <= mover->arriveRadius;
  const Vec2 behind = onNext ? path.points[from] : def.at;
  car->transform().setRotation(level::headingRotation(headingTowards(behind, path.points[next])));
  auto* detect = car->addComponent<DetectPlayerAhead>();
  const char* names[] = {"Ray Centre", "Ray Left", "Ray Right"};
  const float xs[] = {0, -0.8f, 0.8f};
  GameObject* origins[3];
  for (int i = 0; i < 3; ++i) {
    origins[i] = car->addChild(names[i]);
    origins[i]->transform().setLocalPosition({xs[i], 0.8f, kCarBox.z * 0.5f + 0.1f});
  }
  detect->center = origins[0];
  detect->left = origins[1];
  detect->right = origins[2];
  car->addComponent<checkSignals>();
  car->addComponent<TrafficCars>();
  return car;
}

GameObject* buildTraffic(engine::Scene& scene, GameObject& city, const TrafficContent& t,
                         gamestate::TrafficDensity density) {
  startSignals(city, t);
  GameObject* root = scene.createObject("Traffic");
  root->addComponent<TraficCarManager>();
  int counter = 0;
  GameObject* loops = root->addChild("Paths");
  for (const TrafficPath& p : t.paths) {
    waypoints::WaypointPath* route = pathObject(*loops, p.name, p.points);
    for (const TrafficGate& g : p.gates) {
      GameObject* x = crossingOf(city, g.intersection);
      GameObject* head = x ? headOf(*x, g.approach) : nullptr;
      // The gate list is indexed by path point, so it grows to reach this one and the points
      // skipped keep default entries. A first gate at point 5 makes six entries.
      if (route->gates.size() <= static_cast<std::size_t>(g.point)) route->gates.resize(static_cast<std::size_t>(g.point) + 1);
      // With no crossing or no such head, lampOf yields null and the point gets no lamp.
      route->gates[static_cast<std::size_t>(g.point)] = lampOf(head, Lamp::Green);
    }
    for (const PathCar& c : p.cars)
      if (keepCar(density, counter)) addPathCar(route->gameObject(), p, c);
  }
  GameObject* cars = root->addChild("AI Cars");
  GameObject* routes = root->addChild("Routes");
  for (const AiCarDef& a : t.aiCars)
    if (keepCar(density, counter)) aiCar(*cars, *routes, a);
  // Enemy cars bypass keepCar: they appear in full unless traffic is off, and they do not move the
  // counter.
  if (density != gamestate::TrafficDensity::Off) {
    GameObject* enemies = root->addChild("Enemy Cars");
    for (const EnemyCarDef& e : t.enemyCars) enemyCar(*enemies, e);
  }
  return root;
}

void addSignalWatch(GameObject& truck) {
  GameObject* watch = truck.addChild("Signal Watch");
  watch->transform().setLocalPosition({0, TrafficSizes::watchHeight, TrafficSizes::watchAhead});
  auto* w = watch->addComponent<checkSignalForPlayer>();
  w->distance = 12;
  w->distance1 = 30;
}

}  // namespace traffic
