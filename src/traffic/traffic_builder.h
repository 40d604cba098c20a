// Turns the traffic data into scene objects on the built city: a signal cycle on every
// signalled intersection, the path-car loops with their cars, the AI cars with their own
// routes and trigger volumes, and the car that catches fire. How many cars it makes
// follows the player's traffic setting; the signals run whatever it is.
#pragma once

#include "game-state/pref_keys.h"
#include "traffic/traffic_content.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace traffic {

struct TrafficSizes {
  static constexpr float watchHeight = 2.2f;  // m: the truck's signal watch, at its cab
  static constexpr float watchAhead = 4.7f;   // m ahead of the truck's origin
};

// Everything under one new root "Traffic"; `city` is the built city's root (its
// "Intersections" child holds the crossings by name).
engine::GameObject* buildTraffic(engine::Scene& scene, engine::GameObject& city, const TrafficContent& traffic,
                                 gamestate::TrafficDensity density);

// One more path car on a loop built by buildTraffic (benchmarks fill the city with them).
engine::GameObject* addPathCar(engine::GameObject& loop, const TrafficPath& path, const PathCar& car);

// The truck's signal watch on a child at cab height, looking ahead.
void addSignalWatch(engine::GameObject& truck);

}  // namespace traffic
