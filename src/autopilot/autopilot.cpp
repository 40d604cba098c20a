#include "autopilot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game-state/constants.h"
#include "level/route_guide.h"
#include "missions/check_parking.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/vehicle-physics/standard_input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "traffic/check_signal_for_player.h"
#include "traffic/signal_lamps.h"

namespace autopilot {

using engine::Vec2;
using engine::Vec3;
using level::cross2;
using level::dot2;
using level::rightOf;
using level::unit2;

void Autopilot::describe(engine::Describer<Autopilot>& d) {
  d.field("route", &Autopilot::route)
      .field("controls", &Autopilot::controls)
      .field("engaged", &Autopilot::engaged)
      .field("cruiseSpeed", &Autopilot::cruiseSpeed)
      .field("turnAcceleration", &Autopilot::turnAcceleration)
      .field("approachSpeed", &Autopilot::approachSpeed)
      .field("lookAhead", &Autopilot::lookAhead)
      .field("retryAfter", &Autopilot::retryAfter)
      .field("backOutDistance", &Autopilot::backOutDistance)
      .field("stuckAfter", &Autopilot::stuckAfter)
      .field("giveWayAfter", &Autopilot::giveWayAfter)
      .field("state", &Autopilot::state)
      .field("bayTries", &Autopilot::bayTries)
      .field("levelTime", &Autopilot::levelTime)
      .field("redsRun", &Autopilot::redsRun)
      .operation("Drive", &Autopilot::Drive);
}
HW_REGISTER(Autopilot)

namespace {

constexpr float kNose = 4.7f;          // m from the truck's middle to its nose
constexpr float kStopped = 0.25f;      // m/s: at rest
constexpr float kEndReached = 0.35f;   // m from the route's end: in the bay
constexpr float kRaySpacing = 1.0f;    // m between the side rays and the middle one
constexpr float kRayHeight = 1.0f;     // m above the road
constexpr float kScanEvery = 0.1f;     // s between looks for vehicles ahead
constexpr float kSignalReach = 70;     // m ahead a stop line is looked for
constexpr float kSignalAside = 3.2f;   // m off the truck's line a stop line may lie
constexpr float kCurveReach = 60;      // m ahead the route's curves are looked at
constexpr float kBayBrake = 0.6f;      // m/s² into the bay's middle
constexpr float kBackOutSpeed = 1.6f;  // m/s out of a bay
constexpr float kGiveWaySpeed = 2.5f;  // m/s backing off for a car
constexpr float kBackAim = 6;          // m behind the tail it steers for, backing along the route
// m backed off to let a halted car go: past its look-ahead, and out of an AI car's wake-up
// volume, so that coming back wakes it and it drives off
constexpr float kGiveWayBack = 25;
constexpr float kUnstickBack = 8;        // m backed off from whatever holds the truck
constexpr float kPauseAfterBacking = 2;  // s at rest before it drives on again
constexpr float kLongestGiveWay = 12;    // s it waits backed off for the way to clear
constexpr float kSameBlocker = 12;       // m: a vehicle this close to the last one is the same
constexpr const char* kPathCarTag = "trafic";
constexpr float kQueueReach = 40;  // m past a car ahead a red still holds the queue it is in
constexpr float kNearBay = 3;  // m along or aside of a bay's middle: at the bay
constexpr float kNearBayDegrees = 25;

Vec2 flat(Vec3 v) { return {v.x, v.z}; }

// A point of the route `d` metres along it, carried on straight past its end (so the truck
// always has a point ahead to steer for, right into the bay) and back from its start (a
// point behind to back up to).
Vec2 routePoint(const level::Route& r, float d) {
  if (r.points.size() >= 2 && d < 0) return r.points[0] - unit2(r.points[1] - r.points[0]) * -d;
  if (d <= r.length() || r.points.size() < 2) return r.pointAt(d);
  const Vec2 end = r.points.back();
  return end + unit2(end - r.points[r.points.size() - 2]) * (d - r.length());
}

float signedDegrees(Vec2 from, Vec2 to) {
  return std::atan2(cross2(from, to), dot2(from, to)) * engine::kRadToDeg;
}

}  // namespace

carcontroller::CarController* Autopilot::car() const {
  return controls && controls->target && !controls->target->gameObject().destroyed()
             ? controls->target
             : nullptr;
}

void Autopilot::release() {
  if (!controls) return;
  controls->forward = 0;
  controls->reverse = 0;
  controls->steer = 0;
  controls->handbrake = 0;
}

void Autopilot::onDisable() {
  if (mode_ != Mode::Off) release();
  mode_ = Mode::Off;
}

void Autopilot::setMode(Mode m, const char* why) {
  mode_ = m;
  modeTime_ = 0;
  backedOff_ = false;
  state = why;
}

void Autopilot::update() {
  const float dt = engine().time().deltaTime;
  carcontroller::CarController* c = car();
  if (!engaged || !c || !route) {
    if (mode_ != Mode::Off) {
      release();
      setMode(Mode::Off, "off");
    }
    return;
  }
  engine::GameObject& truck = c->gameObject();
  if (gamestate::Constants::LevelOver) {
    release();
    if (mode_ != Mode::Done) {
      levelTime = static_cast<float>(engine().time().timeSinceLevelLoad());
      char line[96];
      std::snprintf(line, sizeof line, "autopilot: level over after %.1f s", levelTime);
      engine::Log::info(line);
      setMode(Mode::Done, "level over");
    }
    return;
  }
  if (dt <= 0) return;  // paused, a dialog or the map open: hold everything as it is
  // The player starts the level by choosing the controls; until then it waits too.
  if (!gamestate::Constants::starttime) {
    release();
    if (mode_ != Mode::Off) setMode(Mode::Off, "waiting for the start");
    return;
  }
  if (!headsFound_) findHeads();
  if (mode_ == Mode::Off || mode_ == Mode::Done) setMode(Mode::Drive, "drive");
  modeTime_ += dt;
  switch (mode_) {
    case Mode::Drive:
      drive(truck, dt);
      break;
    case Mode::Hold:
      hold(truck, dt);
      break;
    case Mode::BackOut:
      backOut(truck, dt);
      break;
    default:
      break;
  }
}

// ---- Driving along the route ------------------------------------------------------------

float Autopilot::routeSpeed(float at) const {
  const level::Route& r = route->route();
  float limit = cruiseSpeed;
  const std::size_t n = r.points.size();
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const float d = r.along[i] - at;
    if (d < -2 || d > kCurveReach) continue;
    const Vec2 in = r.points[i] - r.points[i - 1], out = r.points[i + 1] - r.points[i];
    const float span = 0.5f * (in.length() + out.length());
    const float turn = std::fabs(signedDegrees(unit2(in), unit2(out))) * engine::kDegToRad;
    if (turn < 0.02f || span < 1e-3f) continue;
    const float bend = std::sqrt(turnAcceleration * span / turn);  // v² = a · radius
    limit =
        std::min(limit, std::sqrt(bend * bend + 2 * DriveRules{}.comfortBrake * std::max(d, 0.0f)));
  }
  // Across to the bay slowly, and into its middle slower still.
  const float approachFrom = r.approach > 0 ? r.along[static_cast<std::size_t>(r.approach - 1)] : 0;
  const float toApproach = approachFrom - at;
  limit = std::min(limit, std::sqrt(approachSpeed * approachSpeed +
                                    2 * DriveRules{}.comfortBrake * std::max(toApproach, 0.0f)));
  const float left = r.length() - at;
  limit = std::min(limit, left <= kEndReached ? 0.0f : stoppingSpeed(left, kBayBrake) + 0.3f);
  return limit;
}

