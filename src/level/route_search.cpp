/*
 * Builds a polyline through a graph of one-way lanes and answers distance questions about it.
 * findRoute matches both poses to lanes with laneOf, runs Dijkstra between them, turns the list of
 * lanes into points with addTurn and ends with measure, which fills the running distances.
 * pointAt, project and nextTurn rely on those distances having one entry per point, so points
 * changed later must be measured again. A failed search returns a route with no points and found
 * still false.
 */
#include "level/route_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace level {

using engine::Vec2;

// ---- Reading a route -------------------------------------------------------------------

Vec2 Route::pointAt(float distance) const {
  if (points.empty()) return {};
  if (distance <= 0) return points.front();
  for (std::size_t i = 1; i < points.size(); ++i) {
    // The first point whose running distance reaches the request ends the stretch that holds it.
    // With along 0, 10, 30, a distance of 15 gives t = 5 / 20 = 0.25 of the second stretch.
    if (distance <= along[i]) {
      const float seg = along[i] - along[i - 1];
      const float t = seg > 1e-6f ? (distance - along[i - 1]) / seg : 1;
      return points[i - 1] + (points[i] - points[i - 1]) * t;
    }
  }
  return points.back();
}

float Route::project(Vec2 p, float from, float* offset, float to) const {
  float best = from, bestDist = std::numeric_limits<float>::max();
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (along[i] < from) continue;
    if (along[i - 1] > to) break;
    const Vec2 a = points[i - 1], d = points[i] - a;
    const float seg = d.length();
    float t = seg > 1e-6f ? std::clamp(dot2(p - a, d) / (seg * seg), 0.0f, 1.0f) : 0;
    float at = along[i - 1] + t * seg;
    // A nearest point behind from is moved up to from, and t with it, so the distance is taken to
    // the point that is returned. On a stretch from 10 to 30 with from = 15, t becomes 0.25.
    if (at < from) {
      at = from;
      t = seg > 1e-6f ? (from - along[i - 1]) / seg : 0;
    }
    const float dist = (p - (a + d * t)).length();
    if (dist < bestDist) bestDist = dist, best = at;
  }
  // A single point has no stretch for the loop to visit, so its offset is taken here. With no
  // points at all, offset receives the largest float and from is returned.
  if (points.size() == 1) bestDist = (p - points[0]).length();
  if (offset) *offset = bestDist;
  return best;
}

float Route::nextTurn(float distance, float degrees) const {
  // Working with cosines saves an acos at each step: 25 degrees gives about 0.906, and a smaller
  // dot product means a sharper turn.
  const float limit = std::cos(degrees * engine::kDegToRad);
  // Compare directions a few metres apart, so a curve made of small steps counts as a turn.
  constexpr float kSpan = 6;  // m
  for (float d = distance + 1; d < length(); d += 1) {
    const Vec2 before = unit2(pointAt(d) - pointAt(d - kSpan));
    const Vec2 after = unit2(pointAt(d + kSpan) - pointAt(d));
    if (dot2(before, after) < limit) return d;
  }
  return length();
}

// ---- Searching ---------------------------------------------------------------------------

