// On the completion dialog: the cash counts up from the figure the HUD showed to the new
// balance, with a coin sound as it starts and as it lands. It runs in real
// time (the level's clock stands still once it is over) and on the interface source, so it
// is heard although the level is muted; not at all with sound effects off.
#pragma once

#include "platform/engine/component.h"

namespace audio {
class AudioClip;
class AudioSource;
}
namespace ui {
class Text;
}  // namespace ui

namespace level {

class CashCountUp : public engine::Component {
  HW_COMPONENT(CashCountUp)
 public:
  ui::Text* dialogText = nullptr;  // "+2000 cash: 12000" on the dialog
  ui::Text* hudText = nullptr;     // the HUD's cash figure, where the count starts (read only)
  audio::AudioSource* source = nullptr;
  audio::AudioClip* coin = nullptr;
  int reward = 2000;       // cash the completion added, when the HUD shows no figure
  float duration = 1.2f;   // s, real time
  float delay = 0.35f;     // s before it starts, while the dialog opens

  void onEnable() override;
  void update() override;
  int shown() const { return shown_; }

 private:
  void show(int amount);
  void ding();
  int from_ = 0, to_ = 0, shown_ = 0;
  float clock_ = 0;
  bool landed_ = true;
};

}  // namespace level