void Autopilot::findHeads() {
  headsFound_ = true;
  heads_.clear();
  for (engine::GameObject* line :
       engine().findAllWithTag(traffic::checkSignalForPlayer::kStopLineTag))
    if (line->parent()) heads_.push_back({line->parent(), line});
}

Ahead Autopilot::lookAheadFrom(engine::GameObject& truck, float at) {
  Ahead a;
  const carcontroller::CarController* c = car();
  a.speed = c ? c->speed() / 3.6f : 0;
  a.routeSpeed = routeSpeed(at);
  const Vec3 p3 = truck.transform().position();
  const Vec2 pos = flat(p3), fwd = unit2(flat(truck.transform().forward()));
  const Vec2 nose = pos + fwd * kNose;
  const engine::GameObject* nearest = nullptr;
  for (const Heads& h : heads_) {
    if (h.head->destroyed() || !h.head->activeInHierarchy()) continue;
    if (dot2(unit2(flat(h.head->transform().forward())), fwd) < 0.8f) continue;
    const Vec2 line = flat(h.stopLine->transform().position());
    const float along = dot2(line - nose, fwd), aside = dot2(line - pos, rightOf(fwd));
    if (along < -2 || along > kSignalReach || std::fabs(aside) > kSignalAside ||
        along >= a.toStopLine)
      continue;
    a.toStopLine = along;
    nearest = h.stopLine;
    a.lamp = traffic::lampShown(h.head, traffic::Lamp::Red)      ? Lamp::Red
             : traffic::lampShown(h.head, traffic::Lamp::Yellow) ? Lamp::Yellow
                                                                 : Lamp::Green;
  }
  // The nose crossing a stop line: it must not show red then.
  if (nearest && nearest == line_ && lineAt_ >= 0 && a.toStopLine < 0 && a.lamp == Lamp::Red) {
    ++redsRun;
    engine::Log::info("autopilot: crossed a stop line at red");
  }
  line_ = nearest;
  lineAt_ = nearest ? a.toStopLine : kNothing;
  a.toVehicle = vehicleAhead(truck, at);
  return a;
}

