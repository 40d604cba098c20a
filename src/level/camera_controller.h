// CameraController: switches the level's view between the car-controller package's
// following camera and a fixed camera position, points the package camera at a vehicle,
// restores the view after station work and runs the slow orbit at the final parking place.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace carcontroller {
class CarCamera;
}

namespace level {

class CameraController : public engine::Component {
  HW_COMPONENT(CameraController)
 public:
  // The following camera; shown = its object active.
  engine::Ref<carcontroller::CarCamera> smooth;
  int camnum = 0;                              // index of the selected view
  // The views: child 1 is the fixed position, every other index means the following camera.
  // RotateCam replaces it with the vehicle's orbit set.
  engine::GameObject* campositions = nullptr;
  bool rotatecam = false;  // the orbit runs

  void SetDefaultCam(engine::GameObject* obj);
  void CamPosForRefinery(engine::GameObject* obj);
  void CamBtnClick();
  void cambtnpressed(engine::GameObject* obj);
  void cambtnUnpressed(engine::GameObject* obj);
  void SetDoorCam();
  void ResetCamPosition();
  void RotateCam(engine::GameObject* obj);

  void update() override;

 private:
  void showFollowing(bool followingCamera);
  std::uint64_t orbitFrom_ = 0;  // first frame the orbit turns (the one after RotateCam)
};

}  // namespace level
