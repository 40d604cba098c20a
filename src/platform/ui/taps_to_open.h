// TapsToOpen: a hidden door for testers. Bound to a button's click, it shows `target` once
// the button has been tapped `taps` times with no more than `gap` real seconds between two
// taps; a slower tap starts the count again.
#pragma once

#include "platform/engine/component.h"

namespace ui {

class TapsToOpen : public engine::Component {
  HW_COMPONENT(TapsToOpen)
 public:
  engine::GameObject* target = nullptr;
  int taps = 5;
  float gap = 1.0f;  // s of real time between two taps of one series

  void Tapped();
  void Close();  // hides `target` again
  int counted() const { return count_; }

 private:
  int count_ = 0;
  double last_ = -1e9;  // real time of the latest tap
};

}  // namespace ui
