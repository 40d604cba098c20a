// What the walking passengers share: the clip their animation plays, their step per frame
// and a move towards a point that lands on it when it is closer than one step.
#pragma once

#include "platform/engine/math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace missions {

inline constexpr const char* kWalkClip = "Move_Walk225";
inline constexpr float kWalkStep = 0.06f;  // m per frame (the speed follows the frame rate)

engine::Vec3 stepTowards(engine::Vec3 from, engine::Vec3 to, float maxStep);
// Plays the walk clip on the object's animation component, when it has one.
void playWalkClip(engine::GameObject& walker);

}  // namespace missions