namespace {

struct LaneSpot {
  int edge = -1;
  float along = 0;  // m from the edge's start node
  float side = 0;   // m to the right of the lane's middle
};

// The open lane the pose stands in or beside, facing along it; -1 when none is near.
LaneSpot laneOf(const RoadGraph& g, RoutePose p, float reach, float minCos, bool allowBlocked) {
  LaneSpot best;
  float bestScore = std::numeric_limits<float>::max();
  const float half = g.roadWidth() * 0.5f;
  for (std::size_t i = 0; i < g.edges().size(); ++i) {
    const RoadEdge& e = g.edges()[i];
    if (e.blocked && !allowBlocked) continue;
    const float facing = dot2(e.dir, p.dir);
    if (facing < minCos) continue;
    const Vec2 start = g.lanePoint(e, 0);
    const float along = dot2(p.at - start, e.dir), side = dot2(p.at - start, rightOf(e.dir));
    // A pose may lie up to half a road's width beyond either end, so along can come back negative
    // or greater than the lane's length.
    if (along < -half || along > e.length + half || std::fabs(side) > reach) continue;
    // Poor alignment is weighed against metres aside: a facing of 0.9 adds 2, as much as standing
    // 2 m further from the lane's middle.
    const float score = std::fabs(side) + (1 - facing) * 20;
    if (score < bestScore) bestScore = score, best = {static_cast<int>(i), along, side};
  }
  return best;
}

bool uTurn(const RoadEdge& a, const RoadEdge& b) { return a.road == b.road && a.from == b.to; }

void addTurn(std::vector<Vec2>& out, const RoadGraph& g, const RoadEdge& a, const RoadEdge& b,
             const RouteTuning& t) {
  const Vec2 node = g.nodes()[static_cast<std::size_t>(a.to)].at;
  const float turn = cross2(a.dir, b.dir);
  // For unit directions the cross product is the sine of the turn, so 0.1 is about 5.7 degrees;
  // one point at the lane's end is enough then.
  if (std::fabs(turn) < 0.1f) {  // straight on
    out.push_back(g.lanePoint(a, a.length));
    return;
  }
  const bool right = turn > 0;
  const float r = right ? t.rightTurnRadius : t.leftTurnRadius;
  const float o = g.laneOffset();
  // Where the two lanes' middles cross, and an arc of radius r tangent to both.
  const Vec2 corner = node + rightOf(a.dir) * o + rightOf(b.dir) * o;
  // The arc starts r before the corner and sweeps a quarter circle in 15 degree steps, so it is
  // meant for lanes that meet squarely. At the last step the point is centre + a.dir * r, which
  // for such lanes lies r past the corner along b.
  const Vec2 start = corner - a.dir * r;
  const Vec2 centre = start + rightOf(a.dir) * (right ? r : -r);
  constexpr int kSteps = 6;
  for (int k = 0; k <= kSteps; ++k) {
    const float th = static_cast<float>(k) / kSteps * engine::kPi * 0.5f;
    out.push_back(centre + (start - centre) * std::cos(th) + a.dir * (r * std::sin(th)));
  }
}

// Points 3 m and then 4 m apart give distances 0, 3, 7. found is set here and nowhere else, so
// each successful way out of findRoute has to pass through this call.
void measure(Route& route) {
  route.along.assign(1, 0);
  for (std::size_t i = 1; i < route.points.size(); ++i)
    route.along.push_back(route.along.back() + (route.points[i] - route.points[i - 1]).length());
  route.found = true;
}

}  // namespace

