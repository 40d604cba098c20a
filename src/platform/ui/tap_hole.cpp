/*
 * Registers a marker without fields; hit testing looks for its presence.
 */
#include "platform/ui/tap_hole.h"

namespace ui {

void TapHole::describe(engine::Describer<TapHole>&) {}
HW_REGISTER(TapHole)

}  // namespace ui
