// A toast across the top of a canvas, clear of the bottom banner, that tells the player
// when progress cannot be saved ("Progress could not be saved: No space left on device").
// The preference store keeps playing in memory and tries the disk again at each write; this
// is how the player learns of it rather than finding the progress gone at the next start.
// The first screen with a notice also says, once, that a damaged store was set aside.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace ui {

class Text;

class SaveNotice : public engine::Component {
  HW_COMPONENT(SaveNotice)
 public:
  static constexpr float kShowSeconds = 6;  // real seconds: the level's end stops time
  static constexpr const char* kLead = "Progress could not be saved: ";

  engine::GameObject* toast = nullptr;  // hidden until a write fails
  Text* message = nullptr;

  // The toast and its notice, as the canvas's last child so that it draws on top.
  static SaveNotice* addTo(engine::GameObject* canvas);

  void start() override;
  void update() override;

 private:
  void show();
  // once: a notice said a single time, kept its time even while everything is saved.
  void showText(const std::string& text, bool once);

  int seenFailures_ = 0;
  float left_ = 0;  // real seconds the toast stays
  bool sayingOnce_ = false;  // the start notice stays its time even while all is saved
};

}  // namespace ui
