// The level's following camera with the level's own truck and city: backed against a
// building's wall, standing under a pump's canopy or the refinery's gantry, the camera ends
// outside the truck, outside every building and keep-out box, and sees the truck from
// where it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "level/bay_marks.h"
#include "level/city_builder.h"
#include "level/city_content.h"
#include "platform/packages/car-controller/camera_keep_out.h"
#include "platform/packages/car-controller/car_camera.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "scenes/scene_world.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class LevelCamera : public scenetest::SceneWorld {
 public:
  LevelCamera() {
    city = level::loadCityContent(std::string(HW_ASSETS_FOR_TEST) + "/city/city.json").content;
    engine.prefs().setInt("levelno", 1);
    load("Level");
    truck = engine.findWithTag("Player");
    camera = engine.findObjectOfType<carcontroller::CarCamera>();  // the active one: following
  }

  // Stands the truck at (x, z) facing `heading`, still.
  void stand(float x, float z, float heading) {
    truck->transform().setPosition({x, 0.05f, z});
    truck->transform().setRotation(level::headingRotation(heading));
    truck->getComponent<carcontroller::CarController>()->stopNow();
    physics::Physics::syncTransforms(engine);
  }

  // Whether a truck standing at `at` facing `heading` keeps out of every building but the
  // one numbered `own` (from 0), which it backs against.
  bool clearOfOtherBuildings(Vec2 at, float heading, std::size_t own) const {
    const Vec3 fwd = level::headingRotation(heading) * Vec3::forward();
    const Vec3 right = level::headingRotation(heading) * Vec3::right();
    for (std::size_t j = 0; j < city.buildings.size(); ++j) {
      if (j == own) continue;
      const level::CityBuilding& b = city.buildings[j];
      for (int u = -2; u <= 2; ++u)
        for (int v = -4; v <= 4; ++v) {
          const float x = at.x + right.x * u * 0.65f + fwd.x * v * 1.2f;
          const float z = at.y + right.z * u * 0.65f + fwd.z * v * 1.2f;
          if (std::fabs(x - b.at.x) < b.size.x / 2 && std::fabs(z - b.at.y) < b.size.z / 2)
            return false;
        }
    }
    return true;
  }

  // What is wrong with where the camera is now; empty when nothing is.
  std::string fault() {
    const Vec3 p = camera->transform().position();
    const auto* body = truck->getComponent<physics::BoxCollider>();
    const Vec3 local = truck->transform().inverseTransformPoint(p) - body->center;
    const float m = 0.9f;  // a little inside the camera's own margin
    if (std::fabs(local.x) < body->size.x / 2 + m && std::fabs(local.y) < body->size.y / 2 + m &&
        std::fabs(local.z) < body->size.z / 2 + m)
      return "inside the truck";
    for (const level::CityBuilding& b : city.buildings)
      if (std::fabs(p.x - b.at.x) < b.size.x / 2 && p.y < b.size.y + 0.5f &&
          std::fabs(p.z - b.at.y) < b.size.z / 2)
        return "inside a building";
    const Vec3 from = truck->transform().transformPoint(body->center);
    const Vec3 ray = p - from;
    physics::RaycastHit hit;
    if (physics::Physics::raycastPast(*truck, from, ray, hit, ray.length(),
                                      physics::QueryTriggers::Ignore) &&
        !(hit.rigidbody && !hit.rigidbody->isKinematic))
      return "behind " + hit.gameObject()->name();
    for (const carcontroller::CameraKeepOut* k : carcontroller::CameraKeepOut::all(engine)) {
      float at = 0;
      if (k->contains(p, 0)) return "inside " + k->gameObject().name();
      if (k->blocksView && k->meets(from, ray.normalized(), ray.length(), 0, at))
        return "behind " + k->gameObject().name();
    }
    return "";
  }

  level::CityContent city;
  GameObject* truck = nullptr;
  carcontroller::CarCamera* camera = nullptr;
};

