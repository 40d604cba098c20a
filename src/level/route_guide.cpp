#include "level/route_guide.h"

#include <cmath>

#include "level/level_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/packages/minimap/map_target.h"

namespace level {

using engine::Vec2;
using engine::Vec3;

void RouteGuide::describe(engine::Describer<RouteGuide>& d) {
  d.field("goal", &RouteGuide::goal)
      .field("leaveDistance", &RouteGuide::leaveDistance)
      .field("retryInterval", &RouteGuide::retryInterval)
      .field("searches", &RouteGuide::searches)
      .field("remaining", &RouteGuide::remaining)
      .field("found", &RouteGuide::found)
      .field("progress", &RouteGuide::progress_)
      .operation("Recompute", &RouteGuide::Recompute);
}
HW_REGISTER(RouteGuide)

namespace {
Vec2 groundOf(Vec3 v) { return {v.x, v.z}; }
RoutePose poseOf(const engine::GameObject& o) {
  return {groundOf(o.transform().position()), unit2(groundOf(o.transform().forward()))};
}
// Within this many metres behind the last known place on the route the truck is looked
// for, so a route passing close by itself later on is not mistaken for progress.
constexpr float kBackTrack = 6;  // m
// Nor further ahead than this: where the route comes back close by later, a truck cutting a
// corner must not skip ahead to it.
constexpr float kReach = 40;  // m
// The arrow looks this far along the route once the next turn is closer than that.
constexpr float kAimAhead = 18;  // m
// From this far before a turn the arrow already leans the turn's way (it aims past the
// turn), so a tanker at town speed has the seconds it needs to slow and take it.
constexpr float kTurnWarning = 70;  // m
}  // namespace

void RouteGuide::setCity(std::shared_ptr<const CityContent> city) { city_ = std::move(city); }

void RouteGuide::setGraph(RoadGraph graph) {
  graph_ = std::make_unique<RoadGraph>(std::move(graph));
}

void RouteGuide::start() {
  if (!graph_ && city_) {
    const int n = LevelManager::LevelNumber;
    std::vector<CityObstacle> extra;
    if (n >= 1 && n <= static_cast<int>(city_->levels.size()))
      extra = city_->levels[static_cast<std::size_t>(n - 1)].obstacles;
    graph_ = std::make_unique<RoadGraph>(RoadGraph::build(*city_, extra));
  }
}

void RouteGuide::Recompute() { again_ = true; }

void RouteGuide::avoid(Vec2 at, Vec2 dir) {
  again_ = true;
  if (!graph_) return;
  for (std::size_t i = 0; i < graph_->edges().size(); ++i) {
    const RoadEdge& e = graph_->edges()[i];
    if (e.blocked || dot2(e.dir, dir) < 0.7f) continue;
    const Vec2 start = graph_->lanePoint(e, 0);
    const float along = dot2(at - start, e.dir), side = dot2(at - start, rightOf(e.dir));
    const float half = graph_->roadWidth() * 0.5f;
    if (std::fabs(side) > graph_->laneOffset() || along < -half || along > e.length + half)
      continue;
    graph_->block(static_cast<int>(i), "a vehicle that does not move");
    avoided_.push_back(static_cast<int>(i));
  }
}

bool RouteGuide::search(engine::GameObject& truck) {
  ++searches;
  sinceSearch_ = 0;
  again_ = false;
  target_ = goal ? goal->target : nullptr;
  Route next;
  if (graph_ && target_) next = findRoute(*graph_, poseOf(truck), poseOf(*target_));
  // Lanes left out for a vehicle in the way are opened again when nothing else leads there.
  if (graph_ && target_ && !next.found && !avoided_.empty()) {
    for (int e : avoided_) graph_->unblock(e);
    avoided_.clear();
    next = findRoute(*graph_, poseOf(truck), poseOf(*target_));
  }
  route_ = std::move(next);
  found = route_.found;
  progress_ = 0;
  ++version_;
  return route_.found;
}

void RouteGuide::update() {
  engine::GameObject* truck = goal ? goal->player() : nullptr;
  engine::GameObject* target = goal ? goal->target : nullptr;
  if (target && target->destroyed()) target = nullptr;
  if (!truck || !target) {
    if (route_.found || target_) {
      route_ = {};
      found = false;
      target_ = nullptr;
      ++version_;
    }
    remaining = 0;
    return;
  }
  sinceSearch_ += engine().time().deltaTime;
  if (target != target_ || again_ || (!route_.found && sinceSearch_ >= retryInterval))
    search(*truck);
  if (!route_.found) {
    remaining = 0;
    return;
  }
  float offset = 0;
  const Vec2 at = groundOf(truck->transform().position());
  progress_ =
      route_.project(at, std::max(0.0f, progress_ - kBackTrack), &offset, progress_ + kReach);
  if (offset > leaveDistance && search(*truck)) progress_ = route_.project(at, 0, &offset);
  remaining = route_.length() - progress_ + (route_.found ? offset : 0);
}

Vec3 RouteGuide::aimPoint() const {
  const float turn = route_.nextTurn(progress_);
  const float toTurn = turn - progress_;
  const float at = toTurn < kAimAhead ? progress_ + kAimAhead : toTurn < kTurnWarning ? turn + kAimAhead : turn;
  const Vec2 p = route_.pointAt(at);
  return {p.x, 0, p.y};
}

}  // namespace level
