#include "level/camera_controller.h"

#include "game-state/screen_actions.h"
#include "platform/engine/engine.h"
#include "platform/packages/car-controller/car_camera.h"

namespace level {

namespace {
constexpr int kFixedView = 1;  // the child of campositions that is the fixed position
constexpr float kOrbitSpeed = 35;  // degrees per second of scaled time
}  // namespace

void CameraController::SetDefaultCam(engine::GameObject* obj) {
  if (smooth) smooth->setPlayerCar(obj);
}

void CameraController::CamPosForRefinery(engine::GameObject* obj) { SetDefaultCam(obj); }

// Either the following camera or the fixed position is on screen, never both.
void CameraController::showFollowing(bool followingCamera) {
  if (smooth) smooth->gameObject().setActive(followingCamera);
  gamestate::setShown(campositions ? campositions->child(kFixedView) : nullptr, !followingCamera);
}

void CameraController::CamBtnClick() {
  const int views = campositions ? campositions->childCount() : 0;
  camnum = camnum < views - 1 ? camnum + 1 : 0;
  showFollowing(camnum != kFixedView);
}

void CameraController::cambtnpressed(engine::GameObject* obj) { gamestate::pressEffect(obj); }
void CameraController::cambtnUnpressed(engine::GameObject* obj) { gamestate::releaseEffect(obj); }

void CameraController::SetDoorCam() { showFollowing(true); }

void CameraController::ResetCamPosition() { showFollowing(camnum != kFixedView); }

void CameraController::RotateCam(engine::GameObject* obj) {
  showFollowing(true);
  // A vehicle without an orbit set keeps the current views rather than losing them.
  if (engine::GameObject* set = obj ? obj->findChild("campos") : nullptr) campositions = set;
  rotatecam = true;
  orbitFrom_ = engine().time().frameCount + 1;
  // The following camera keeps behind the turning pivot, so the view circles the vehicle.
  if (smooth && campositions) smooth->headingFrom = campositions->child(0);
}

void CameraController::update() {
  if (!rotatecam || engine().time().frameCount < orbitFrom_) return;
  engine::GameObject* pivot = campositions ? campositions->child(0) : nullptr;
  if (!pivot) return;
  // About the world's vertical axis through the pivot itself: only its rotation changes.
  const float degrees = kOrbitSpeed * engine().time().deltaTime;
  engine::Transform& t = pivot->transform();
  t.setRotation(engine::Quat::angleAxis(degrees, engine::Vec3::up()) * t.rotation());
}

void CameraController::describe(engine::Describer<CameraController>& d) {
  d.field("smooth", &CameraController::smooth)
      .field("camnum", &CameraController::camnum)
      .field("campositions", &CameraController::campositions)
      .field("rotatecam", &CameraController::rotatecam)
      .operation("SetDefaultCam", &CameraController::SetDefaultCam)
      .operation("CamPosForRefinery", &CameraController::CamPosForRefinery)
      .operation("CamBtnClick", &CameraController::CamBtnClick)
      .operation("cambtnpressed", &CameraController::cambtnpressed)
      .operation("cambtnUnpressed", &CameraController::cambtnUnpressed)
      .operation("SetDoorCam", &CameraController::SetDoorCam)
      .operation("ResetCamPosition", &CameraController::ResetCamPosition)
      .operation("RotateCam", &CameraController::RotateCam);
}

HW_REGISTER(CameraController)

}  // namespace level
