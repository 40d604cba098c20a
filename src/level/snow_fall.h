// Free mode's falling snow, cheap: a few tiles of one flake mesh laid round the camera,
// world-fixed so the truck drives through the flakes, each tile sinking and starting again
// unseen (its mesh holds the flakes twice, one height apart). Nothing is rebuilt per frame;
// only the tiles' places change.
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace level {

class SnowFall : public engine::Component {
  HW_COMPONENT(SnowFall)
 public:
  engine::GameObject* follow = nullptr;      // the camera the snow falls round
  std::vector<engine::GameObject*> tiles;    // four, each `tile` wide
  float tile = 40;     // m, a tile's width and depth
  float height = 24;   // m a tile falls before it starts again
  float speed = 1.6f;  // m/s the flakes fall
  float sway = 0.6f;   // m the wind pushes them to and fro

  void lateUpdate() override;

 private:
  float clock_ = 0;
};

}  // namespace level
