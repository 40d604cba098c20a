#include "platform/animation/motion.h"

#include "platform/engine/game_object.h"

namespace animation {

void Motion::apply(engine::Transform& tr, float t) const {
  t = engine::clamp01(t);
  float s = t * t * (3 - 2 * t);  // ease in and out, as panels and doors move
  if (position) tr.setLocalPosition(engine::lerp(position->from, position->to, s));
  if (rotation) tr.setLocalEulerAngles(engine::lerp(rotation->from, rotation->to, s));
  if (scale) tr.setLocalScale(engine::lerp(scale->from, scale->to, s));
}

}  // namespace animation
