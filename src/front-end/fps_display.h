// FPSDisplay: the smoothed frame time and frame rate, "16.7 ms (60 fps)", in a text element
// of its screen. F3 hides and shows that text; the choice is stored ("hidefps"), so every
// screen opens the way the player left the last one.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/input.h"

namespace ui {
class Text;
}  // namespace ui

namespace frontend {

class FPSDisplay : public engine::Component {
  HW_COMPONENT(FPSDisplay)
 public:
  ui::Text* fpsText = nullptr;
  engine::Key hideKey = engine::Key::F3;  // toggles the text's object

  static constexpr float kSmoothing = 0.1f;  // weight of the newest frame

  void start() override;
  void update() override;
  void onGUI() override;

  // "{msec:0.0} ms ({fps:0} fps)".
  static std::string format(float msec, float fps);

 private:
  float deltaTime = 0;  // smoothed frame time, s
  float msec = 0;       // the same in ms
  float fps = 0;
  std::string text;     // the immediate-mode label's string; nothing sets it
};

}  // namespace frontend
