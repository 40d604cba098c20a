// The following camera's vehicle is destroyed: the camera stays where it was and reads no
// vehicle; a new vehicle given to it afterwards (wherever it was made) is followed from
// straight behind, as any new one is.
#include <gtest/gtest.h>

#include "platform/packages/car-controller/car_camera.h"
#include "platform/packages/packages_fixture.h"

namespace {

using engine::Vec3;

using CameraTargetGone = packagestest::PackageTest;

TEST_F(CameraTargetGone, CameraHoldsStillThenTakesTheNextVehicleAfresh) {
  auto* cam = engine.createObject("Camera")->addComponent<carcontroller::CarCamera>();
  engine::GameObject* truck = engine.createObject("Truck");
  truck->transform().setPosition({10, 0, 5});
  cam->setPlayerCar(truck);
  frames(5);
  const Vec3 kept = cam->transform().position();

  engine.destroy(truck);
  frames(3);
  EXPECT_EQ(cam->playerCar.get(), nullptr);
  EXPECT_EQ(cam->transform().position(), kept);

  engine::GameObject* next = engine.createObject("Next");
  next->transform().setPosition({-30, 0, 0});
  next->transform().setEulerAngles({0, 90, 0});
  cam->playerCar = next;  // set as a field, as a scenario or scene does
  frames(1);
  const Vec3 behind = Vec3{-30, 0, 0} - Vec3{1, 0, 0} * cam->distance + Vec3{0, cam->height, 0};
  EXPECT_LT(engine::distance(cam->transform().position(), behind), 0.05f)
      << "started straight behind the new vehicle, not swung from the old one";
}

}  // namespace
