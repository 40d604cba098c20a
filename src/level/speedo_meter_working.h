// SpeedoMeterWorking: the HUD speedometer. Twenty times per second of game time it reads
// the speed of the rigid body on its own object (the player vehicle) and shows it in km/h
// as a needle (one degree per km/h, clockwise) and a whole number.
#pragma once

#include "platform/engine/component.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

namespace level {

class SpeedoMeterWorking : public engine::Component {
  HW_COMPONENT(SpeedoMeterWorking)
 public:
  ui::Image* needleSprite = nullptr;
  float kph = 0;  // km/h, last reading
  ui::Text* sppedText = nullptr;
  int speed = 0;  // kph cut to a whole number

  void start() override;

 private:
  engine::Routine refresh();
  void read();
};

}  // namespace level
