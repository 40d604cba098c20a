// ModeSelection: career or free mode for the rest of this run (never stored), then on to
// the level selection; Back and the back key return to the main menu.
#pragma once

#include <string>

#include "game-state/run_mode.h"
#include "platform/engine/component.h"

namespace gamestate {
class SoundManager;
}  // namespace gamestate

namespace frontend {

class ModeSelection : public engine::Component {
  HW_COMPONENT(ModeSelection)
 public:
  gamestate::SoundManager* sound = nullptr;
  engine::GameObject* loading = nullptr;  // covers the screen once the player goes on
  // true: free mode; false (every run's start): career. Held by the game state for the level.
  static inline bool& FreeMoode = gamestate::freeMode;

  void update() override;

  void FreeMOde();
  void CareerMode();
  void Play();
  void Back();
  void OpenOtherUrl(std::string url);
};

}  // namespace frontend
