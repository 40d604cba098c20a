// The vehicle's engine sound: a looping source whose pitch follows the engine speed and
// whose volume follows the throttle. Switching the component off stops the engine sound.
#pragma once

#include "platform/engine/component.h"

namespace audio {
class AudioSource;
}
namespace physics {
class Rigidbody;
}
namespace carcontroller {
class CarController;
}

namespace vehiclephysics {

class VehicleSound : public engine::Component {
  HW_COMPONENT(VehicleSound)
 public:
  // The engine's source; when unset, the source "Engine Sound" under the vehicle's
  // "All Audio Sources" child.
  audio::AudioSource* engineSource = nullptr;
  carcontroller::CarController* car = nullptr;  // the CarController on this object when unset
  float idlePitch = 0.75f;   // playback speed at idle
  float maxPitch = 1.7f;     // playback speed at the limiter
  float idleVolume = 0.45f;  // 0..1 off the throttle
  float fullVolume = 0.9f;   // 0..1 at full throttle
  float topSpeed = 90;       // km/h standing in for the limiter without a CarController

  void start() override;
  void update() override;
  void onDisable() override;

 private:
  // 0 at idle .. 1 at the limiter, and the throttle 0..1.
  void engineLoad(float& revs, float& throttle) const;
};

}  // namespace vehiclephysics
