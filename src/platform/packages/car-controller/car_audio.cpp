/*
 * Turns the car controller's state into sounds once a frame. Brake release and stop hiss are
 * one-shots fired on a change, so brakeHeld_ and moving_ carry what earlier frames saw; the
 * reverse beep and skid are loops switched by the present state. addCarAudio builds the sources on
 * a vehicle and hands these four to the component.
 */
#include "platform/packages/car-controller/car_audio.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/packages/car-controller/car_controller.h"

namespace carcontroller {

void CarAudio::describe(engine::Describer<CarAudio>& d) {
  d.field("brakeRelease", &CarAudio::brakeRelease)
      .field("reverseBeep", &CarAudio::reverseBeep)
      .field("skid", &CarAudio::skid)
      .field("car", &CarAudio::car)
      .field("minBrakeHold", &CarAudio::minBrakeHold)
      .field("skidSpeed", &CarAudio::skidSpeed)
      .field("stopHiss", &CarAudio::stopHiss)
      .field("limitSpeed", &CarAudio::limitSpeed)
      .field("restSpeed", &CarAudio::restSpeed)
      .field("movingSpeed", &CarAudio::movingSpeed);
}
HW_REGISTER(CarAudio)

void keepLooping(audio::AudioSource* source, bool on) {
  // Acts only when the wanted state differs from the playing one, so calling it every frame does
  // not restart the clip.
  if (!source || !source->isActiveAndEnabled() || !source->clip) return;
  if (on && !source->isPlaying()) {
    source->loop = true;
    source->play();
  } else if (!on && source->isPlaying()) {
    source->stop();
  }
}

void CarAudio::start() {
  // A car assigned beforehand is kept; otherwise the controller on the same object is used.
  if (!car) car = getComponent<CarController>();
}

void CarAudio::update() {
  if (!car) return;
  float dt = engine().time().deltaTime;
  if (car->appliedBrake() > 0.05f) {
    brakeHeld_ += dt;
  } else {
    // Reached on every frame without braking, but the time is zeroed below, so one long press
    // gives one release sound and a short tap gives none.
    if (brakeHeld_ >= minBrakeHold && brakeRelease && brakeRelease->isActiveAndEnabled() && brakeRelease->clip)
      brakeRelease->playOneShot(brakeRelease->clip);
    brakeHeld_ = 0;
  }
  const float kmh = std::fabs(car->speed());
  // Two thresholds keep a car creeping around a single speed from hissing again and again: it must
  // exceed movingSpeed once more before another stop counts. Rolling to rest without the brake
  // clears moving_ silently.
  if (kmh > movingSpeed) moving_ = true;
  if (moving_ && kmh < restSpeed) {
    moving_ = false;
    if (car->appliedBrake() > 0.05f && stopHiss && stopHiss->isActiveAndEnabled() && stopHiss->clip)
      stopHiss->playOneShot(stopHiss->clip);
  }
  keepLooping(reverseBeep, car->inReverse() && kmh > 0.5f);
  const bool grounded = car->wheelsOnGround() > 0;
  const bool handbrakeSkid = car->input().handbrake > 0.5f && kmh > skidSpeed;
  // Within 3% of the lock counts as full: with a lock of 30, from 29.1 up. The 0.5 floor matters
  // because with a lock of 0 even straight wheels would pass.
  const bool fullLock = kmh > limitSpeed && std::fabs(car->steerAngle()) >= 0.97f * car->steerLock(kmh) &&
                        car->steerLock(kmh) > 0.5f;
  // With no wheel on the ground the skid is silent, whatever the other signs say.
  keepLooping(skid, grounded && (handbrakeSkid || fullLock || car->sliding() > 0.2f));
}

namespace {
audio::AudioSource* addSource(engine::GameObject& parent, const char* name, audio::AudioClip* clip, bool loop,
                              float volume) {
  auto* s = parent.addChild(name)->addComponent<audio::AudioSource>();
  s->clip = clip;
  s->loop = loop;
  s->volume = volume;
  return s;
}
}  // namespace

CarAudio* addCarAudio(engine::GameObject& vehicle, const CarAudioClips& clips) {
  // An existing child of that name is reused as the parent for the sources.
  engine::GameObject* all = vehicle.findChild(kAudioSourcesChild);
  if (!all) all = vehicle.addChild(kAudioSourcesChild);
  addSource(*all, "Engine Sound", clips.engine, true, 0.8f);
  // Starts at volume 0, so it is silent until something raises it; CarAudio keeps no pointer to
  // either engine source.
  addSource(*all, "Engine High Sound", clips.engineHigh, true, 0.0f);
  auto* a = vehicle.addComponent<CarAudio>();
  a->brakeRelease = addSource(*all, "Brake Sound", clips.brakeRelease, false, 0.7f);
  a->reverseBeep = addSource(*all, "Reverse Sound", clips.reverseBeep, true, 0.5f);
  a->skid = addSource(*all, "Skid Sound", clips.skid, true, 0.45f);
  a->stopHiss = addSource(*all, "Stop Hiss Sound", clips.stopHiss, false, 0.6f);
  return a;
}

}  // namespace carcontroller
