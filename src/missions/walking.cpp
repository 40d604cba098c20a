/*
 * Moves a point towards a target by a bounded step and starts the walk clip.
 */
#include "missions/walking.h"

#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"

namespace missions {

engine::Vec3 stepTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
  const engine::Vec3 d = to - from;
  const float len = d.length();
  // Returning early also avoids a division by zero when both points coincide. With a step of 0.06,
  // a distance of 0.1 takes two calls.
  if (len <= maxStep || len <= 0) return to;
  return from + d * (maxStep / len);
}

void playWalkClip(engine::GameObject& walker) {
  if (auto* clips = walker.getComponent<animation::Animation>()) clips->play(kWalkClip);
}

}  // namespace missions
