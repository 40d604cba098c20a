// CameraController: the view cycle over campositions, the door view and its reset, the
// package camera's target, the press effect, and the orbit around the vehicle's "campos".
#include "level/camera_controller.h"

#include "level/hud_world.h"
#include "platform/packages/car-controller/car_camera.h"

#include <cmath>

namespace leveltest {
namespace {

using level::CameraController;

// Sets up one following camera and a row of fixed positions. The two helpers read which of them is
// shown, and that is how the tests see the selected view.
class CameraControllerTest : public HudWorld {
 protected:
  // A controller with the package camera and `views` children under campositions.
  void make(int views) {
    engine::GameObject* follow = object("FollowCamera");
    carCamera = follow->addComponent<carcontroller::CarCamera>();
    positions = object("CamPositions");
    // View 1 starts hidden and the others shown. It is the one fixedShown() looks at, so a new
    // controller begins with the following camera in view.
    for (int i = 0; i < views; ++i) positions->addChild("View" + std::to_string(i))->setActive(i != 1);
    cc = object("CameraController")->addComponent<CameraController>();
    // Both links are set before the first frame runs, so the controller starts with them in place.
    cc->smooth = carCamera;
    cc->campositions = positions;
    frames(1);
  }
  bool followShown() const { return carCamera->gameObject().activeSelf(); }
  // Reads child 1, so make() must have been given at least two views.
  bool fixedShown() const { return positions->child(1)->activeSelf(); }

