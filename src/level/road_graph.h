// The city's roads as a graph a truck can be routed on: a node where roads cross (or where
// a road ends away from any crossing), and one directed edge per lane between neighbouring
// nodes, for right-hand traffic; a one-way road has only its forward lanes. A lane that an
// obstacle stands in is blocked: the route search leaves it out.
#pragma once

#include <string>
#include <vector>

#include "level/city_content.h"

namespace level {

// Ground-plane helpers (x east, y holds the world z, north).
inline float dot2(engine::Vec2 a, engine::Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies clockwise (to the right) of a, seen from above with north up.
inline float cross2(engine::Vec2 a, engine::Vec2 b) { return a.y * b.x - a.x * b.y; }
inline engine::Vec2 unit2(engine::Vec2 v) {
  float l = v.length();
  return l > 1e-6f ? v * (1 / l) : engine::Vec2{0, 1};
}
// The direction 90° clockwise (the right hand of someone facing `dir`).
inline engine::Vec2 rightOf(engine::Vec2 dir) { return {dir.y, -dir.x}; }
// The ground direction of a heading (degrees clockwise from north).
engine::Vec2 headingDir(float heading);

struct RoadNode {
  engine::Vec2 at{};
  std::string name;  // the intersection's name, or "<road> end"
};

struct RoadEdge {
  int from = 0, to = 0;  // node indices
  int road = 0;          // index into CityContent::roads
  engine::Vec2 dir{};    // unit direction of travel
  float length = 0;      // m, node to node along the centre line
  bool blocked = false;  // an obstacle stands in this lane
  std::string blockedBy;
};

class RoadGraph {
 public:
  // From the city's roads and intersections; lanes blocked by the city's obstacles and by
  // `extra` ones (a level's own).
  static RoadGraph build(const CityContent& city, const std::vector<CityObstacle>& extra = {});

  const std::vector<RoadNode>& nodes() const { return nodes_; }
  const std::vector<RoadEdge>& edges() const { return edges_; }
  // The edges leaving a node.
  const std::vector<int>& out(int node) const { return out_[static_cast<std::size_t>(node)]; }
  float laneOffset() const { return laneOffset_; }  // m from the centre line to a lane's middle
  float roadWidth() const { return roadWidth_; }
  const CityContent* city() const { return city_; }

  // A point of an edge's lane, `along` metres from its start node.
  engine::Vec2 lanePoint(const RoadEdge& e, float along) const;
  // Blocks an edge (tests; a road closed by something the data does not hold), or opens it
  // again.
  void block(int edge, std::string why = "closed");
  void unblock(int edge);
  // The edge from node a to node b, or -1.
  int edgeBetween(int a, int b) const;
  // Nodes reachable from `node` over open lanes (itself included).
  std::vector<bool> reachableFrom(int node) const;

 private:
  void addLane(int from, int to, int road);
  std::vector<RoadNode> nodes_;
  std::vector<RoadEdge> edges_;
  std::vector<std::vector<int>> out_;
  float laneOffset_ = 3.5f;
  float roadWidth_ = 14;
  const CityContent* city_ = nullptr;
};

// The ground a truck's lane takes up on each side of its middle: a truck's half width and
// a little room. An obstacle reaching into it blocks the lane.
inline constexpr float kLaneClearHalfWidth = 1.9f;  // m

}  // namespace level