// Rays along the route from the truck's nose, at its middle and at both sides: the first
// that meets a body that moves (a car, not a wall or a kerb) gives the distance to it.
float Autopilot::vehicleAhead(engine::GameObject& truck, float at) {
  scanIn_ -= engine().time().deltaTime;
  if (scanIn_ > 0) return vehicle_;
  scanIn_ = kScanEvery;
  vehicle_ = kNothing;
  blocker_ = nullptr;
  const level::Route& r = route->route();
  const carcontroller::CarController* c = car();
  const float v = c ? std::fabs(c->speed() / 3.6f) : 0;
  const DriveRules rules;
  const float reach =
      std::clamp(v * v / (2 * rules.firmBrake) + rules.vehicleGap + 8, 12.0f, 32.0f);
  const float from = at + kNose;
  constexpr float kStep = 4;  // m of route per ray
  for (float d = 0; d < reach; d += kStep) {
    const Vec2 a = d == 0 ? flat(truck.transform().position()) +
                                unit2(flat(truck.transform().forward())) * kNose
                          : routePoint(r, from + d);
    const Vec2 b = routePoint(r, from + d + kStep);
    const Vec2 dir = unit2(b - a), side = rightOf(dir);
    const float len = (b - a).length();
    for (float off : {0.0f, -kRaySpacing, kRaySpacing}) {
      const Vec2 o = a + side * off;
      physics::RaycastHit hit;
      if (!physics::Physics::raycastPast(truck, {o.x, kRayHeight, o.y}, {dir.x, 0, dir.y}, hit, len,
                                         physics::QueryTriggers::Ignore))
        continue;
      if (!hit.rigidbody) continue;
      if (d + hit.distance < vehicle_) {
        vehicle_ = d + hit.distance;
        blocker_ = hit.gameObject();
      }
    }
    if (vehicle_ < kNothing) break;
  }
  return vehicle_;
}

void Autopilot::pedals(float wanted, float steer) {
  carcontroller::CarController* c = car();
  if (!c || !controls) return;
  const float v = c->speed() / 3.6f;
  controls->steer = std::clamp(steer, -1.0f, 1.0f);
  controls->handbrake = 0;
  const bool backwards = wanted < -0.05f;
  // At rest with nowhere to go: the handbrake (a held brake pedal would back an automatic
  // box up once the truck stands still).
  if (std::fabs(wanted) < 0.05f && std::fabs(v) < 0.6f) {
    controls->forward = 0;
    controls->reverse = 0;
    controls->handbrake = 1;
    return;
  }
  // The gear the way it must go, chosen at rest as a player would with the gear buttons.
  if (backwards != c->inReverse()) {
    controls->forward = 0;
    controls->reverse = 0;
    controls->handbrake = 1;
    if (std::fabs(v) < 0.3f) backwards ? controls->selectReverse() : controls->selectDrive();
    return;
  }
  const float speed = backwards ? -v : v, target = std::fabs(wanted);
  const float err = target - speed;
  // Gas to hold the speed; off the gas the engine brakes a little, the brake pedal more
  // the faster it goes over.
  float gas = err > 0 ? std::clamp(0.2f + 0.35f * err, 0.0f, 1.0f) : 0.0f;
  float brake = err < -0.3f ? std::clamp(-0.5f * err, 0.0f, 1.0f) : 0.0f;
  if (target < 0.05f) gas = 0, brake = std::max(brake, 0.6f);
  // An automatic box backs up on the brake pedal and brakes on the accelerator.
  const bool swapped = c->inReverse() && !c->semiAutomaticGear;
  controls->forward = swapped ? brake : gas;
  controls->reverse = swapped ? gas : brake;
}