Route findRoute(const RoadGraph& g, RoutePose from, RoutePose to, const RouteTuning& tuning) {
  Route route;
  // Already lined up behind the bay (backed out of it to try again): straight in.
  const Vec2 rel = from.at - to.at;
  const float behind = -dot2(rel, to.dir), aside = std::fabs(dot2(rel, rightOf(to.dir)));
  // This shortcut needs the truck 0.3 to 40 m behind the bay, at most 2.5 m aside of its axis and
  // within about 26 degrees of its heading. The graph is not consulted, so edges stays empty.
  if (behind >= 0.3f && behind <= 40 && aside <= 2.5f && dot2(from.dir, to.dir) > 0.9f) {
    route.points = {from.at, to.at};
    route.approach = 1;
    measure(route);
    return route;
  }
  const float cos50 = std::cos(50 * engine::kDegToRad);
  LaneSpot entry = laneOf(g, from, tuning.entryReach, cos50, false);
  // An open lane is preferred, but a truck already standing on a blocked one may start from it,
  // since the search only refuses to enter blocked lanes.
  if (entry.edge < 0) entry = laneOf(g, from, tuning.entryReach, cos50, true);
  const LaneSpot bay = laneOf(g, to, tuning.bayReach, 0.95f, false);
  if (entry.edge < 0 || bay.edge < 0) return route;
  const float half = g.roadWidth() * 0.5f;
  const RoadEdge& exitEdge = g.edges()[static_cast<std::size_t>(bay.edge)];
  // Leave the lane far enough before the bay to swing across to it, but not before the
  // crossing at the lane's start.
  const float lead = tuning.runIn + tuning.offsetLead * std::fabs(bay.side);
  // With the default tuning, a bay 5 m aside needs a lead of 9 + 1.6 * 5 = 17 m, so a bay 60 m
  // along is left for at 43 m. The lower bound is itself capped at bay.along, because clamp
  // requires its low end not to exceed its high end.
  const float exitAt = std::clamp(bay.along - lead, std::min(half + 3, bay.along), bay.along);
  const Vec2 runIn = to.at - to.dir * tuning.runIn;

  // Lanes to take: Dijkstra over lanes (a lane's cost is reached at its end), no U-turns.
  std::vector<int> lanes;
  // Two metres of slack let a truck just past the exit still use it. Further on, the search has to
  // lead round and back into the same lane.
  const bool sameLane = entry.edge == bay.edge && entry.along <= exitAt + 2;
  if (sameLane) {
    lanes.push_back(entry.edge);
  } else {
    const std::size_t n = g.edges().size();
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<int> prev(n, -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    const RoadEdge& first = g.edges()[static_cast<std::size_t>(entry.edge)];
    // Only the rest of the first lane is paid for: 100 m long and joined at 30 m costs 70.
    cost[static_cast<std::size_t>(entry.edge)] = first.length - entry.along;
    open.push({cost[static_cast<std::size_t>(entry.edge)], entry.edge});
    float best = std::numeric_limits<float>::max();
    int bestLast = -1;
    while (!open.empty()) {
      auto [c, ei] = open.top();
      open.pop();
      // A lane can be queued several times as its cost drops; outdated entries are skipped here,
      // as are those that can no longer beat the best finish.
      if (c > cost[static_cast<std::size_t>(ei)] || c >= best) continue;
      const RoadEdge& e = g.edges()[static_cast<std::size_t>(ei)];
      for (int fi : g.out(e.to)) {
        const RoadEdge& f = g.edges()[static_cast<std::size_t>(fi)];
        if (f.blocked || uTurn(e, f)) continue;
        // The bay's lane is priced up to its exit, not its end, and the finish is remembered by
        // the lane before it. That lets the entry lane also be the last one, reached again after a
        // loop.
        if (fi == bay.edge && c + exitAt < best) best = c + exitAt, bestLast = ei;
        const float nc = c + f.length;
        if (nc < cost[static_cast<std::size_t>(fi)]) {
          cost[static_cast<std::size_t>(fi)] = nc;
          prev[static_cast<std::size_t>(fi)] = ei;
          open.push({nc, fi});
        }
      }
    }
    if (bestLast < 0) return route;
    lanes.push_back(bay.edge);
    // The entry lane keeps prev = -1, which ends this walk; the list is built from the bay
    // backwards and then reversed.
    for (int e = bestLast; e >= 0; e = prev[static_cast<std::size_t>(e)]) lanes.push_back(e);
    std::reverse(lanes.begin(), lanes.end());
  }

  // The points: the truck, its lane a little ahead, each turn, the lane's exit, the bay.
  std::vector<Vec2>& pts = route.points;
  pts.push_back(from.at);
  const RoadEdge& e0 = g.edges()[static_cast<std::size_t>(lanes.front())];
  // The further aside the truck stands, the further ahead it joins: 6 m aside gives 9 m, and never
  // less than 4 m. The point is dropped if it would run into the first turn or past the exit.
  const float join = entry.along + std::max(4.0f, std::fabs(entry.side) * 1.5f);
  const float joinLimit = lanes.size() == 1 ? exitAt : e0.length - tuning.rightTurnRadius - half;
  if (join < joinLimit) pts.push_back(g.lanePoint(e0, join));
  for (std::size_t k = 1; k < lanes.size(); ++k)
    addTurn(pts, g, g.edges()[static_cast<std::size_t>(lanes[k - 1])],
            g.edges()[static_cast<std::size_t>(lanes[k])], tuning);
  const Vec2 exit = g.lanePoint(exitEdge, exitAt);
  // A point that is not at least half a metre ahead of the last one is left out, so the line does
  // not fold back on itself.
  if (dot2(exit - pts.back(), exitEdge.dir) > 0.5f) pts.push_back(exit);
  // Taken before the run-in is added, so it indexes that point when it is kept and the bay's
  // middle otherwise.
  route.approach = static_cast<int>(pts.size());
  if (dot2(runIn - pts.back(), to.dir) > 0.5f) pts.push_back(runIn);
  pts.push_back(to.at);

  route.edges = lanes;
  measure(route);
  return route;
}

}  // namespace level
