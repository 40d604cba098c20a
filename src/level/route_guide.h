// RouteGuide: the way along the roads from the player's truck to the current target (the
// map target: the refinery's bay, a pump, the next stop, the final bay). It searches the
// level's road graph when the target changes and again whenever the truck leaves the route,
// and keeps how far along it the truck is. The HUD arrow, both maps' route line and the
// autopilot read it.
#pragma once

#include <memory>
#include <vector>

#include "level/road_graph.h"
#include "level/route_search.h"
#include "platform/engine/component.h"

namespace minimap {
class MapTarget;
}

namespace level {

class RouteGuide : public engine::Component {
  HW_COMPONENT(RouteGuide)
 public:
  minimap::MapTarget* goal = nullptr;  // the target and the player it is for
  float leaveDistance = 9;             // m off the route before it is searched again
  float retryInterval = 1;             // s of scaled time between searches while none is found
  int searches = 0;                    // how many times a route was searched (tests read it)
  float remaining = 0;                 // m along the route from the truck to the bay
  bool found = false;                  // a route leads to the current target

  // The city the graph is made of, set by the scene builder; the level's own obstacles are
  // added when the level starts (LevelManager::LevelNumber).
  void setCity(std::shared_ptr<const CityContent> city);
  // A graph of its own instead (tests).
  void setGraph(RoadGraph graph);

  const Route& route() const { return route_; }
  bool hasRoute() const { return route_.found; }
  float progress() const { return progress_; }  // m along the route where the truck is
  int version() const { return version_; }      // changes with every new route
  const engine::GameObject* routeTarget() const { return target_; }
  // Where the HUD arrow points: the route's next turn, or a little way past it once close.
  engine::Vec3 aimPoint() const;
  // Searches again now (the autopilot after backing out of a bay).
  void Recompute();
  // Leaves out the open lane that holds `at` running along `dir` (a car that will not move
  // stands there) and searches again; the lane stays open when no other way is left.
  void avoid(engine::Vec2 at, engine::Vec2 dir);

  void start() override;
  void update() override;

 private:
  bool search(engine::GameObject& truck);
  std::shared_ptr<const CityContent> city_;
  std::unique_ptr<RoadGraph> graph_;
  Route route_;
  const engine::GameObject* target_ = nullptr;
  float progress_ = 0;
  float sinceSearch_ = 0;
  int version_ = 0;
  bool again_ = false;
  std::vector<int> avoided_;  // lanes left out for vehicles that did not move
};

}  // namespace level
