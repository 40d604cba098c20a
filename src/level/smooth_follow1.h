// SmoothFollow1: a simple follow camera a scene may use instead of the package's. It keeps
// behind and above its target with damped turning and height, and can cycle through a list
// of targets on request.
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace level {

class SmoothFollow1 : public engine::Component {
  HW_COMPONENT(SmoothFollow1)
 public:
  engine::Ref<engine::GameObject> target = nullptr;  // followed; nothing is done while unset
  float distance = 15;        // m behind the target, measured flat
  float height = 5;           // m above the target
  float heightDamping = 3;    // per second: share of the height gap closed each second
  float rotationDamping = 3;  // per second: share of the heading gap closed each second
  bool cameraSwitch = false;  // request to move to the next target
  std::vector<engine::Ref<engine::GameObject>> cameraSwitchView;  // targets to cycle through
  int Switch = 0;             // index of the current entry of cameraSwitchView

  void CamBtn() { cameraSwitch = true; }

  void lateUpdate() override;

 private:
  void nextTarget();
  engine::GameObject* vehicle = nullptr;  // kept from the scene; nothing uses it
};

// From `from` towards `to` (degrees) by a share of the gap, the short way round.
float lerpAngle(float from, float to, float share);

}  // namespace level
