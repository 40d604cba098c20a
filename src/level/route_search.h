// The shortest way along the road graph from where the truck stands to a target's way in:
// the lanes' middles, a curve through each turn a truck can take, and at the end the run
// off the road into the bay along its heading. No U-turns: a tanker cannot turn round on a
// street, so a target behind it is reached round the block.
#pragma once

#include <limits>
#include <vector>

#include "level/road_graph.h"

namespace level {

struct RoutePose {
  engine::Vec2 at{};
  engine::Vec2 dir{0, 1};  // unit, the way the truck faces (or the bay is entered)
};

struct Route {
  bool found = false;
  std::vector<engine::Vec2> points;  // from the truck to the bay's middle
  std::vector<float> along;          // m from the first point, one per point
  std::vector<int> edges;            // the lanes taken, in order
  int approach = 0;                  // the first point of the run into the bay (off the lane)
  float length() const { return along.empty() ? 0 : along.back(); }

  // The point `distance` metres along the route (clamped to its ends).
  engine::Vec2 pointAt(float distance) const;
  // Metres along the route of the point of it nearest to p, looking only between `from` and
  // `to` metres along it; `offset` receives how far p lies from it.
  float project(engine::Vec2 p, float from = 0, float* offset = nullptr,
                float to = std::numeric_limits<float>::max()) const;
  // Metres along the route to the first point after `distance` where it turns by more
  // than `degrees` (or to its end).
  float nextTurn(float distance, float degrees = 25) const;
};

struct RouteTuning {
  float rightTurnRadius = 10;    // m, kerb side
  float leftTurnRadius = 10.5f;  // m, across the crossing
  float runIn = 9;               // m straight along the bay's heading before its middle
  float offsetLead = 1.6f;       // m of lane to leave per metre the bay lies aside of it
  float entryReach = 10;         // m: how far from a lane's middle the truck may stand to join it
  float bayReach = 30;           // m: how far from a lane's middle a bay may lie
};

// From the truck's pose to the bay's pose (its middle, facing the way the truck must
// stand). Not found when no open lane leads there.
Route findRoute(const RoadGraph& graph, RoutePose from, RoutePose to,
                const RouteTuning& tuning = {});

}  // namespace level
