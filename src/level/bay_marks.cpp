/*
 * Measures a truck from its box colliders and lays out and draws the bay it has to stand in.
 * BayFootprint::of yields the extents, BayLayout computes positions from them without keeping any
 * state, and the add functions build child objects under a given parent. A corner number from 0 to
 * 3 selects the same corner for a slot, a box corner and a mark. A mark's state lives in which of
 * its two children is active, so their order matters.
 */
#include "level/bay_marks.h"

#include <algorithm>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace level {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using render::PrimitiveShape;

namespace {
constexpr Color kBayPaint{0.95f, 0.95f, 0.92f, 1};
constexpr Color kBayLit{0.15f, 0.95f, 0.3f, 1};
constexpr Color kBayArrow{1, 0.82f, 0.1f, 1};
constexpr Color kBayLayBy{0.27f, 0.28f, 0.3f, 1};
constexpr float kBayLine = 0.2f;     // m: painted line width
constexpr float kBayPaintY = 0.065f;  // m: over the road and the forecourt
constexpr float kBayBracket = 1.1f;  // m: each arm of an unlit corner bracket

// Together with bayEnd this decodes the slot order: corner 1 gives +1 and +1, front right, and
// corner 2 gives -1 and -1, rear left.
float baySide(int corner) { return corner % 2 == 0 ? -1.0f : 1.0f; }  // left -1, right +1
float bayEnd(int corner) { return corner < 2 ? 1.0f : -1.0f; }        // front +1, rear -1
}  // namespace

BayFootprint BayFootprint::of(const GameObject& truck) {
  bool anyBody = false, anyTouch = false;
  BayFootprint f;
  float bodyMin[2] = {0, 0}, bodyMax[2] = {0, 0}, touchMin[2] = {0, 0}, touchMax[2] = {0, 0};
  auto grow = [](float* lo, float* hi, bool& any, Vec3 c, Vec3 half) {
    const float l[2] = {c.x - half.x, c.z - half.z}, h[2] = {c.x + half.x, c.z + half.z};
    for (int k = 0; k < 2; ++k) {
      // The first box sets the limits outright. Comparing it with the initial zeros would stretch
      // the extent to the origin: a lone box from 1 to 3 would be measured as 0 to 3.
      lo[k] = any ? std::min(lo[k], l[k]) : l[k];
      hi[k] = any ? std::max(hi[k], h[k]) : h[k];
    }
    any = true;
  };
  auto add = [&](const GameObject& o, Vec3 offset) {
    for (auto* box : o.getComponents<physics::BoxCollider>()) {
      // Only the position offset is applied, not a child's rotation or scale, and only direct
      // children are visited. A collider placed deeper would not be counted.
      const Vec3 c = offset + box->center;
      const Vec3 half = box->size * 0.5f;
      // Solid boxes count for both extents, triggers for the touch extent only, so the painted box
      // ignores the wider trigger volume.
      if (!box->isTrigger) grow(bodyMin, bodyMax, anyBody, c, half);
      grow(touchMin, touchMax, anyTouch, c, half);
    }
  };
  add(truck, Vec3::zero());
  for (const auto& child : truck.children()) add(*child, child->transform().localPosition());
  if (anyBody) {
    // The bay is symmetric across the truck, so the wider side serves for both: a body from -1.2
    // to 1.3 gives 1.3. Along z the two ends stay separate, and a minimum of -4.9 becomes a rear
    // of 4.9.
    f.halfWidth = std::max(-bodyMin[0], bodyMax[0]);
    f.rear = -bodyMin[1];
    f.front = bodyMax[1];
  }
  if (anyTouch) {
    f.touchHalfWidth = std::max(-touchMin[0], touchMax[0]);
    f.touchRear = -touchMin[1];
    f.touchFront = touchMax[1];
  }
  return f;
}

Vec3 BayLayout::slotCentre(const BayFootprint& f, int corner) {
  const float x = baySide(corner), z = bayEnd(corner);
  // This is (0.3 - 0.85) / 2 = -0.275, so the centre lies inside the corner. With a touchHalfWidth
  // of 1.45, a right-hand slot is centred at x = 1.175 and, being 1.15 wide, spans 0.6 to 1.75:
  // 0.85 in and 0.3 out.
  const float shift = (kSlotOut - kSlotReach) * 0.5f;  // from the corner, outwards
  const float edgeZ = z > 0 ? f.touchFront : -f.touchRear;
  return {x * (f.touchHalfWidth + shift), kSlotY, edgeZ + z * shift};
}

Vec3 BayLayout::slotSize() { return {kSlotReach + kSlotOut, kSlotHeight, kSlotReach + kSlotOut}; }

engine::Vec2 BayLayout::boxHalfSize(const BayFootprint& f) {
  return {f.halfWidth + kMargin, (f.front + f.rear) * 0.5f + kMargin};
}

