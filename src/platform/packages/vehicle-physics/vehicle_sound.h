// The vehicle's engine sound in two looping layers, the low rumble loudest at idle and the
// engine under load rising with the revs: both pitches follow the engine speed, the mix
// moves from the low layer to the high one as the revs climb, and the volume follows the
// throttle. Switching the component off stops the engine sound.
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
  // The load layer; when unset, "Engine High Sound" beside it (may be absent: one layer).
  audio::AudioSource* highSource = nullptr;
  carcontroller::CarController* car = nullptr;  // the CarController on this object when unset
  float idlePitch = 0.75f;   // playback speed at idle
  float maxPitch = 1.7f;     // playback speed at the limiter
  float idleVolume = 0.45f;  // 0..1 off the throttle
  float fullVolume = 0.9f;   // 0..1 at full throttle
  float topSpeed = 90;       // km/h standing in for the limiter without a CarController
  float highIdleMix = 0.08f;  // the load layer's share of the volume at idle (1 at the limiter)
  float lowTopMix = 0.3f;     // the low layer's share at the limiter (1 at idle)

  void start() override;
  void update() override;
  void onDisable() override;

 private:
  // 0 at idle .. 1 at the limiter, and the throttle 0..1.
  void engineLoad(float& revs, float& throttle) const;
};

}  // namespace vehiclephysics
