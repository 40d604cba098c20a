// The vehicle's own sounds besides the engine: the air-brake hiss when the truck comes to
// rest on the brake and when a held brake is let go, the reverse beeper and the tyres'
// squeal at the grip's limit (a slide, the handbrake at speed, or full lock at speed). All sources live under the vehicle's child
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
  audio::AudioSource* skid = nullptr;          // loops while the tyres are at their limit
  audio::AudioSource* stopHiss = nullptr;      // once as the truck comes to rest on the brake
  CarController* car = nullptr;                // the CarController on this object when unset
  float minBrakeHold = 0.4f;                   // s the brake must be held before a hiss
  float skidSpeed = 12;                        // km/h above which the handbrake skids
  float limitSpeed = 30;                       // km/h above which full lock reaches the grip's limit
  float restSpeed = 1.5f;                      // km/h: below it the truck has come to rest
  float movingSpeed = 6;                       // km/h: above it a stop counts again

  void start() override;
  void update() override;

 private:
  float brakeHeld_ = 0;  // s the brake has been held
  bool moving_ = false;  // above movingSpeed since it last came to rest
};

struct CarAudioClips {
  audio::AudioClip* engine = nullptr;
  audio::AudioClip* engineHigh = nullptr;  // the load layer
  audio::AudioClip* brakeRelease = nullptr;
  audio::AudioClip* reverseBeep = nullptr;
  audio::AudioClip* skid = nullptr;
  audio::AudioClip* stopHiss = nullptr;
};

// Makes the vehicle's "All Audio Sources" child with one source per clip ("Engine Sound",
// "Engine High Sound", "Brake Sound", "Reverse Sound", "Skid Sound", "Stop Hiss Sound") and a CarAudio on the vehicle wired to
// them. The engine source is left for the vehicle-sound component to play.
CarAudio* addCarAudio(engine::GameObject& vehicle, const CarAudioClips& clips);

// A looping source plays while `on` and stops otherwise; a source hidden and shown again
// picks up its loop on the next call.
void keepLooping(audio::AudioSource* source, bool on);

}  // namespace carcontroller
