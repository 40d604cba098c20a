// What a state or clip does to its object over its length: optional moves of the local
// position, Euler rotation and scale from one value to another. Empty: a timed state only.
#pragma once

#include <optional>

#include "platform/engine/math.h"

namespace engine {
class Transform;
}  // namespace engine

namespace animation {

struct Vec3Track {
  engine::Vec3 from;
  engine::Vec3 to;
};

struct Motion {
  std::optional<Vec3Track> position;  // local position, units
  std::optional<Vec3Track> rotation;  // local Euler angles, degrees
  std::optional<Vec3Track> scale;     // local scale

  bool empty() const { return !position && !rotation && !scale; }
  // Puts the transform where the motion is at fraction t (0..1) of its length; smoothed.
  void apply(engine::Transform& transform, float t) const;
};

}  // namespace animation
