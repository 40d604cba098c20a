/*
 * Shows one mark and hides the other from the shared mode flag, reading it anew each frame, so no
 * button has to notify it.
 */
#include "front-end/mode_indicator.h"

#include "front-end/mode_selection.h"
#include "game-state/screen_actions.h"

namespace frontend {

void ModeIndicator::describe(engine::Describer<ModeIndicator>& d) {
  d.field("careerMark", &ModeIndicator::careerMark).field("freeMark", &ModeIndicator::freeMark);
}
HW_REGISTER(ModeIndicator)

void ModeIndicator::refresh() {
  gamestate::setShown(careerMark, !ModeSelection::FreeMoode);
  gamestate::setShown(freeMark, ModeSelection::FreeMoode);
}

}  // namespace frontend
