// The full-screen map: an orthographic camera straight above a fixed area of the world,
// north (+z) up. The level shows it in place of the driving camera while the map is open.
#pragma once

#include "platform/engine/component.h"

namespace ui {
class Canvas;
}  // namespace ui

namespace minimap {

class FullMapView : public engine::Component {
  HW_COMPONENT(FullMapView)
 public:
  engine::Vec3 centre{};  // m: middle of the area shown
  float halfExtent = 300;  // m: half the area's larger side; the view fits it on any screen
  float height = 400;      // m above the centre
  // A strip along the screen's bottom the map leaves free (the banner's), in the units of
  // `stripCanvas`; the map is drawn above it, so no row of it is covered.
  float clearBelow = 0;
  const ui::Canvas* stripCanvas = nullptr;

  // Fits the camera to the area; called at start and whenever the area changes.
  void apply();
  void start() override { apply(); }
  void onEnable() override { apply(); }
  void lateUpdate() override { apply(); }  // follows the window's size
};

}  // namespace minimap
