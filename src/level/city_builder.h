// Turns the city data into scene objects: low-poly shapes with static colliders, the
// "water" triggers, the obstacles tagged "over", railings where roads end at water, a
// barrier round the edge with an "offroad" trigger under the ground beyond it, and one
// inactive object per level holding its start points and its "pumpparking" target.
#pragma once

#include <functional>

#include "level/bay_marks.h"
#include "level/city_content.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace level {

// Heights and sizes the builder and the level scene share.
struct CitySizes {
  static constexpr float startHeight = 0.1f;  // m: start points stand just above the road
  static constexpr engine::Vec3 bayTrigger{5.0f, 4.0f, 13.0f};  // m: the pump trigger box
};

// The whole city under one new root named "City".
engine::GameObject* buildCity(engine::Scene& scene, const CityContent& city);

// One inactive child of `parent` per level, in level order ("Level 1" …): child 0 the career
// start point, a child "truckpos" (free mode), a child "target" tagged "pumpparking" (a
// trigger with its beacon) and the level's own obstacles. Levels for which `hasTarget` says
// no (the passenger levels, which end at a parking place instead) get no "target".
void buildLevelObjects(engine::GameObject& parent, const CityContent& city,
                       const std::function<bool(int level)>& hasTarget = {});

// The painted fill bay ("Bay") beside each level's "target", laid out for the truck that
// plays: its box, its corner marks lit once the truck has entered the trigger. Either way
// in counts (the trigger takes the truck from either end), so it carries no arrow.
void addFillBays(engine::GameObject& parent, const BayFootprint& footprint);

// World rotation of a heading (degrees clockwise from north).
engine::Quat headingRotation(float heading);

}  // namespace level
