// GameSettings: the settings panel. Sound effects, music, tilt sensitivity, transmission
// and shadows, each written to the preference store at once; the panel also writes the
// first values of those keys. Shadows switch the rendering quality between preset 4 (on)
// and 3 (off).
#pragma once

#include "platform/engine/component.h"

namespace ui {
class Slider;
}  // namespace ui

namespace gamestate {
class SoundManager;
}  // namespace gamestate

namespace frontend {

class GameSettings : public engine::Component {
  HW_COMPONENT(GameSettings)
 public:
  gamestate::SoundManager* sound = nullptr;  // source1 plays music, source2 effects
  engine::GameObject* soundActive = nullptr;
  engine::GameObject* soundInActive = nullptr;
  engine::GameObject* musicActive = nullptr;
  engine::GameObject* musicInActive = nullptr;
  ui::Slider* tiltslider = nullptr;
  engine::GameObject* Manual = nullptr;
  engine::GameObject* Automatic = nullptr;
  engine::GameObject* ShadowOn = nullptr;
  engine::GameObject* ShadowOff = nullptr;

  static constexpr int kShadowsOnPreset = 4;
  static constexpr int kShadowsOffPreset = 3;
  static constexpr int kManual = 2;  // "transmission" written for manual

  // The first time the panel is shown.
  void awake() override;

  void soundNext();
  void MusicNext();
  void TiltSensitivity();
  void TransmissionControl();
  void ShadowNext();

 private:
  void SetDefaultPrefs();
  void showEffects(bool on);
  void showMusic(bool on);
  void showShadows(bool on);
  void showTransmission(bool automatic);
};

}  // namespace frontend
