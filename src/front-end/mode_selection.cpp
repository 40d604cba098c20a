/*
 * Turns button presses into a shared mode flag and scene changes. The two mode buttons only write
 * the flag and stay on this screen; Play and Back then move one step forward or back in the scene
 * order.
 */
#include "front-end/mode_selection.h"

#include "game-state/screen_actions.h"
#include "game-state/sound_manager.h"
#include "platform/engine/engine.h"

namespace frontend {

void ModeSelection::describe(engine::Describer<ModeSelection>& d) {
  d.field("sound", &ModeSelection::sound)
      .field("loading", &ModeSelection::loading)
      .staticField("FreeMoode", &ModeSelection::FreeMoode)
      .operation("FreeMOde", &ModeSelection::FreeMOde)
      .operation("CareerMode", &ModeSelection::CareerMode)
      .operation("Play", &ModeSelection::Play)
      .operation("Back", &ModeSelection::Back)
      .operation("OpenOtherUrl", &ModeSelection::OpenOtherUrl);
}
HW_REGISTER(ModeSelection)

void ModeSelection::update() {
  if (engine().input().backKeyDown()) gamestate::loadRelativeScene(engine(), -1);
}

void ModeSelection::FreeMOde() {
  gamestate::clickSound(sound);
  // Writes through a reference to the game state's own flag, so the choice outlives this component
  // and its scene.
  FreeMoode = true;
}

void ModeSelection::CareerMode() {
  gamestate::clickSound(sound);
  FreeMoode = false;
}

void ModeSelection::Play() {
  gamestate::clickSound(sound);
  // The panel goes up before the load is requested, so it can be taken down again if the request
  // fails.
  gamestate::setShown(loading, true);
  // A build without the next scene keeps the screen usable instead of stuck behind the panel.
  if (!gamestate::loadRelativeScene(engine(), 1)) gamestate::setShown(loading, false);
}

void ModeSelection::Back() {
  gamestate::clickSound(sound);
  gamestate::loadRelativeScene(engine(), -1);
}

void ModeSelection::OpenOtherUrl(std::string url) {
  gamestate::clickSound(sound);
  gamestate::openLink(engine(), url);
}

}  // namespace frontend
