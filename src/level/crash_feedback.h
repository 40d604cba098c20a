// What the player feels of a collision: an impact sound as loud as the hit was hard, a
// short shake of the driving views, sparks from a hard hit or dust from a soft one at the
// point of contact, and a scraping sound for as long as the truck grinds along something
// while it moves. Brushes slower than `minSpeed` and landings (contacts from below) pass.
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace audio {
class AudioClip;
class AudioSource;
}
namespace carcontroller {
class CarCamera;
}

namespace level {

class CrashFeedback : public engine::Component {
  HW_COMPONENT(CrashFeedback)
 public:
  audio::AudioSource* impactSource = nullptr;  // under the truck's audio child
  audio::AudioSource* scrapeSource = nullptr;  // loops while scraping
  audio::AudioClip* impact = nullptr;
  std::vector<carcontroller::CarCamera*> cameras;  // the views that shake
  engine::GameObject* sparks = nullptr;        // effect objects, children of the truck
  engine::GameObject* dust = nullptr;
  float minSpeed = 1.2f;    // m/s of closing speed below which a touch is no hit
  float fullSpeed = 14;     // m/s at which a hit is as loud and as shaky as it gets
  float sparkSpeed = 5;     // m/s from which a hit throws sparks rather than dust
  float maxShake = 0.35f;   // m
  float scrapeSpeed = 1.5f; // m/s the truck must move for a contact to scrape
  float effectTime = 0.35f; // s an effect shows

  void onCollisionEnter(const physics::Collision& c) override;
  void onCollisionExit(const physics::Collision& c) override;
  void update() override;

  int hits() const { return hits_; }
  float lastStrength() const { return lastStrength_; }
  bool scraping() const { return scraping_; }

 private:
  void burst(engine::GameObject* effect, engine::Vec3 worldPoint);
  int touching_ = 0;
  int hits_ = 0;
  float lastStrength_ = 0;
  bool scraping_ = false;
  engine::GameObject* showing_ = nullptr;
  float effectLeft_ = 0;
};

}  // namespace level
