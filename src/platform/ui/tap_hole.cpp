#include "platform/ui/tap_hole.h"

namespace engine {

void TapHole::describe(Describer<TapHole>&) {}
HW_REGISTER(TapHole)

}  // namespace engine