  carcontroller::CarCamera* carCamera = nullptr;
  engine::GameObject* positions = nullptr;
  CameraController* cc = nullptr;
};

TEST_F(CameraControllerTest, TwoViewsAlternateFixedFollowingFixed) {
  make(2);
  // With two views the index goes 1, 0, 1, 0, and index 1 is the fixed position.
  const bool expectFixed[] = {true, false, true, false};
  for (int press = 0; press < 4; ++press) {
    cc->CamBtnClick();
    EXPECT_EQ(fixedShown(), expectFixed[press]) << "press " << press + 1;
    EXPECT_EQ(followShown(), !expectFixed[press]) << "press " << press + 1;
  }
}

TEST_F(CameraControllerTest, WithMoreViewsOnlyIndexOneIsTheFixedPosition) {
  make(4);
  // The index wraps from 3 to 0 after the fourth press. Views 2 and 3 exist as objects, yet the
  // following camera is shown for them.
  const int expectNum[] = {1, 2, 3, 0, 1};
  for (int press = 0; press < 5; ++press) {
    cc->CamBtnClick();
    EXPECT_EQ(cc->camnum, expectNum[press]);
    EXPECT_EQ(fixedShown(), expectNum[press] == 1);
    EXPECT_EQ(followShown(), expectNum[press] != 1);
  }
}

TEST_F(CameraControllerTest, ResetAfterTheDoorViewShowsWhatWasSelected) {
  // 0, 1 and 2 presses select index 0, 1 and 0 again, so the reset should bring back the fixed
  // position for one press and the following camera for the others.
  for (int presses : {0, 1, 2}) {
    engine.newEmptyScene("Level");
    make(2);
    for (int i = 0; i < presses; ++i) cc->CamBtnClick();
    // The door view shows the following camera whatever was selected, and must leave the selection
    // alone for the reset to find.
    cc->SetDoorCam();
    EXPECT_TRUE(followShown());
    EXPECT_FALSE(fixedShown());
    cc->ResetCamPosition();
    const bool fixedWasSelected = presses == 1;
    EXPECT_EQ(fixedShown(), fixedWasSelected) << presses << " presses";
    EXPECT_EQ(followShown(), !fixedWasSelected) << presses << " presses";
  }
}

TEST_F(CameraControllerTest, DefaultCamTargetsThePackageCamera) {
  make(2);
  engine::GameObject* truck = object("Truck");
  cc->SetDefaultCam(truck);
  EXPECT_EQ(carCamera->playerCar, truck);
  // A different object is used, so the second call cannot pass on the target the first one left
  // behind.
  engine::GameObject* other = object("Other");
  cc->CamPosForRefinery(other);
  EXPECT_EQ(carCamera->playerCar, other);
}

TEST_F(CameraControllerTest, ButtonPressEffectScalesItsObject) {
  make(2);
  engine::GameObject* button = object("CamButton");
  cc->cambtnpressed(button);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(button->transform().localScale().z, 0.8f);
  cc->cambtnUnpressed(button);
  EXPECT_EQ(button->transform().localScale(), engine::Vec3::one());
  cc->cambtnpressed(nullptr);  // an unset argument does nothing
}

TEST_F(CameraControllerTest, OrbitTurnsTheVehicleSetFromTheNextFrameAndFreezesWithTheGame) {
  make(2);
  // RotateCam then has a visible fixed position to hide.
  cc->CamBtnClick();  // fixed position shown
  engine::GameObject* truck = object("Truck");
  // The truck stands away from the origin so that a pivot turned about the world's origin would
  // visibly move. Its position is (10, 3, 0) and must stay so.
  truck->transform().setPosition({10, 0, 0});
  // The controller finds the vehicle's set by this name; without such a child it keeps its own
  // views.
  engine::GameObject* campos = truck->addChild("campos");
  engine::GameObject* pivot = campos->addChild("Pivot");
  pivot->transform().setLocalPosition({0, 3, 0});
  const engine::Vec3 pivotAt = pivot->transform().position();

  cc->RotateCam(truck);
  EXPECT_TRUE(followShown());
  EXPECT_FALSE(positions->child(1)->activeSelf()) << "the old fixed position is hidden";
  EXPECT_EQ(cc->campositions, campos);
  EXPECT_TRUE(cc->rotatecam);
  // RotateCam itself turns nothing; the angle is still 0 until the next frame.
  EXPECT_NEAR(yawOf(pivot->transform()), 0, 1e-3);

  run(1.0);  // 35 degrees per second of scaled time
  EXPECT_NEAR(yawOf(pivot->transform()), 35, 0.05);
  EXPECT_NEAR(distance(pivot->transform().position(), pivotAt), 0, 1e-4) << "turned in place";

  // With the time scale at 0 no scaled time passes, so another second of frames adds no angle.
  engine.setTimeScale(0);
  run(1.0);
  EXPECT_NEAR(yawOf(pivot->transform()), 35, 0.05) << "stands still while frozen";
  engine.setTimeScale(1);
  run(2.0);
  // 35 degrees from before the freeze plus 2 s at 35 degrees a second.
  EXPECT_NEAR(yawOf(pivot->transform()), 105, 0.1);
  EXPECT_TRUE(cc->rotatecam) << "nothing stops the orbit";

  // Later view changes use the vehicle's set.
  cc->camnum = 0;
  // The index would go to 1, but campos has one child, so it wraps straight back to 0.
  cc->CamBtnClick();
  EXPECT_EQ(cc->camnum, 0) << "the vehicle's set has one view";
}

// The following camera keeps behind the turning pivot, so the view circles the vehicle; a
// new target drives the camera off the vehicle's own heading again.
TEST_F(CameraControllerTest, OrbitSwingsTheFollowingCameraRoundTheVehicle) {
  make(2);
  engine::GameObject* truck = object("Truck");
  engine::GameObject* pivot = truck->addChild("campos")->addChild("Pivot");
  cc->SetDefaultCam(truck);
  // Takes the heading of the line from the truck to the camera, so 180 is directly behind a truck
  // that heads along +z.
  auto bearing = [&] {  // degrees: where the camera stands, seen from the truck
    return carcontroller::headingOf(
        carCamera->transform().position() - truck->transform().position(), 0);
  };
  run(0.5);
  EXPECT_NEAR(bearing(), 180, 0.5) << "behind the truck, which heads along +z";

  cc->RotateCam(truck);
  EXPECT_EQ(carCamera->headingFrom, pivot);
  run(4.0);  // the pivot turns 140 degrees; the camera follows with its damping
  // The bearing goes from 180 to about 320, which may also be reported as -40. remainder() brings
  // the difference into -180 to 180, so -40 - 180 = -220 reads as 140 too. The tolerance of 20
  // leaves room for the camera's lag.
  EXPECT_NEAR(std::remainder(bearing() - 180, 360.0f), 140, 20);
  // The camera sits back by distance and up by height, so its straight-line range is the
  // hypotenuse of the two.
  EXPECT_NEAR(distance(carCamera->transform().position(), truck->transform().position()),
              std::hypot(carCamera->distance, carCamera->height), 0.1)
      << "at the same range";

  // A new target must drop the pivot, or the camera would go on taking its heading from the old
  // truck.
  cc->SetDefaultCam(object("Other"));
  EXPECT_EQ(carCamera->headingFrom, nullptr);
}

TEST_F(CameraControllerTest, OrbitWithoutAVehicleSetKeepsTheViews) {
  make(2);
  engine::GameObject* truck = object("Truck");
  // This truck has no "campos" child, so the orbit falls back to turning the first of the
  // controller's own views.
  cc->RotateCam(truck);
  EXPECT_EQ(cc->campositions, positions);
  EXPECT_TRUE(cc->rotatecam);
  // The angle is measured against its starting value, so the check holds whatever way the view
  // faced at first.
  const float yawBefore = yawOf(positions->child(0)->transform());
  run(1.0);
  EXPECT_NEAR(yawOf(positions->child(0)->transform()), yawBefore + 35, 0.05);
}

}  // namespace
}  // namespace leveltest
