// The bays a truck is asked to stand in (fill bays, stops, final parking places): how they
// are laid out for the truck that plays, and how they are drawn. A box on the ground the
// size of the truck plus a margin, a mark at each corner that lights (green, and raised as
// a post instead of a flat bracket) while that corner counts, and chevrons for the way in
// where it matters. Every bay's look lives here, so a restyle touches this file only.
#pragma once

#include "platform/engine/math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace level {

// Where a truck reaches, in its own space (x right, z forward, origin on the road).
struct BayFootprint {
  // Its body: what the painted box is drawn round.
  float halfWidth = 1.25f;  // m
  float front = 4.7f;       // m ahead of the origin
  float rear = 4.7f;        // m behind it
  // Every collider a trigger feels (the body and the wider trigger volume round it).
  float touchHalfWidth = 1.45f;  // m
  float touchFront = 5.5f;       // m
  float touchRear = 4.9f;        // m

  // The box colliders of `truck` and its children (unturned, as the truck builder makes
  // them); the defaults where it has none.
  static BayFootprint of(const engine::GameObject& truck);
};

// Corners in slot order: 0 front left, 1 front right, 2 rear left, 3 rear right.
struct BayLayout {
  static constexpr float kMargin = 0.8f;  // m painted round the body on every side
  // A slot trigger reaches this far in from its corner of the touch box, and kSlotOut
  // beyond it. A truck feels all four while it is within about this much along and across
  // the bay: in at 0.8 m off at every corner (or turned up to 10°), out once any corner is
  // more than 1.5 m off (a shift of 1.06 m along and across both at once is 1.5 m).
  static constexpr float kSlotReach = 0.85f;  // m
  static constexpr float kSlotOut = 0.3f;     // m
  static constexpr float kSlotY = 0.8f;       // m: the slots' middle, under the boarding ray at 1.5 m
  static constexpr float kSlotHeight = 0.8f;  // m

  static engine::Vec3 slotCentre(const BayFootprint& f, int corner);
  static engine::Vec3 slotSize();
  // The painted box's corner, on the ground.
  static engine::Vec3 boxCorner(const BayFootprint& f, int corner);
  static engine::Vec2 boxHalfSize(const BayFootprint& f);  // (across, along), m
  static float boxCentreZ(const BayFootprint& f);            // m ahead of the origin
};

// The painted outline under `place` (a child "Bay Paint").
void addBayOutline(engine::GameObject& place, const BayFootprint& f);
// A corner mark under `parent` at `at` (parent's space) for `corner`: child 0 "Unlit" (a
// flat white bracket along the box's two edges), child 1 "Lit" (a green pad with a post,
// tall enough that the following camera sees the front corners beside the truck).
engine::GameObject* addCornerMark(engine::GameObject& parent, engine::Vec3 at, int corner);
void setCornerLit(engine::GameObject* mark, bool lit);
bool cornerLit(const engine::GameObject& mark);
// Paving for a lay-by under `place`, from `min` to `max` on the ground (place's x, z; m).
void addLayBy(engine::GameObject& place, engine::Vec2 min, engine::Vec2 max);
// Chevrons on the ground behind the box, pointing into it along the bay (+z).
void addEntryArrow(engine::GameObject& place, const BayFootprint& f);

}  // namespace level
