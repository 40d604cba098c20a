// ScreenNotice: one line told to the player near the top of the screen for a few seconds,
// over whatever screen is up (its object survives scene loads). For a request the game could
// not carry out, such as a link the desktop cannot open; the line is logged as well.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace gamestate {

class ScreenNotice : public engine::Component {
  HW_COMPONENT(ScreenNotice)
 public:
  static constexpr float kShownFor = 4;  // s of real time

  std::string text;      // the line on screen; empty when none
  float remaining = 0;   // s of real time it stays

  // Shows the line (replacing one already shown), creating the notice on first use.
  static void show(engine::Engine& engine, const std::string& line);

  void update() override;
  void onGUI() override;
};

}  // namespace gamestate
