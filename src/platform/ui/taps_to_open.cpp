/*
 * Counts quick taps and shows the target once there are enough; closing hides it and clears the
 * count.
 */
#include "platform/ui/taps_to_open.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace ui {

void TapsToOpen::describe(engine::Describer<TapsToOpen>& d) {
  d.field("target", &TapsToOpen::target)
      .field("taps", &TapsToOpen::taps)
      .field("gap", &TapsToOpen::gap)
      .operation("Tapped", &TapsToOpen::Tapped)
      .operation("Close", &TapsToOpen::Close);
}
HW_REGISTER(TapsToOpen)

void TapsToOpen::Tapped() {
  const double now = engine().time().unscaledTime;
  // With gap 1, taps at 5.0, 5.8 and 7.0 s count 1, 2, 1.
  count_ = now - last_ <= gap ? count_ + 1 : 1;
  last_ = now;
  if (count_ < taps) return;
  // The next showing needs a full series again.
  count_ = 0;
  if (target) target->setActive(true);
}

void TapsToOpen::Close() {
  count_ = 0;
  if (target) target->setActive(false);
}

}  // namespace ui
