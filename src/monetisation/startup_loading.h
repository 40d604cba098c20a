// StartupLoading: the start-up splash's progress bar. It fills while the ad manager's move
// to the main menu is pending, over that move's delay in scaled time, and stands still
// while the device is offline and nothing is pending.
#pragma once

#include "platform/engine/component.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

namespace monetisation {

class StartupLoading : public engine::Component {
  HW_COMPONENT(StartupLoading)
 public:
  ui::Image* progressBar = nullptr;  // horizontal fill 0..1
  ui::Text* progressText = nullptr;  // "Loading... N%"

  void update() override;

 private:
  float elapsed = 0;  // s of scaled time the move has been pending
};

}  // namespace monetisation
