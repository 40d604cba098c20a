// The corner map: a camera high above its target looking straight down, following it and
// (optionally) turning with it so the target always points up the map. A marker object can
// ride above the target so the map shows where it is and which way it faces. Given a frame
// (a UI element), the camera's viewport follows it on every window shape.
#pragma once

#include "platform/engine/component.h"

namespace minimap {

class MiniMap : public engine::Component {
  HW_COMPONENT(MiniMap)
 public:
  engine::Ref<engine::GameObject> target;  // what the map follows; nothing moves while unset
  float height = 150;             // m above the target
  float viewSize = 70;            // m: half the map's height on screen
  bool rotateWithTarget = true;   // the target's heading points up the map
  engine::GameObject* marker = nullptr;  // optional: kept above the target, turned with it
  float markerHeight = 30;        // m above the target (high enough to stay out of the driving view)
  engine::GameObject* frame = nullptr;  // optional: a UI element the map is drawn inside
  float frameInset = 8;           // canvas units of the frame left showing round the map

  void setTarget(engine::GameObject* t) { target = t; }
  void SetTarget(engine::GameObject* t) { target = t; }

  void start() override;
  void lateUpdate() override;

 private:
  void fitToFrame();
};

// Rotation that looks straight down with `screenUp` (flattened) pointing up the picture.
engine::Quat topDownRotation(engine::Vec3 screenUp);

}  // namespace minimap
