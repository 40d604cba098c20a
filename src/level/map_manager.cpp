/*
 * Swaps the driving view and the full-screen map by turning cameras and canvases on and off. zoom
 * and Cancle are mirror images of each other and share open_ and the saved time scale, so an
 * object added to one needs its opposite in the other.
 */
#include "level/map_manager.h"

#include "platform/engine/engine.h"

namespace level {

namespace {
// Objects the scene has not set are skipped, so the remaining switches still happen.
void setActive(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void MapManager::zoom() {
  if (!open_) timeScaleBefore_ = engine().timeScale();  // a second open keeps the first state
  open_ = true;
  setActive(mapCamera, true);
  setActive(MainCamera, false);
  setActive(MiniMapCanvas, false);
  setActive(mainCanvas, false);
  engine().setTimeScale(0);
  setActive(CancelBtn, true);
  setActive(mapHint, true);
}

void MapManager::Cancle() {
  // The saved scale counts only while the map is open; a close without an open sets the normal
  // scale of 1.
  engine().setTimeScale(open_ ? timeScaleBefore_ : 1);
  open_ = false;
  setActive(mapCamera, false);
  setActive(MainCamera, true);
  setActive(MiniMapCanvas, true);
  setActive(mapHint, false);
  setActive(CancelBtn, false);
  setActive(mainCanvas, true);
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
