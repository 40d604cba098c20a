/*
 * Plays a vehicle's brake, reverse and skid sounds from the state of its CarController.
 * addCarAudio builds the sources and hands them to the component, start looks up the controller if
 * none was set, and update then times the brake and switches the two loops through keepLooping.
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
      .field("skidSpeed", &CarAudio::skidSpeed);
}
HW_REGISTER(CarAudio)

void keepLooping(audio::AudioSource* source, bool on) {
  if (!source || !source->isActiveAndEnabled() || !source->clip) return;
  // Acting only on a change lets update call this every frame without restarting the clip.
  if (on && !source->isPlaying()) {
    source->loop = true;
    source->play();
  } else if (!on && source->isPlaying()) {
    source->stop();
  }
}

void CarAudio::start() {
  if (!car) car = getComponent<CarController>();
}

void CarAudio::update() {
  if (!car) return;
  float dt = engine().time().deltaTime;
  if (car->appliedBrake() > 0.05f) {
    brakeHeld_ += dt;
  } else {
    // Reached on frames with the brake at 0.05 or less. With minBrakeHold at 0.4, a brake held for
    // 0.5 s hisses and a 0.2 s tap does not; zeroing brakeHeld_ afterwards keeps the next frame
    // silent.
    if (brakeHeld_ >= minBrakeHold && brakeRelease && brakeRelease->isActiveAndEnabled() && brakeRelease->clip)
      brakeRelease->playOneShot(brakeRelease->clip);
    brakeHeld_ = 0;
  }
  keepLooping(reverseBeep, car->inReverse() && std::fabs(car->speed()) > 0.5f);
  // A car with no wheel on the ground makes no skid sound, whatever its speed.
  keepLooping(skid, car->input().handbrake > 0.5f && std::fabs(car->speed()) > skidSpeed && car->wheelsOnGround() > 0);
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
  // An existing child is reused, so the new sources join those already under it.
  engine::GameObject* all = vehicle.findChild(kAudioSourcesChild);
  if (!all) all = vehicle.addChild(kAudioSourcesChild);
  addSource(*all, "Engine Sound", clips.engine, true, 0.8f);
  auto* a = vehicle.addComponent<CarAudio>();
  a->brakeRelease = addSource(*all, "Brake Sound", clips.brakeRelease, false, 0.7f);
  a->reverseBeep = addSource(*all, "Reverse Sound", clips.reverseBeep, true, 0.5f);
  a->skid = addSource(*all, "Skid Sound", clips.skid, true, 0.6f);
  return a;
}

}  // namespace carcontroller
