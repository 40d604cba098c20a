// The following camera keeps behind and above its target as the target moves and turns,
// swinging after it with damping the short way round, and does nothing without one.
#include <gtest/gtest.h>

#include "platform/packages/packages_fixture.h"
#include "platform/packages/car-controller/car_camera.h"
#include "platform/physics/box_collider.h"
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
  Vec3 toTarget = (p + Vec3{0, cam->lookAtHeight, 0} - camPos()).normalized();
  EXPECT_GT(engine::dot(cam->transform().forward(), toTarget), 0.999f);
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

TEST(Headings, AnglesAroundTheVerticalAxis) {
  EXPECT_FLOAT_EQ(carcontroller::headingOf({0, 0, 1}, 7), 0);
  EXPECT_FLOAT_EQ(carcontroller::headingOf({1, 0, 0}, 7), 90);
  EXPECT_FLOAT_EQ(carcontroller::headingOf({0, 1, 0}, 7), 7);  // straight up: keep the old one
  EXPECT_NEAR(carcontroller::dampAngle(170, -170, 0.5f), 180, 1e-4f);
  EXPECT_NEAR(carcontroller::dampAngle(10, 350, 1), -10, 1e-4f);
  EXPECT_NEAR(carcontroller::dampAngle(0, 90, 2), 90, 1e-4f);  // share limited to 1
}

}  // namespace
