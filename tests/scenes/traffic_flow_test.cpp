// The city's traffic over ten minutes of a level, the truck standing at its start, as the
// game builds it: no vehicle drives through another, no traffic car leaves the asphalt, and
// no car stands in a queue longer than two signal cycles except behind the standing truck.
// The same holds for five minutes with every AI car kept awake, as those near a driving truck
// are. Each run prints its figures (HW_FLOW_SECONDS shortens or lengthens the watch).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "level/city_content.h"
#include "level/vehicle_manager.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/packages/ai-cars/ai_driver.h"
#include "platform/packages/waypoints/navigation_mover.h"
#include "platform/physics/box_collider.h"
#include "scene_world.h"
#include "traffic/enemy_cars.h"
#include "traffic/traffic_controler.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kFourWayCycle = 2 * 8 + 2 * 8 + 4 * 2;  // s, the city's longest signal cycle
constexpr float kLongestQueue = 2 * kFourWayCycle;      // s
constexpr float kThrough = 0.3f;    // m of overlap that is a body driven through another
constexpr float kStanding = 0.05f;  // m/s and slower: standing
constexpr float kQueueGap = 14;     // m from a standing car to the vehicle it waits behind

float seconds() {
  const char* s = std::getenv("HW_FLOW_SECONDS");
  return s ? static_cast<float>(std::atof(s)) : 600;
}

struct Vehicle {
  GameObject* o = nullptr;
  std::string kind;  // "path", "AI", "parked", "truck"
  Vec2 half{};       // m: half width, half length of its body
  Vec2 centre{};     // m: its body's centre in its own space (x, z)
  Vec2 lastAt{};
  float standing = 0;  // s standing so far
  bool behindTruck = false;
};

struct Footprint {
  Vec2 c, fwd, right, half;
};

Footprint footprint(const Vehicle& v) {
  const engine::Transform& t = v.o->transform();
  Vec3 f = t.forward();
  Vec2 fwd{f.x, f.z};
  const float len = fwd.length();
  fwd = len > 1e-6f ? fwd * (1 / len) : Vec2{0, 1};
  const Vec2 right{fwd.y, -fwd.x};
  const Vec3 p = t.position();
  return {Vec2{p.x, p.z} + right * v.centre.x + fwd * v.centre.y, fwd, right, v.half};
}

float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// How deep two footprints overlap along the axis that separates them least (0: apart).
float overlap(const Footprint& a, const Footprint& b) {
  float least = 1e9f;
  const Vec2 d = b.c - a.c;
  for (Vec2 axis : {a.fwd, a.right, b.fwd, b.right}) {
    auto reach = [&](const Footprint& f) {
      return f.half.x * std::fabs(dot2(f.right, axis)) + f.half.y * std::fabs(dot2(f.fwd, axis));
    };
    least = std::min(least, reach(a) + reach(b) - std::fabs(dot2(d, axis)));
    if (least <= 0) return 0;
  }
  return least;
}

struct Figures {
  int throughEvents = 0;
  float deepestOverlap = 0;
  std::string deepestPair;
  int centreOffFrames = 0;
  float worstCentreOff = 0;
  float worstSideOff = 0;
  float longestQueue = 0;
  std::string longestQueueCar;
  float longestBehindTruck = 0;
  int standingBehindTruck = 0;
};

class TrafficFlow : public scenetest::SceneWorld {
 protected:
  void SetUp() override {
    const level::CityLoad load = level::loadCityContent(engine::assetPath("city/city.json"));
    ASSERT_TRUE(load.ok());
    city = load.content;
  }

  // m from p to the nearest asphalt of the city (0 on a road or a crossing).
  float offAsphalt(Vec2 p) const {
    float best = 1e9f;
    for (const auto& r : city.roads) {
      const level::CityArea a = city.roadArea(r);
      const float dx = std::max({a.min.x - p.x, 0.0f, p.x - a.max.x});
      const float dz = std::max({a.min.y - p.y, 0.0f, p.y - a.max.y});
      best = std::min(best, std::sqrt(dx * dx + dz * dz));
    }
    return best;
  }

  void collect() {
    auto add = [&](GameObject* o, const char* kind) {
      auto* box = o->getComponent<physics::BoxCollider>();
      if (!box || box->isTrigger) return;
      Vehicle v;
      v.o = o;
      v.kind = kind;
      v.half = {box->size.x * 0.5f, box->size.z * 0.5f};
      v.centre = {box->center.x, box->center.z};
      const Vec3 p = o->transform().position();
      v.lastAt = {p.x, p.z};
      vehicles.push_back(v);
    };
    for (GameObject* car : engine.findAllWithTag("trafic")) add(car, "path");
    engine.forEachComponent([&](engine::Component* c) {
      if (dynamic_cast<traffic::TrafficControler*>(c)) add(&c->gameObject(), "AI");
      if (dynamic_cast<traffic::EnemyCars*>(c)) add(&c->gameObject(), "parked");
    });
    auto* manager = engine.findObjectOfType<level::VehicleManager>(true);
    ASSERT_NE(manager, nullptr);
    truck = manager->selectedVehicle;
    ASSERT_NE(truck, nullptr);
    add(truck, "truck");
  }