// The origin need not be the body's middle. With front 5 and rear 4 the centre is 0.5 and the half
// length 5.3, so the box runs from -4.8 to 5.8, the margin of 0.8 beyond each end.
float BayLayout::boxCentreZ(const BayFootprint& f) { return (f.front - f.rear) * 0.5f; }

Vec3 BayLayout::boxCorner(const BayFootprint& f, int corner) {
  const engine::Vec2 half = boxHalfSize(f);
  return {baySide(corner) * half.x, 0, boxCentreZ(f) + bayEnd(corner) * half.y};
}

void addBayOutline(GameObject& place, const BayFootprint& f) {
  GameObject* paint = place.addChild("Bay Paint");
  const engine::Vec2 half = BayLayout::boxHalfSize(f);
  const float cz = BayLayout::boxCentreZ(f);
  // Lines are centred on the box's edges and made one line width longer, so that side and end
  // lines overlap at the corners instead of leaving a notch.
  for (float x : {-half.x, half.x})
    render::addPrimitive(*paint, {"Side Line", PrimitiveShape::Box, {x, kBayPaintY, cz},
                                  {kBayLine, 0.01f, half.y * 2 + kBayLine}, {}, kBayPaint, false});
  for (float z : {-half.y, half.y})
    render::addPrimitive(*paint, {"End Line", PrimitiveShape::Box, {0, kBayPaintY, cz + z},
                                  {half.x * 2 + kBayLine, 0.01f, kBayLine}, {}, kBayPaint, false});
}

GameObject* addCornerMark(GameObject& parent, Vec3 at, int corner) {
  GameObject* mark = parent.addChild("Corner Mark");
  mark->transform().setLocalPosition(at);
  // For corner 0, front left, these are +1 and -1. Each bracket arm is centred half its length
  // along that direction, so it starts at the corner and runs along the edge.
  const float in = -baySide(corner), back = -bayEnd(corner);  // towards the box's middle
  // Unlit has to be added before Lit: setCornerLit and cornerLit find them as child 0 and child 1.
  GameObject* unlit = mark->addChild("Unlit");
  render::addPrimitive(*unlit, {"Across", PrimitiveShape::Box, {in * kBayBracket * 0.5f, 0.08f, 0},
                                {kBayBracket, 0.03f, 0.3f}, {}, kBayPaint, false, true});
  render::addPrimitive(*unlit, {"Along", PrimitiveShape::Box, {0, 0.08f, back * kBayBracket * 0.5f},
                                {0.3f, 0.03f, kBayBracket}, {}, kBayPaint, false, true});
  GameObject* lit = mark->addChild("Lit");
  render::addPrimitive(*lit, {"Pad", PrimitiveShape::Box, {in * 0.45f, 0.09f, back * 0.45f}, {0.9f, 0.05f, 0.9f}, {},
                              kBayLit, false, true});
  render::addPrimitive(*lit, {"Post", PrimitiveShape::Cylinder, {in * 0.45f, 1.3f, back * 0.45f}, {0.3f, 2.6f, 0.3f},
                              {}, kBayLit, false, true});
  lit->setActive(false);
  return mark;
}

void setCornerLit(GameObject* mark, bool lit) {
  if (!mark) return;
  GameObject* off = mark->child(0);
  GameObject* on = mark->child(1);
  // Unlit shows the opposite of lit, so equality means it is out of date. Both children are
  // switched only on a change, which makes repeated calls with the same state harmless.
  if (off && off->activeSelf() == lit) off->setActive(!lit);
  if (on && on->activeSelf() != lit) on->setActive(lit);
}

bool cornerLit(const GameObject& mark) {
  const GameObject* on = mark.child(1);
  return on && on->activeSelf();
}

void addLayBy(GameObject& place, engine::Vec2 min, engine::Vec2 max) {
  // Over the pavement, under the bay's paint; the road's own asphalt where they meet.
  render::addPrimitive(place, {"Lay-by", PrimitiveShape::Box, {(min.x + max.x) * 0.5f, 0.03f, (min.y + max.y) * 0.5f},
                               {max.x - min.x, 0.04f, max.y - min.y}, {}, kBayLayBy, false});
}

void addEntryArrow(GameObject& place, const BayFootprint& f) {
  GameObject* arrow = place.addChild("Way In");
  // Begins 1.2 m behind the box's rear edge. With the default footprint that is 0 - 5.5 - 1.2 =
  // -6.7, and the three chevrons stand at -6.7, -8.1 and -9.5.
  const float start = BayLayout::boxCentreZ(f) - BayLayout::boxHalfSize(f).y - 1.2f;
  for (int i = 0; i < 3; ++i) {
    const float z = start - 1.4f * static_cast<float>(i);
    for (float side : {-1.0f, 1.0f})
      render::addPrimitive(*arrow, {"Chevron", PrimitiveShape::Box, {side * 0.45f, kBayPaintY + 0.01f, z},
                                    {0.25f, 0.02f, 1.3f}, {0, side * -40.0f, 0}, kBayArrow, false, true});
  }
}

}  // namespace level
