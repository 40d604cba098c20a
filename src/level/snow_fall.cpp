/*
 * Places the snow tiles each frame from a wrapped clock and the followed object's position, with
 * no state kept per tile. Positions snap to whole multiples of the tile size and height, so the
 * flakes do not slide along with the viewer.
 */
#include "level/snow_fall.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace level {

void SnowFall::describe(engine::Describer<SnowFall>& d) {
  d.field("follow", &SnowFall::follow)
      .field("tiles", &SnowFall::tiles)
      .field("tile", &SnowFall::tile)
      .field("height", &SnowFall::height)
      .field("speed", &SnowFall::speed)
      .field("sway", &SnowFall::sway);
}
HW_REGISTER(SnowFall)

void SnowFall::lateUpdate() {
  if (!follow || tiles.empty() || tile <= 0 || height <= 0) return;
  // Scaled time: the snow stands still while the game is paused.
  clock_ = std::fmod(clock_ + engine().time().deltaTime, 3600.0f);
  const engine::Vec3 eye = follow->transform().position();
  const float cx = std::round(eye.x / tile) * tile, cz = std::round(eye.z / tile) * tile;
  const float fall = std::fmod(clock_ * speed, height);
  // With height 24 and the eye at 30, y sinks from 0 towards -24 and then returns to 0.
  const float y = std::floor(eye.y / height) * height - height - fall;
  const float drift = std::sin(clock_ * 0.7f) * sway;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const float ox = (i % 2 ? 0.5f : -0.5f) * tile, oz = (i / 2 % 2 ? 0.5f : -0.5f) * tile;
    tiles[i]->transform().setPosition({cx + ox + drift, y, cz + oz});
  }
}

}  // namespace level
