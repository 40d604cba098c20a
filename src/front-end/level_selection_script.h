// LevelSelectionScript: one button per level under lock overlays derived from the stored
// unlock keys, a dialog for locked levels, and opening a locked level at once by a rewarded
// video. Career mode goes on to the garage; free mode skips it, straight into the level.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace gamestate {
class SoundManager;
}  // namespace gamestate

namespace frontend {

class LevelSelectionScript : public engine::Component {
  HW_COMPONENT(LevelSelectionScript)
 public:
  // Child i-1 is the overlay of level i; the number of children is the number of levels.
  engine::GameObject* levelsLock = nullptr;
  gamestate::SoundManager* sound = nullptr;
  engine::GameObject* lockDialog = nullptr;
  engine::GameObject* loading = nullptr;
  engine::GameObject* videoWarningText = nullptr;  // shown while no rewarded video is ready

  static constexpr float kWarningSeconds = 2;  // s of scaled time the warning stays

  void awake() override;
  void update() override;

  void LevelSelect(int levelnum);
  void LockClicked();
  void LockDialogeOkBtn(engine::GameObject* obj);
  void ButtonPressed(engine::GameObject* obj);
  void ButtonReleased(engine::GameObject* obj);
  void WatchVideoToUnlock(int levelnum);
  void BackClicked(engine::GameObject* obj);
  void OpenOtherUrl(std::string url);

 private:
  void SetLock();
  void VideoShown(int num);
  void DisableText();  // scheduled by name after the no-video warning
};

}  // namespace frontend
