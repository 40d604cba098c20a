#include "level/map_manager.h"

#include "game-state/screen_actions.h"
#include "platform/engine/engine.h"

namespace level {

void MapManager::zoom() {
  if (!open_) timeScaleBefore_ = engine().timeScale();  // a second open keeps the first state
  open_ = true;
  frontend::setShown(mapCamera, true);
  frontend::setShown(MainCamera, false);
  frontend::setShown(MiniMapCanvas, false);
  frontend::setShown(mainCanvas, false);
  engine().setTimeScale(0);
  frontend::setShown(CancelBtn, true);
  frontend::setShown(mapHint, true);
}

void MapManager::Cancle() {
  engine().setTimeScale(open_ ? timeScaleBefore_ : 1);
  open_ = false;
  frontend::setShown(mapCamera, false);
  frontend::setShown(MainCamera, true);
  frontend::setShown(MiniMapCanvas, true);
  frontend::setShown(mapHint, false);
  frontend::setShown(CancelBtn, false);
  frontend::setShown(mainCanvas, true);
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
