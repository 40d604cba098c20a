// MapManager: switches between the driving view with the corner mini-map and the
// full-screen map, which freezes the game while it is open. Closing it gives back the time
// scale from before it opened, so a map opened over a paused game leaves it paused.
#pragma once

#include "platform/engine/component.h"

namespace level {

class MapManager : public engine::Component {
  HW_COMPONENT(MapManager)
 public:
  engine::GameObject* mapCamera = nullptr;      // camera of the full-screen map
  engine::GameObject* MainCamera = nullptr;     // the driving camera
  engine::GameObject* MiniMapCanvas = nullptr;  // the corner mini-map
  engine::GameObject* CancelBtn = nullptr;      // closes the map
  engine::GameObject* mainCanvas = nullptr;     // the driving HUD
  engine::GameObject* mapHint = nullptr;        // hint shown with the map

  void zoom();    // opens the full-screen map and freezes the game
  void Cancle();  // closes it and restores the time scale it found
  bool isOpen() const { return open_; }

 private:
  bool open_ = false;
  float timeScaleBefore_ = 1;
};

}  // namespace level
