/*
 * Builds a lane graph from road and intersection data, then answers queries on it. build turns the
 * crossings into nodes, walks each road to link neighbouring nodes through addLane, and marks
 * blocked lanes once all lanes exist. Edges are known by their index in edges_, which out_ lists
 * per start node, so the two grow together. Blocking only sets a flag and a reason, so edge
 * indices stay valid.
 */
#include "level/road_graph.h"

#include <algorithm>
#include <cmath>

namespace level {

using engine::Vec2;

// Sine gives x because headings run clockwise from north: 0 gives (0, 1) and 90 gives about (1,
// 0), east.
Vec2 headingDir(float heading) {
  const float h = heading * engine::kDegToRad;
  return {std::sin(h), std::cos(h)};
}

namespace {

// Where a node lies along a road, from its `from` end.
float alongRoad(const CityRoad& r, Vec2 p) { return dot2(p - r.from, unit2(r.to - r.from)); }

// The corners of an obstacle's footprint on the ground.
std::vector<Vec2> cornersOf(const CityObstacle& o) {
  const Vec2 f = headingDir(o.pose.heading), r = rightOf(f);
  const float hx = o.size.x * 0.5f, hz = o.size.z * 0.5f;
  std::vector<Vec2> out;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) out.push_back(o.pose.at + r * (sx * hx) + f * (sz * hz));
  return out;
}

}  // namespace

RoadGraph RoadGraph::build(const CityContent& city, const std::vector<CityObstacle>& extra) {
  RoadGraph g;
  // Only the address is kept, so the city must outlive the graph.
  g.city_ = &city;
  g.roadWidth_ = city.roadWidth;
  // A quarter of the width is the middle of the right-hand half: 14 m gives 3.5 m.
  g.laneOffset_ = city.roadWidth * 0.25f;
  for (const auto& x : city.intersections) g.nodes_.push_back({x.at, x.name});
  const float half = city.roadWidth * 0.5f;
  for (std::size_t ri = 0; ri < city.roads.size(); ++ri) {
    const CityRoad& road = city.roads[ri];
    const float length = (road.to - road.from).length();
    // The crossings on this road, in order from its `from` end; an end away from every
    // crossing is a node of its own (a dead end), an end within a crossing is part of it.
    std::vector<std::pair<float, int>> on;
    for (std::size_t n = 0; n < city.intersections.size(); ++n) {
      const Vec2 p = city.intersections[n].at;
      const float a = alongRoad(road, p);
      const float side = std::fabs(cross2(unit2(road.to - road.from), p - road.from));
      // A crossing still counts when it sits up to half a road width off the line or past either
      // end.
      if (side <= half && a >= -half && a <= length + half) on.push_back({a, static_cast<int>(n)});
    }
    std::sort(on.begin(), on.end());
    // Adds a node only if nothing on the road lies within one road width of this end: at width 14,
    // a crossing 10 m in stands for the end.
    auto endNode = [&](Vec2 at, float a) {
      for (const auto& [along, n] : on)
        if (std::fabs(along - a) <= city.roadWidth) return;
      g.nodes_.push_back({at, road.name + " end"});
      on.push_back({a, static_cast<int>(g.nodes_.size() - 1)});
    };
    endNode(road.from, 0);
    endNode(road.to, length);
    // End nodes were appended last, so the order is restored before neighbours are linked.
    std::sort(on.begin(), on.end());
    // addLane indexes out_ by node, so new end nodes need their slots first.
    g.out_.resize(g.nodes_.size());
    for (std::size_t k = 1; k < on.size(); ++k) {
      g.addLane(on[k - 1].second, on[k].second, static_cast<int>(ri));
      if (!road.oneWay) g.addLane(on[k].second, on[k - 1].second, static_cast<int>(ri));
    }
  }
  g.out_.resize(g.nodes_.size());

  // A lane is blocked where an obstacle reaches into the strip a truck drives along it,
  // between its two crossings.
  auto blockBy = [&](const CityObstacle& o) {
    const std::vector<Vec2> corners = cornersOf(o);
    for (RoadEdge& e : g.edges_) {
      const Vec2 start = g.lanePoint(e, 0);
      const Vec2 side = rightOf(e.dir);
      float minA = 1e9f, maxA = -1e9f, minS = 1e9f, maxS = -1e9f;
      for (Vec2 c : corners) {
        const float a = dot2(c - start, e.dir), s = dot2(c - start, side);
        minA = std::min(minA, a), maxA = std::max(maxA, a);
        minS = std::min(minS, s), maxS = std::max(maxS, s);
      }
      // Compares the footprint's extent along and across the lane with the strip: sideways 1.5 to
      // 3 m blocks, as 1.5 is below 1.9, while 2 to 3 m does not. The first obstacle found keeps
      // its name in blockedBy.
      if (maxA > 0 && minA < e.length && maxS > -kLaneClearHalfWidth &&
          minS < kLaneClearHalfWidth && !e.blocked) {
        e.blocked = true;
        e.blockedBy = o.name;
      }
    }
  };
  for (const auto& o : city.obstacles) blockBy(o);
  for (const auto& o : extra) blockBy(o);
  return g;
}

void RoadGraph::addLane(int from, int to, int road) {
  if (from == to) return;
  RoadEdge e;
  e.from = from;
  e.to = to;
  e.road = road;
  const Vec2 d =
      nodes_[static_cast<std::size_t>(to)].at - nodes_[static_cast<std::size_t>(from)].at;
  e.dir = unit2(d);
  e.length = d.length();
  edges_.push_back(e);
  out_[static_cast<std::size_t>(from)].push_back(static_cast<int>(edges_.size() - 1));
}

Vec2 RoadGraph::lanePoint(const RoadEdge& e, float along) const {
  return nodes_[static_cast<std::size_t>(e.from)].at + e.dir * along + rightOf(e.dir) * laneOffset_;
}

void RoadGraph::block(int edge, std::string why) {
  RoadEdge& e = edges_.at(static_cast<std::size_t>(edge));
  e.blocked = true;
  e.blockedBy = std::move(why);
}

void RoadGraph::unblock(int edge) {
  RoadEdge& e = edges_.at(static_cast<std::size_t>(edge));
  e.blocked = false;
  e.blockedBy.clear();
}

int RoadGraph::edgeBetween(int a, int b) const {
  // Blocked lanes are found too, and with parallel lanes the first one added wins.
  for (int e : out(a))
    if (edges_[static_cast<std::size_t>(e)].to == b) return e;
  return -1;
}

std::vector<bool> RoadGraph::reachableFrom(int node) const {
  std::vector<bool> seen(nodes_.size(), false);
  std::vector<int> todo{node};
  seen[static_cast<std::size_t>(node)] = true;
  while (!todo.empty()) {
    int n = todo.back();
    todo.pop_back();
    for (int ei : out(n)) {
      const RoadEdge& e = edges_[static_cast<std::size_t>(ei)];
      if (e.blocked || seen[static_cast<std::size_t>(e.to)]) continue;
      seen[static_cast<std::size_t>(e.to)] = true;
      todo.push_back(e.to);
    }
  }
  return seen;
}

}  // namespace level
