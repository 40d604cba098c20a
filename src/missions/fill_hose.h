// The filling gear at the refinery and the pumps: when the truck enters the trigger tagged
// "pumpparking", a hose swings from the trigger's "Hose Point" (the gantry's arm or the
// dispenser; above the trigger without one) and its nozzle reaches the tank's manhole;
// while the fuel gauge moves, oil is heard running. The hose stays until the level ends.
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace audio {
class AudioSource;
}
namespace ui {
class Slider;
}  // namespace ui

namespace missions {

class FillHose : public engine::Component {
  HW_COMPONENT(FillHose)
 public:
  engine::Vec3 fillPoint{};                 // the manhole, in the truck's space
  std::vector<engine::GameObject*> segments;  // hose pieces: unit length along +z, stretched
  engine::GameObject* nozzle = nullptr;
  audio::AudioSource* fillSource = nullptr;  // loops while the gauge moves
  ui::Slider* gauge = nullptr;           // the fuel bar
  float reachTime = 0.9f;   // s for the nozzle to reach the tank
  float sag = 0.8f;         // m the hose hangs below the straight line at its middle
  float quietAfter = 0.25f; // s of a still gauge before the sound stops

  void onTriggerEnter(physics::Collider& other) override;
  void update() override;
  bool reaching() const { return from_ != nullptr; }
  float reach() const { return reach_; }
  bool pouring() const { return pouring_; }

 private:
  void place(engine::Vec3 start, engine::Vec3 end);
  engine::GameObject* from_ = nullptr;  // the hose point (or the trigger)
  float clock_ = 0, reach_ = 0, still_ = 0, lastGauge_ = 0;
  bool pouring_ = false;
};

}  // namespace missions