void Autopilot::drive(engine::GameObject& truck, float dt) {
  carcontroller::CarController* c = car();
  if (!route->hasRoute()) {
    state = "no route";
    pedals(0, 0);
    return;
  }
  if (route->version() != routeVersion_) {
    routeVersion_ = route->version();
    stillTime_ = 0;
  }
  const level::Route& r = route->route();
  const float at = route->progress();
  const Vec2 pos = flat(truck.transform().position()),
             fwd = unit2(flat(truck.transform().forward()));
  const float v = c->speed() / 3.6f;

  // Pure pursuit: steer for a point a little way along the route.
  const float ld = std::clamp(lookAhead + 0.45f * std::fabs(v), lookAhead, 14.0f);
  const Vec2 aim = routePoint(r, at + ld) - pos;
  const float alpha = std::atan2(cross2(fwd, aim), dot2(fwd, aim));
  const float wheel = std::atan(2 * std::max(c->wheelbase(), 1.0f) * std::sin(alpha) /
                                std::max(aim.length(), 1.0f));
  const float lock = std::max(c->steerLock(c->speed()), 1.0f) * engine::kDegToRad;
  const float steer = wheel / lock;

  const Ahead ahead = lookAheadFrom(truck, at);
  const Decision d = decide(ahead);
  pedals(d.speed, steer);
  state = d.reason == Reason::Signal    ? "stop at signal"
          : d.reason == Reason::Vehicle ? "wait for vehicle"
                                        : "drive";

  const bool still = std::fabs(v) < kStopped;
  // At rest in the bay, or close by it and lined up more or less: see how well it stands.
  bay_ = route->routeTarget();
  const BayStand stand = standIn(truck);
  const bool byTheBay = std::fabs(stand.along) < kNearBay && std::fabs(stand.aside) < kNearBay &&
                        std::fabs(stand.degrees) < kNearBayDegrees;
  if (!still) drivingOn_ = false;
  if (still && (r.length() - at <= kEndReached + 0.4f || (byTheBay && !drivingOn_))) {
    setMode(Mode::Hold, "in the bay");
    return;
  }
  // Waiting for a vehicle that never moves on: a path car halts while the truck is close
  // to it, so the truck backs off a little to let it go. At rest with nothing in the way
  // for long: caught on something; it backs off further and looks again.
  // Behind a queue at a red (or yellow) the wait is the signal's, not a car's that will not go.
  const bool queue = ahead.lamp != Lamp::Green && ahead.lamp != Lamp::None && ahead.toStopLine > ahead.toVehicle &&
                     ahead.toStopLine < ahead.toVehicle + kQueueReach;
  const bool waiting = still && d.reason == Reason::Vehicle && !queue;
  if (!waiting) waitedForCar_ = 0;
  if (waiting && (waitedForCar_ == 0 || blocker_ != waitedFor_)) {
    waitedFor_ = blocker_;
    waitedForCar_ = 0;
  }
  if (waiting) waitedForCar_ += dt;
  stillTime_ = still && d.reason == Reason::Route && d.speed > 0.5f ? stillTime_ + dt : 0;
  if (waitedForCar_ > giveWayAfter) {
    // A car that has not moved at all may never move: a path car halts while the truck is
    // close to it, an AI car sleeps until the truck comes near it again, or stalls. The
    // truck backs off out of their reach; a path car then drives on. Anything else, or the
    // same place a second time: once backed off, the route goes round it.
    const Vec2 blocker = routePoint(r, at + kNose + vehicle_);
    timesHere_ = (blocker - gaveWayAt_).length() < kSameBlocker ? timesHere_ + 1 : 1;
    gaveWayAt_ = blocker;
    const bool pathCar = waitedFor_ && waitedFor_->compareTag(kPathCarTag);
    avoidAfter_ = !pathCar || timesHere_ > 1;
    avoidDir_ = unit2(routePoint(r, at + kNose + vehicle_ + 2) - blocker);
  }
  if (waitedForCar_ > giveWayAfter || stillTime_ > stuckAfter) {
    // Going round it needs only room to turn; letting it go needs the truck out of its reach.
    backFor_ = waitedForCar_ > giveWayAfter ? (avoidAfter_ ? kUnstickBack : kGiveWayBack) : kUnstickBack;
    waitedForCar_ = stillTime_ = 0;
    bay_ = nullptr;
    backFrom_ = truck.transform().position();
    setMode(Mode::BackOut, "backing off");
  }
}

// ---- In the bay --------------------------------------------------------------------------

