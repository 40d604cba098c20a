// The following camera keeps behind and above its target as the target moves and turns,
// swinging after it with damping the short way round, and does nothing without one.
#include <gtest/gtest.h>

#include "platform/packages/car-controller/camera_keep_out.h"
#include "platform/packages/car-controller/car_camera.h"
#include "platform/packages/packages_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

#include <functional>

namespace {

using engine::Vec3;
using packagestest::near3;

class FollowCamera : public packagestest::PackageTest {
 protected:
  void SetUp() override {
    PackageTest::SetUp();
    target = engine.createObject("Vehicle");
    cam = engine.createObject("Camera")->addComponent<carcontroller::CarCamera>();
  }
  // Where a settled camera sits for a target at `p` facing `headingDeg`.
  Vec3 settled(Vec3 p, float headingDeg) const {
    float a = headingDeg / 57.2957795f;
    return p - Vec3{std::sin(a), 0, std::cos(a)} * cam->distance + Vec3{0, cam->height, 0};
  }
  Vec3 camPos() const { return cam->transform().position(); }
  engine::GameObject* target = nullptr;
  carcontroller::CarCamera* cam = nullptr;
};

TEST_F(FollowCamera, StartsStraightBehindANewTarget) {
  target->transform().setPosition({10, 0, 5});
  target->transform().setEulerAngles({0, 90, 0});
  cam->setPlayerCar(target);
  EXPECT_TRUE(near3(camPos(), settled({10, 0, 5}, 90), 0.01f));
  Vec3 look = cam->transform().forward();
  EXPECT_GT(engine::dot(look, Vec3{1, 0, 0}), 0.9f);  // looking along the target's heading
}

// Solid scenery between the vehicle and the camera's place (a chimney, a pole) pulls the
// camera in front of it; the vehicle's own body, triggers and moving cars do not.
TEST_F(FollowCamera, KeepsOutOfSolidScenery) {
  physics::install(engine);
  auto blocker = [&](const char* name, Vec3 at) {
    engine::GameObject* o = engine.createObject(name);
    o->transform().setPosition(at);
    o->addComponent<physics::BoxCollider>()->size = {3, 20, 1};
    return o;
  };
  struct Case {
    const char* name;
    std::function<void()> place;
    bool pulledIn;
  };
  const Case cases[] = {
      {"nothing behind", [] {}, false},
      {"a pole 8 m behind", [&] { blocker("Pole", {0, 0, -8}); }, true},
      {"a trigger behind", [&] { blocker("Trigger", {0, 0, -8})->getComponent<physics::BoxCollider>()->isTrigger = true; },
       false},
      {"a moving car behind", [&] { blocker("Car", {0, 0, -8})->addComponent<physics::Rigidbody>()->useGravity = false; },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.newEmptyScene();
    target = engine.createObject("Vehicle");
    target->addComponent<physics::BoxCollider>()->size = {2.5f, 3, 8};  // its own body
    target->addComponent<physics::Rigidbody>()->isKinematic = true;
    cam = engine.createObject("Camera")->addComponent<carcontroller::CarCamera>();
    c.place();
    frames(1);
    cam->setPlayerCar(target);
    frames(1);
    const float behind = -camPos().z;
    if (c.pulledIn) {
      EXPECT_LT(behind, 8 - 0.5f) << "in front of the pole";
      EXPECT_GT(behind, 4) << "still behind the vehicle";
    } else {
      EXPECT_NEAR(camPos().z, settled({}, 0).z, 0.05f);
    }
  }
}

TEST_F(FollowCamera, TracksAMovingTurningTarget) {
  cam->setPlayerCar(target);
  // The target drives along +x after turning right; the camera swings round behind it.
  target->transform().setEulerAngles({0, 90, 0});
  for (int i = 0; i < 200; ++i) {
    target->transform().setPosition({i * 0.2f, 0, 0});
    frames(1);
  }
  Vec3 p = target->transform().position();
  EXPECT_TRUE(near3(camPos(), settled(p, 90), 0.5f));
  // It aims over the target and ahead of it, at the road it is heading for.
  Vec3 aim = p + Vec3{0, cam->lookAtHeight, 0} + Vec3{1, 0, 0} * cam->lookAhead;
  EXPECT_GT(engine::dot(cam->transform().forward(), (aim - camPos()).normalized()), 0.999f);
}

TEST_F(FollowCamera, TurnsAfterTheTargetWithDamping) {
  cam->setPlayerCar(target);
  target->transform().setEulerAngles({0, 90, 0});
  frames(1);
  Vec3 behindOld = settled({}, 0), behindNew = settled({}, 90);
  // One frame later the camera has only started to swing: nearer the old place than the new.
  EXPECT_LT((camPos() - behindOld).length(), (camPos() - behindNew).length());
  frames(150);
  EXPECT_TRUE(near3(camPos(), behindNew, 0.1f));
}

TEST_F(FollowCamera, TakesTheShortWayRound) {
  target->transform().setEulerAngles({0, 170, 0});
  cam->setPlayerCar(target);
  target->transform().setEulerAngles({0, -170, 0});  // 20 degrees further, across 180
  frames(3);
  // Swinging the long way would pass through heading 0 and put the camera far off.
  EXPECT_LT((camPos() - settled({}, 180)).length(), 6);
}

TEST_F(FollowCamera, TargetSetAsAFieldIsPickedUp) {
  target->transform().setPosition({0, 0, 50});
  cam->playerCar = target;
  frames(1);
  EXPECT_TRUE(near3(camPos(), settled({0, 0, 50}, 0), 0.01f));
  cam->playerCar = nullptr;
  Vec3 before = camPos();
  target->transform().setPosition({100, 0, 0});
  frames(5);
  EXPECT_EQ(camPos(), before);  // nothing to follow: the camera stays
}

// A tanker-sized body and what may stand around it; the camera must end outside the body
// (by its margin) with nothing solid and no keep-out box between it and the body.
class CameraClearance : public packagestest::PackageTest {
 public:  // the table of cases places scenery through these
  void SetUp() override {
    PackageTest::SetUp();
    physics::install(engine);
  }
  void makeVehicle(Vec3 at = {}) {
    target = engine.createObject("Vehicle");
    target->transform().setPosition(at);
    auto* body = target->addComponent<physics::BoxCollider>();
    body->center = {0, 1.95f, 0};
    body->size = {2.5f, 2.7f, 9.4f};
    target->addComponent<physics::Rigidbody>()->isKinematic = true;
    cam = engine.createObject("Camera")->addComponent<carcontroller::CarCamera>();
  }
  engine::GameObject* wall(Vec3 at, Vec3 size, float heading = 0) {
    engine::GameObject* o = engine.createObject("Wall");
    o->transform().setPosition(at);
    o->transform().setEulerAngles({0, heading, 0});
    o->addComponent<physics::BoxCollider>()->size = size;
    return o;
  }
  engine::GameObject* keepOut(Vec3 at, Vec3 size, bool blocksView = true) {
    engine::GameObject* o = engine.createObject("Prop");
    o->transform().setPosition(at);
    auto* k = o->addComponent<carcontroller::CameraKeepOut>();
    k->size = size;
    k->blocksView = blocksView;
    return o;
  }
  // What is wrong with where the camera is now; empty when nothing is.
  std::string fault() {
    const Vec3 p = cam->transform().position();
    const Vec3 local = target->transform().inverseTransformPoint(p);
    const float m = cam->vehicleMargin - 0.05f;
    if (std::fabs(local.x) < 1.25f + m && local.y > 0.6f - m && local.y < 3.3f + m &&
        std::fabs(local.z) < 4.7f + m)
      return "inside the vehicle";
    const Vec3 pivot = target->transform().transformPoint({0, 1.95f, 0});  // the body's middle
    const Vec3 ray = p - pivot;
    physics::RaycastHit hit;
    if (physics::Physics::raycastPast(*target, pivot, ray, hit, ray.length(),
                                      physics::QueryTriggers::Ignore))
      return "behind a wall";
    for (const carcontroller::CameraKeepOut* k : carcontroller::CameraKeepOut::all(engine)) {
      float at = 0;
      if (k->contains(p, 0)) return "in a keep-out box";
      if (k->blocksView && k->meets(pivot, ray.normalized(), ray.length(), 0, at))
        return "behind a keep-out box";
    }
    return "";
  }
  engine::GameObject* target = nullptr;
  carcontroller::CarCamera* cam = nullptr;
};

TEST_F(CameraClearance, NeverEndsInsideTheVehicleOrBehindScenery) {
  struct Case {
    const char* name;
    std::function<void(CameraClearance&)> place;
    bool staysBack;  // at its full distance behind the vehicle
  };
  const Case cases[] = {
      {"open ground", [](CameraClearance&) {}, true},
      {"backed against a tall wall",
       [](CameraClearance& t) {
         t.wall({0, 6, -5.4f}, {30, 12, 0.8f});
       },
       false},
      {"backed against a wall at an angle",
       [](CameraClearance& t) {
         t.wall({0, 6, -6}, {30, 12, 0.8f}, 30);
       },
       false},
      {"backed into a corner",
       [](CameraClearance& t) {
         t.wall({0, 6, -5.4f}, {30, 12, 0.8f});
         t.wall({-2.2f, 6, 0}, {0.8f, 12, 30});
       },
       false},
      {"a barrier behind, lower than the camera's line",
       [](CameraClearance& t) {
         t.wall({0, 0.8f, -6}, {30, 1.6f, 0.8f});
       },
       true},
      {"a canopy over the camera's place",
       [](CameraClearance& t) {
         t.keepOut({0, 6.5f, -16}, {12, 0.6f, 18});
       },
       false},
      {"a tree crown where the camera would be",
       [](CameraClearance& t) {
         t.keepOut({0.5f, 8, -17}, {5, 5.5f, 5}, false);
       },
       false},
      {"a tree crown between, the camera's place clear of it",
       [](CameraClearance& t) {
         t.keepOut({0.5f, 4, -9}, {4, 3, 4}, false);
       },
       true},
      {"under a canopy, backed against the shop's wall",
       [](CameraClearance& t) {
         t.keepOut({0, 5.6f, 0}, {12, 0.6f, 18});
         t.wall({0, 2, -5.4f}, {12, 4, 0.8f});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.newEmptyScene();
    makeVehicle();
    c.place(*this);
    frames(1);
    cam->setPlayerCar(target);
    frames(30);
    EXPECT_EQ(fault(), "");
    const Vec3 p = cam->transform().position();
    const float back = std::sqrt(p.x * p.x + p.z * p.z);
    if (c.staysBack) {
      EXPECT_NEAR(back, cam->distance, 0.1f);
    }
  }
}

// Backing slowly up to a wall and standing there: clear on every frame, not just at the end.
TEST_F(CameraClearance, StaysClearWhileBackingUpToAWall) {
  makeVehicle({0, 0, 20});
  wall({0, 6, -5.4f}, {30, 12, 0.8f});
  frames(1);
  cam->setPlayerCar(target);
  for (int i = 0; i <= 250; ++i) {
    target->transform().setPosition({0, 0, std::max(0.0f, 20 - i * 0.1f)});
    frames(1);
    ASSERT_EQ(fault(), "") << "frame " << i;
  }
  // And out again: the camera settles back to its place behind.
  for (int i = 0; i < 250; ++i) {
    target->transform().setPosition({0, 0, i * 0.12f});
    frames(1);
    ASSERT_EQ(fault(), "") << "frame " << i;
  }
  frames(150);
  EXPECT_NEAR(target->transform().position().z - cam->transform().position().z, cam->distance,
              0.2f);
}

TEST_F(FollowCamera, LooksIntoTheTurnAndAtTheRoadAhead) {
  cam->setPlayerCar(target);
  frames(5);
  // Standing still: the road from 20 m beyond a tanker's nose (4.7 m ahead) to the far
  // distance is in the picture (a 60-degree view) and seen over the tank, not hidden by it.
  const Vec3 look = cam->transform().forward();
  for (float beyond : {20.0f, 40.0f, 150.0f}) {
    const Vec3 road{0, 0, 4.7f + beyond};
    const Vec3 sight = road - camPos();
    EXPECT_GT(engine::dot(look, sight.normalized()), std::cos(28 * engine::kDegToRad))
        << beyond << " m";
    for (float z : {-4.7f, 4.7f}) {  // over the tail and the nose
      const float y = camPos().y + sight.y * (z - camPos().z) / sight.z;
      EXPECT_GT(y, 3.4f) << beyond << " m, over z " << z;
    }
  }
  // The vehicle itself is well inside the picture.
  EXPECT_GT(engine::dot(look, (Vec3{0, 1.5f, 0} - camPos()).normalized()),
            std::cos(20 * engine::kDegToRad));
  // Driving round a circle to the right, then to the left: the view runs ahead of the
  // vehicle's heading into the turn, by no more than the lead allows.
  for (float way : {1.0f, -1.0f}) {
    SCOPED_TRACE(way > 0 ? "right" : "left");
    float heading = 0;
    Vec3 p{};
    for (int i = 0; i < 200; ++i) {
      heading += way * 25 * 0.02f;  // 25 degrees a second
      const float a = heading * engine::kDegToRad;
      p = p + Vec3{std::sin(a), 0, std::cos(a)} * (6 * 0.02f);
      target->transform().setPosition(p);
      target->transform().setEulerAngles({0, heading, 0});
      frames(1);
    }
    const float viewing = carcontroller::headingOf(cam->transform().forward(), 0);
    const float ahead = std::remainder(viewing - heading, 360.0f) * way;
    EXPECT_GT(ahead, 2);
    EXPECT_LT(ahead, cam->maxTurnLead + 3);
  }
}

TEST(Headings, AnglesAroundTheVerticalAxis) {
  EXPECT_FLOAT_EQ(carcontroller::headingOf({0, 0, 1}, 7), 0);
  EXPECT_FLOAT_EQ(carcontroller::headingOf({1, 0, 0}, 7), 90);
  EXPECT_FLOAT_EQ(carcontroller::headingOf({0, 1, 0}, 7), 7);  // straight up: keep the old one
  EXPECT_NEAR(carcontroller::dampAngle(170, -170, 0.5f), 180, 1e-4f);
  EXPECT_NEAR(carcontroller::dampAngle(10, 350, 1), -10, 1e-4f);
  EXPECT_NEAR(carcontroller::dampAngle(0, 90, 2), 90, 1e-4f);  // share limited to 1
}

}  // namespace
