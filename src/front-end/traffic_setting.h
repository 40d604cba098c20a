// TrafficSetting: the settings panel's traffic row. Each press steps the stored "traffic"
// value Normal (0) -> Light (1) -> Off (2) -> Normal and shows it; the level reads it when
// it starts. An unknown stored value shows, and steps on, as Normal.
#pragma once

#include "platform/engine/component.h"

namespace ui {
class Text;
}  // namespace ui

namespace frontend {

class TrafficSetting : public engine::Component {
  HW_COMPONENT(TrafficSetting)
 public:
  ui::Text* label = nullptr;  // shows "NORMAL", "LIGHT" or "OFF"

  void TrafficNext();
  void onEnable() override;

 private:
  void show();
};

}  // namespace frontend
