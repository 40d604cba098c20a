/*
 * Swaps two sets of objects, the map's and the driving view's, and pairs that with the time scale.
 * zoom saves the scale and sets it to 0; Cancle puts it back, with open_ telling whether a saved
 * value is current.
 */
#include "level/map_manager.h"

#include "game-state/screen_actions.h"
#include "platform/engine/engine.h"

namespace level {

void MapManager::zoom() {
  if (!open_) timeScaleBefore_ = engine().timeScale();  // a second open keeps the first state
  open_ = true;
  gamestate::setShown(mapCamera, true);
  gamestate::setShown(MainCamera, false);
  gamestate::setShown(MiniMapCanvas, false);
  gamestate::setShown(mainCanvas, false);
  engine().setTimeScale(0);
  gamestate::setShown(CancelBtn, true);
  gamestate::setShown(mapHint, true);
}

void MapManager::Cancle() {
  // open_ is read before it is cleared below. Closing a map that was not open sets the scale to 1
  // instead of reusing an old saved value.
  engine().setTimeScale(open_ ? timeScaleBefore_ : 1);
  open_ = false;
  gamestate::setShown(mapCamera, false);
  gamestate::setShown(MainCamera, true);
  gamestate::setShown(MiniMapCanvas, true);
  gamestate::setShown(mapHint, false);
  gamestate::setShown(CancelBtn, false);
  gamestate::setShown(mainCanvas, true);
}

void MapManager::describe(engine::Describer<MapManager>& d) {
  d.field("mapCamera", &MapManager::mapCamera)
      .field("MainCamera", &MapManager::MainCamera)
      .field("MiniMapCanvas", &MapManager::MiniMapCanvas)
      .field("CancelBtn", &MapManager::CancelBtn)
      .field("mainCanvas", &MapManager::mainCanvas)
      .field("mapHint", &MapManager::mapHint)
      .field("open", &MapManager::open_)
      .operation("zoom", &MapManager::zoom)
      .operation("Cancle", &MapManager::Cancle);
}

HW_REGISTER(MapManager)

}  // namespace level
