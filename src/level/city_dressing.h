// The streets' furniture and free mode's snow, laid on a built city: lamps along the roads
// (clear of the crossings, buildings, water, pumps and the refinery), benches and bins
// beside some of them, a fence round the park, and in the snow a white cover over the
// ground and the pavements. Scenery only: nothing here has a collider.
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace level {

struct CityContent;

void dressStreets(engine::GameObject& city, const CityContent& content, bool snow);

}  // namespace level
