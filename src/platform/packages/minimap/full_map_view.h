// The full-screen map: an orthographic camera straight above a fixed area of the world,
// north (+z) up. The level shows it in place of the driving camera while the map is open.
#pragma once

#include "platform/engine/component.h"

namespace minimap {

class FullMapView : public engine::Component {
  HW_COMPONENT(FullMapView)
 public:
  engine::Vec3 centre{};  // m: middle of the area shown
  float halfExtent = 300;  // m: half the area's larger side; the view fits it on any screen
  float height = 400;      // m above the centre

  // Fits the camera to the area; called at start and whenever the area changes.
  void apply();
  void start() override { apply(); }
  void onEnable() override { apply(); }
};

}  // namespace minimap
