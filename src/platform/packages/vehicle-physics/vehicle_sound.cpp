/*
 * Turns engine revs and throttle into pitch and volume for one or two looping audio sources.
 * References left unset are looked up once in start; after that each update asks engineLoad for
 * both values and writes the result to the sources. A car supplies real engine figures, and
 * without one the body's speed stands in. The second layer is optional, but without the first
 * nothing is updated.
 */
#include "platform/packages/vehicle-physics/vehicle_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/packages/car-controller/car_audio.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/physics/rigidbody.h"

namespace vehiclephysics {

void VehicleSound::describe(engine::Describer<VehicleSound>& d) {
  d.field("engineSource", &VehicleSound::engineSource)
      .field("car", &VehicleSound::car)
      .field("idlePitch", &VehicleSound::idlePitch)
      .field("maxPitch", &VehicleSound::maxPitch)
      .field("idleVolume", &VehicleSound::idleVolume)
      .field("fullVolume", &VehicleSound::fullVolume)
      .field("topSpeed", &VehicleSound::topSpeed)
      .field("highSource", &VehicleSound::highSource)
      .field("highIdleMix", &VehicleSound::highIdleMix)
      .field("lowTopMix", &VehicleSound::lowTopMix);
}
HW_REGISTER(VehicleSound)

void VehicleSound::start() {
  if (!car) car = getComponent<carcontroller::CarController>();
  if (!engineSource) {
    if (auto* all = gameObject().findChild(carcontroller::kAudioSourcesChild))
      if (auto* o = all->findChild("Engine Sound")) engineSource = o->getComponent<audio::AudioSource>();
  }
  if (!highSource) {
    if (auto* all = gameObject().findChild(carcontroller::kAudioSourcesChild))
      if (auto* o = all->findChild("Engine High Sound")) highSource = o->getComponent<audio::AudioSource>();
  }
}

void VehicleSound::engineLoad(float& revs, float& throttle) const {
  if (car) {
    const auto& e = car->engineSettings;
    // With idle at 800 and maximum at 6800, 3800 rpm gives 3000 / 6000 = 0.5. The floor of 1 keeps
    // the divisor positive when the two settings are equal or swapped.
    revs = std::clamp((car->engineRpm() - e.idleRpm) / std::max(1.0f, e.maxRpm - e.idleRpm), 0.0f, 1.0f);
    throttle = car->appliedThrottle();
    return;
  }
  auto* rb = getComponent<physics::Rigidbody>();
  // The factor 3.6 turns m/s into km/h: 12.5 m/s is 45 km/h, half of a topSpeed of 90, so revs is
  // 0.5. Without a body the engine stays at idle.
  revs = rb ? std::clamp(rb->velocity.length() * 3.6f / std::max(1.0f, topSpeed), 0.0f, 1.0f) : 0.0f;
  throttle = revs;
}

void VehicleSound::update() {
  if (!engineSource) return;
  float revs = 0, throttle = 0;
  engineLoad(revs, throttle);
  const float pitch = engine::lerpf(idlePitch, maxPitch, revs);
  const float volume = engine::lerpf(idleVolume, fullVolume, std::clamp(throttle, 0.0f, 1.0f));
  // A high source without a clip does not count as a layer, so the low one then keeps its full
  // volume.
  const bool layered = highSource && highSource->clip;
  engineSource->pitch = pitch;
  engineSource->volume = layered ? volume * engine::lerpf(1, lowTopMix, revs) : volume;
  carcontroller::keepLooping(engineSource, true);
  if (layered) {
    // Recorded an octave up at the same firing rate: its pitch moves with the low layer's.
    highSource->pitch = pitch;
    // With the default mixes, idle off the throttle gives 0.45 * 0.08 = 0.036 here against 0.45 on
    // the low layer.
    highSource->volume = volume * engine::lerpf(highIdleMix, 1, revs);
    carcontroller::keepLooping(highSource, true);
  }
}

void VehicleSound::onDisable() {
  if (engineSource && !engineSource->destroyed()) engineSource->stop();
  if (highSource && !highSource->destroyed()) highSource->stop();
}

}  // namespace vehiclephysics