TEST_F(LevelCamera, EndsClearOfTheTruckAndTheCityWhereverTheTruckStands) {
  ASSERT_NE(truck, nullptr);
  ASSERT_NE(camera, nullptr);
  ASSERT_FALSE(city.buildings.empty());
  ASSERT_FALSE(city.pumps.empty());
  struct Case {
    std::string name;
    std::function<void()> place;
  };
  std::vector<Case> cases;
  // Backed up to the wall of a few buildings, square on and at an angle, each where the
  // truck stands clear of the buildings beside it (one placed inside a neighbour is thrown
  // about by the physics, through the ground as likely as not).
  const std::size_t step = city.buildings.size() / 4 + 1;
  std::size_t nextBack = 0, nextAngle = 0;
  for (std::size_t i = 0; i < city.buildings.size(); ++i) {
    const level::CityBuilding b = city.buildings[i];
    const Vec2 back{b.at.x, b.at.y + b.size.z / 2 + 0.3f + 4.7f};
    const Vec2 angle{b.at.x - b.size.x / 2 - 0.3f - 4.2f, b.at.y};
    if (i >= nextBack && clearOfOtherBuildings(back, 0, i)) {
      cases.push_back({"backed against building " + std::to_string(i + 1),
                       [this, back] { stand(back.x, back.y, 0); }});
      nextBack = i + step;
    }
    if (i >= nextAngle && clearOfOtherBuildings(angle, -70, i)) {
      cases.push_back({"backed at an angle against building " + std::to_string(i + 1),
                       [this, angle] { stand(angle.x, angle.y, -70); }});
      nextAngle = i + step;
    }
  }
  for (const level::CityPump& p : city.pumps)
    cases.push_back(
        {"in the bay of " + p.name, [this, p] { stand(p.bay.at.x, p.bay.at.y, p.bay.heading); }});
  cases.push_back({"in the refinery's bay", [this] {
                     stand(city.refinery.bay.at.x, city.refinery.bay.at.y,
                           city.refinery.bay.heading);
                   }});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.place();
    camera->setPlayerCar(truck);
    for (int i = 0; i < 90; ++i) {
      frames();
      truck->getComponent<carcontroller::CarController>()->stopNow();  // no creeping off
      if (i == 0 || i == 89) {
        EXPECT_EQ(fault(), "") << "frame " << i;
      }
    }
  }
}

// Under a pump's canopy the camera comes down under the roof behind the truck rather than
// pressing against the roof's underside over the tank, where it shows nothing but the tank:
// below the underside, clear of the truck, far enough back for the whole truck and the
// bay's front corners to be on screen.
TEST_F(LevelCamera, ComesDownUnderAPumpCanopyWithTheBayInView) {
  ASSERT_NE(truck, nullptr);
  ASSERT_NE(camera, nullptr);
  ASSERT_FALSE(city.pumps.empty());
  const auto* view = camera->gameObject().getComponent<render::Camera>();
  ASSERT_NE(view, nullptr);
  const auto* body = truck->getComponent<physics::BoxCollider>();
  const level::BayFootprint footprint = level::BayFootprint::of(*truck);
  const Vec2 screen{1280, 720};
  for (const level::CityPump& p : city.pumps) {
    SCOPED_TRACE(p.name);
    // Driven in: from 30 m short of the bay to its middle in two seconds, then stopped.
    const Vec3 fwd = level::headingRotation(p.bay.heading) * Vec3::forward();
    stand(p.bay.at.x - fwd.x * 30, p.bay.at.y - fwd.z * 30, p.bay.heading);
    camera->setPlayerCar(truck);
    for (int i = 0; i < 240; ++i) {
      const float left = 30 * std::max(0.0f, 1 - (i + 1) / 120.0f);
      stand(p.bay.at.x - fwd.x * left, p.bay.at.y - fwd.z * left, p.bay.heading);
      frames();
    }
    const Vec3 eye = camera->transform().position();
    float underside = 0;
    bool underCanopy = false;
    for (const carcontroller::CameraKeepOut* k : carcontroller::CameraKeepOut::all(engine))
      if (k->blocksView && k->over(truck->transform().transformPoint(body->center), underside)) {
        underCanopy = true;
        EXPECT_LT(eye.y, underside) << k->gameObject().name();
      }
    EXPECT_TRUE(underCanopy) << "the bay has no canopy over the truck";
    EXPECT_EQ(fault(), "");
    auto onScreen = [&](Vec3 world) {
      const Vec3 at = view->worldToScreenPoint(world, screen);
      return at.z > 0 && at.x >= 0 && at.x <= screen.x && at.y >= 0 && at.y <= screen.y;
    };
    // The whole truck, the tank's end as well as the cab...
    for (int k = 0; k < 8; ++k) {
      const Vec3 half = body->size * 0.5f;
      const Vec3 corner = body->center + Vec3{k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y,
                                              k & 4 ? half.z : -half.z};
      EXPECT_TRUE(onScreen(truck->transform().transformPoint(corner))) << "truck corner " << k;
    }
    // ...and the marks at the bay's front corners, where it is to stop.
    for (int corner : {0, 1}) {
      const Vec3 mark = truck->transform().transformPoint(level::BayLayout::boxCorner(footprint, corner));
      EXPECT_TRUE(onScreen({mark.x, 0.05f, mark.z})) << "front corner mark " << corner;
    }
  }
}

}  // namespace
