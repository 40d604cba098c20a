// The vehicle's own sounds besides the engine: the air-brake hiss when the brake is let
// go, the reverse beeper and tyre skid. All sources live under the vehicle's child
// "All Audio Sources", so hiding that child silences the vehicle (pause, sound off).
#pragma once

#include "platform/engine/component.h"

namespace audio {
class AudioClip;
class AudioSource;
}  // namespace audio

namespace carcontroller {

class CarController;

// The name of the child that holds every audio source of a vehicle.
inline constexpr const char* kAudioSourcesChild = "All Audio Sources";

class CarAudio : public engine::Component {
  HW_COMPONENT(CarAudio)
 public:
  audio::AudioSource* brakeRelease = nullptr;  // one hiss each time a held brake is let go
  audio::AudioSource* reverseBeep = nullptr;   // loops while reverse is engaged
  audio::AudioSource* skid = nullptr;          // loops while the tyres slide (handbrake at speed)
  CarController* car = nullptr;                // the CarController on this object when unset
  float minBrakeHold = 0.4f;                   // s the brake must be held before a hiss
  float skidSpeed = 12;                        // km/h above which the handbrake skids

  void start() override;
  void update() override;

 private:
  float brakeHeld_ = 0;  // s the brake has been held
};

struct CarAudioClips {
  audio::AudioClip* engine = nullptr;
  audio::AudioClip* brakeRelease = nullptr;
  audio::AudioClip* reverseBeep = nullptr;
  audio::AudioClip* skid = nullptr;
};

// Makes the vehicle's "All Audio Sources" child with one source per clip ("Engine Sound",
// "Brake Sound", "Reverse Sound", "Skid Sound") and a CarAudio on the vehicle wired to
// them. The engine source is left for the vehicle-sound component to play.
CarAudio* addCarAudio(engine::GameObject& vehicle, const CarAudioClips& clips);

// A looping source plays while `on` and stops otherwise; a source hidden and shown again
// picks up its loop on the next call.
void keepLooping(audio::AudioSource* source, bool on);

}  // namespace carcontroller
