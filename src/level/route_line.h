// RouteLine: the route drawn as a line for both maps, a flat strip per stretch of the route,
// high above the ground where the map cameras look down on it and the driving views never
// look (above the corner map's own markers, below its camera). Laid again whenever the
// route changes; hidden with no route.
#pragma once

#include "platform/engine/component.h"

namespace level {

class RouteGuide;

class RouteLine : public engine::Component {
  HW_COMPONENT(RouteLine)
 public:
  RouteGuide* guide = nullptr;
  float height = 200;  // m above the ground: past the driving cameras' fog, under the maps' cameras
  float width = 4;     // m
  engine::Color colour{0.2f, 0.75f, 1, 1};
  int segments = 0;  // strips shown now (tests read it)

  void lateUpdate() override;

 private:
  int drawn_ = -1;  // the guide's route version laid last
};

}  // namespace level