BayStand Autopilot::standIn(const engine::GameObject& truck) const {
  if (!bay_ || bay_->destroyed()) return {};
  const Vec2 at = flat(bay_->transform().position()),
             dir = unit2(flat(bay_->transform().forward()));
  const Vec2 rel = flat(truck.transform().position()) - at;
  return {dot2(rel, dir), dot2(rel, rightOf(dir)),
          signedDegrees(dir, unit2(flat(truck.transform().forward())))};
}

void Autopilot::hold(engine::GameObject& truck, float) {
  pedals(0, 0);
  // The target moved on (the stop counted, the final place shows): drive again once the
  // pick-up lets the truck go.
  if (route->routeTarget() != bay_ || !route->hasRoute()) {
    if (missions::checkparking::parksucces) {
      state = "pick-up hold";
      return;
    }
    setMode(Mode::Drive, "drive");
    return;
  }
  if (missions::checkparking::parksucces) {
    state = "pick-up hold";
    modeTime_ = 0;
    return;
  }
  const BayVerdict verdict = judgeBay(standIn(truck));
  if (verdict == BayVerdict::DriveOn) {
    drivingOn_ = true;
    route->Recompute();
    setMode(Mode::Drive, "drive");
    return;
  }
  if (verdict == BayVerdict::BackOut || modeTime_ > retryAfter) {
    ++bayTries;
    backFor_ = backOutDistance;
    backFrom_ = truck.transform().position();
    engine::Log::info("autopilot: the truck stands " + std::to_string(worstCorner(standIn(truck))) +
                      " m off the bay; backing out to try again");
    setMode(Mode::BackOut, "backing out");
  }
}

// Straight back along the bay (or the way it came when there is none), steering the tail
// onto the bay's line, then in again along a route searched afresh.
void Autopilot::backOut(engine::GameObject& truck, float) {
  float steer = 0;
  bool far = modeTime_ > backFor_ / (bay_ ? kBackOutSpeed : kGiveWaySpeed) + 6 ||
             (truck.transform().position() - backFrom_).length() >= backFor_;
  if (bay_ && !bay_->destroyed()) {
    const BayStand s = standIn(truck);
    // Backing up, the tail goes where the nose is not: steer to turn the nose towards the
    // side the truck is off, so the tail swings back onto the line.
    const float wantDegrees = std::clamp(s.aside * 12.0f, -20.0f, 20.0f);
    steer = std::clamp((s.degrees - wantDegrees) / 25.0f, -1.0f, 1.0f);
    far = far || -s.along >= backOutDistance;
  } else if (route->hasRoute()) {
    // Back the way it came: the tail steered for the route a little behind it, the wheels
    // turned the other way round from going forwards.
    const carcontroller::CarController* c = car();
    const Vec2 fwd = unit2(flat(truck.transform().forward()));
    const Vec2 tail = flat(truck.transform().position()) - fwd * kNose;
    const Vec2 aim = routePoint(route->route(), route->progress() - kNose - kBackAim) - tail;
    const Vec2 back = fwd * -1;
    const float alpha = std::atan2(cross2(back, aim), dot2(back, aim));
    const float wheel = std::atan(2 * std::max(c ? c->wheelbase() : 5.0f, 1.0f) * std::sin(alpha) /
                                  std::max(aim.length(), 1.0f));
    const float lock = std::max(c ? c->steerLock(c->speed()) : 30.0f, 1.0f) * engine::kDegToRad;
    steer = std::clamp(-wheel / lock, -1.0f, 1.0f);
  }
  if (!far && !backedOff_) {
    pedals(bay_ ? -kBackOutSpeed : -kGiveWaySpeed, steer);
    return;
  }
  // Backed far enough: a moment at rest (a car let go drives off), then on again.
  if (!backedOff_) {
    backedOff_ = true;
    modeTime_ = 0;
  }
  pedals(0, 0);
  carcontroller::CarController* c = car();
  // Giving way: until the way ahead is clear, or long enough that it may go on (or go round).
  const bool clear = bay_ || avoidAfter_ || !route->hasRoute() ||
                     vehicleAhead(truck, route->progress()) == kNothing ||
                     modeTime_ > kLongestGiveWay;
  if (c && std::fabs(c->speed()) < 1 && modeTime_ > kPauseAfterBacking && clear) {
    backedOff_ = false;
    if (avoidAfter_) route->avoid(gaveWayAt_, avoidDir_);
    avoidAfter_ = false;
    route->Recompute();
    setMode(Mode::Drive, "drive");
  }
}

}  // namespace autopilot