  // The vehicle nearest ahead of v within kQueueGap of its front, or null.
  const Vehicle* ahead(const Vehicle& v) const {
    const Footprint f = footprint(v);
    const Vehicle* best = nullptr;
    float bestGap = kQueueGap;
    for (const Vehicle& w : vehicles) {
      if (&w == &v) continue;
      const Footprint g = footprint(w);
      const Vec2 d = g.c - f.c;
      const float along = dot2(d, f.fwd) - f.half.y - g.half.y;
      const float across = std::fabs(dot2(d, f.right));
      if (along < -0.5f || along > bestGap || across > f.half.x + g.half.x) continue;
      bestGap = along;
      best = &w;
    }
    return best;
  }
  bool waitsBehindTruck(const Vehicle& v) const {
    const Vehicle* at = &v;
    for (int hops = 0; hops < 40 && at; ++hops) {
      at = ahead(*at);
      if (at && at->kind == "truck") return true;
    }
    return false;
  }

  Figures watch(int levelno, bool aiAwake) {
    engine.prefs().setInt("levelno", levelno);
    load("Level");
    collect();
    Figures fig;
    std::map<std::pair<int, int>, bool> touching;  // pairs overlapping deeply last frame
    const float watched = aiAwake ? seconds() / 2 : seconds();  // awake: five minutes do
    const int total = static_cast<int>(std::ceil(watched / frameTime));
    for (int frame = 0; frame < total; ++frame) {
      frames();
      if (aiAwake && frame * frameTime > traffic::TrafficControler::kActiveFor)
        for (const Vehicle& v : vehicles)
          if (auto* c = v.o->getComponent<traffic::TrafficControler>();
              c && !v.o->getComponent<aicars::AiDriver>()->enabled())
            c->SetValues(true);
      for (std::size_t i = 0; i < vehicles.size(); ++i) {
        Vehicle& v = vehicles[i];
        const Footprint f = footprint(v);
        for (std::size_t j = i + 1; j < vehicles.size(); ++j) {
          const float deep = overlap(f, footprint(vehicles[j]));
          bool& was = touching[{static_cast<int>(i), static_cast<int>(j)}];
          const bool now = deep > kThrough;
          if (now && !was) ++fig.throughEvents;
          if (deep > fig.deepestOverlap) {
            fig.deepestOverlap = deep;
            fig.deepestPair = v.o->name() + " / " + vehicles[j].o->name();
          }
          was = now;
        }
        if (v.kind == "truck" || v.kind == "parked") continue;
        const float off = offAsphalt(f.c);
        if (off > 0) ++fig.centreOffFrames;
        fig.worstCentreOff = std::max(fig.worstCentreOff, off);
        for (float s : {-1.0f, 1.0f})
          fig.worstSideOff = std::max(fig.worstSideOff, offAsphalt(f.c + f.right * (s * f.half.x)));
        // Queues: path cars always drive; AI cars only while awake.
        const Vec3 p = v.o->transform().position();
        const Vec2 at{p.x, p.z};
        const bool awake = v.kind == "path" || v.o->getComponent<aicars::AiDriver>()->enabled();
        const bool stands = (at - v.lastAt).length() <= kStanding * frameTime;
        v.lastAt = at;
        if (!awake || !stands) {
          v.standing = 0;
          v.behindTruck = false;
          continue;
        }
        v.standing += frameTime;
        if (v.standing > 1 && !v.behindTruck) v.behindTruck = waitsBehindTruck(v);
        if (v.behindTruck) {
          fig.longestBehindTruck = std::max(fig.longestBehindTruck, v.standing);
        } else if (v.standing > fig.longestQueue) {
          fig.longestQueue = v.standing;
          fig.longestQueueCar = v.o->name();
        }
      }
    }
    for (const Vehicle& v : vehicles) fig.standingBehindTruck += v.behindTruck;
    std::printf(
        "level %d%s, %.0f s, %zu vehicles: %d drive-throughs (deepest overlap %.2f m%s%s); traffic "
        "car centres off "
        "the asphalt %d car-frames, at most %.2f m (sides at most %.2f m); longest queue %.1f "
        "s%s%s (limit %.0f s); "
        "%d cars stand behind the truck at the end, the longest %.1f s\n",
        levelno, aiAwake ? " (AI cars awake)" : "", watched, vehicles.size(), fig.throughEvents,
        fig.deepestOverlap, fig.deepestPair.empty() ? "" : ", ", fig.deepestPair.c_str(),
        fig.centreOffFrames, fig.worstCentreOff, fig.worstSideOff, fig.longestQueue,
        fig.longestQueueCar.empty() ? "" : ", ", fig.longestQueueCar.c_str(), kLongestQueue,
        fig.standingBehindTruck, fig.longestBehindTruck);
    return fig;
  }

  void expectFreeFlow(int levelno, bool aiAwake = false) {
    const Figures f = watch(levelno, aiAwake);
    EXPECT_EQ(f.throughEvents, 0) << f.deepestPair;
    EXPECT_EQ(f.centreOffFrames, 0);
    EXPECT_LE(f.longestQueue, kLongestQueue) << f.longestQueueCar;
  }

  level::CityContent city;
  std::vector<Vehicle> vehicles;
  GameObject* truck = nullptr;
};

TEST_F(TrafficFlow, LevelOneFlowsFreelyRoundTheStandingTruck) { expectFreeFlow(1); }
TEST_F(TrafficFlow, LevelFourteenFlowsFreelyRoundTheStandingTruck) { expectFreeFlow(14); }
TEST_F(TrafficFlow, AiCarsKeptAwakeKeepToTheirLanes) { expectFreeFlow(1, true); }

}  // namespace
