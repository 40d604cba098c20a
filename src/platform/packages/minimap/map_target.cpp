/*
 * Updates the marker and the rim pointer once per frame from the current target, the player and
 * the corner map's settings. The player is read through the MiniMap's own target, so both maps'
 * helpers agree on whom they follow.
 */
#include "platform/packages/minimap/map_target.h"

#include "platform/engine/game_object.h"
#include "platform/packages/minimap/mini_map.h"

namespace minimap {

using engine::Vec3;

void MapTarget::describe(engine::Describer<MapTarget>& d) {
  d.field("target", &MapTarget::target)
      .field("miniMap", &MapTarget::miniMap)
      .field("marker", &MapTarget::marker)
      .field("edgePointer", &MapTarget::edgePointer)
      .field("markerHeight", &MapTarget::markerHeight)
      .field("rimFraction", &MapTarget::rimFraction)
      .operation("SetTarget", &MapTarget::SetTarget);
}
HW_REGISTER(MapTarget)

namespace {
Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
// A destroyed object counts as no object, so a stale pointer is never followed.
bool usable(const engine::GameObject* o) { return o && !o->destroyed(); }
}  // namespace

engine::GameObject* MapTarget::player() const {
  return miniMap && usable(miniMap->target) ? miniMap->target : nullptr;
}

float MapTarget::groundDistance(Vec3 from) const {
  if (!usable(target)) return 0;
  return flat(target->transform().position() - from).length();
}

void MapTarget::lateUpdate() {
  const bool has = usable(target);
  if (marker) {
    marker->setActive(has);
    if (has) marker->transform().setPosition(target->transform().position() + Vec3{0, markerHeight, 0});
  }
  if (!edgePointer) return;
  engine::GameObject* from = player();
  // The rim pointer belongs to the corner map: hidden with it (the full map shows the marker).
  bool show = has && from && miniMap->gameObject().activeInHierarchy();
  if (show) {
    const Vec3 p = from->transform().position();
    const Vec3 towards = flat(target->transform().position() - p);
    // With viewSize 70 and rimFraction 0.8 the rim is 56 m: a target 40 m away hides the pointer,
    // one 100 m away puts it 56 m from the player.
    const float rim = miniMap->viewSize * rimFraction;
    show = towards.length() > rim;
    if (show) {
      // Being farther than the rim, the target gives a direction of non-zero length to normalise.
      const Vec3 dir = towards.normalized();
      edgePointer->transform().setPosition(p + dir * rim + Vec3{0, markerHeight, 0});
      edgePointer->transform().setRotation(engine::Quat::lookRotation(dir));
    }
  }
  edgePointer->setActive(show);
}

}  // namespace minimap
