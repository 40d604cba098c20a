/*
 * Keeps a per-engine list of the enabled boxes and answers point and ray queries against a single
 * box. Enabling puts a box on the list; disabling or destroying it takes it off. Each query builds
 * a BoxSpace, turns its world input into that space and compares it there with half extents around
 * zero.
 */
#include "platform/packages/car-controller/camera_keep_out.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace carcontroller {

namespace {
struct EnabledKeepOuts {
  std::vector<CameraKeepOut*> list;
};
}  // namespace

void CameraKeepOut::describe(engine::Describer<CameraKeepOut>& d) {
  d.field("center", &CameraKeepOut::center)
      .field("size", &CameraKeepOut::size)
      .field("blocksView", &CameraKeepOut::blocksView);
}
HW_REGISTER(CameraKeepOut)

const std::vector<CameraKeepOut*>& CameraKeepOut::all(engine::Engine& engine) {
  return engine.state<EnabledKeepOuts>().list;
}

void CameraKeepOut::onEnable() {
  // Leaving first means a repeated enable cannot list the box twice.
  leave();
  list_ = &engine().state<EnabledKeepOuts>().list;
  list_->push_back(this);
}

void CameraKeepOut::onDisable() { leave(); }

// The engine's shared state outlives its scenes: no freed box may stay in the list.
CameraKeepOut::~CameraKeepOut() { leave(); }

void CameraKeepOut::leave() {
  // Clearing list_ makes a second call harmless, as when the destructor follows onDisable.
  if (list_) std::erase(*list_, this);
  list_ = nullptr;
}

namespace {
// A point or direction in a box's own space, scale kept apart so margins stay in metres.
struct BoxSpace {
  engine::Quat inverse;
  engine::Vec3 origin, scale, half, middle;
  BoxSpace(const CameraKeepOut& box, float margin) {
    const engine::Transform& t = box.transform();
    inverse = t.rotation().inverse();
    origin = t.position();
    scale = t.lossyScale();
    // The margin is added after scaling: size 2, scale 3 and margin 0.5 give a half extent of 3.5.
    // fabs keeps it positive for a mirrored scale.
    half = {std::fabs(box.size.x * scale.x) * 0.5f + margin,
            std::fabs(box.size.y * scale.y) * 0.5f + margin,
            std::fabs(box.size.z * scale.z) * 0.5f + margin};
    middle = {box.center.x * scale.x, box.center.y * scale.y, box.center.z * scale.z};
  }
  // Undoes position and rotation but not scale, so lengths along a ray stay the same as in the
  // world.
  engine::Vec3 point(engine::Vec3 world) const { return inverse * (world - origin) - middle; }
  engine::Vec3 direction(engine::Vec3 world) const { return inverse * world; }
  bool inside(engine::Vec3 p) const {
    return std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y && std::fabs(p.z) <= half.z;
  }
};
}  // namespace

bool CameraKeepOut::contains(engine::Vec3 point, float margin) const {
  const BoxSpace box(*this, margin);
  return box.inside(box.point(point));
}

bool CameraKeepOut::over(engine::Vec3 point, float& underside) const {
  const BoxSpace box(*this, 0);
  const engine::Vec3 p = box.point(point);
  if (std::fabs(p.x) > box.half.x || std::fabs(p.z) > box.half.z || p.y >= -box.half.y) return false;
  // A box 2 high centred at height 6, with the point at height 1: p.y is -5 and half.y is 1, so
  // the underside is 1 + (-1 + 5) = 5.
  underside = point.y + (-box.half.y - p.y);  // boxes over a road stand upright
  return true;
}

bool CameraKeepOut::meets(engine::Vec3 origin, engine::Vec3 direction, float length, float margin,
                          float& at) const {
  const BoxSpace box(*this, margin);
  const engine::Vec3 o = box.point(origin), d = box.direction(direction);
  if (box.inside(o)) return false;
  const float half[3] = {box.half.x, box.half.y, box.half.z};
  const float from[3] = {o.x, o.y, o.z};
  const float dir[3] = {d.x, d.y, d.z};
  // The stretch of ray still inside the box on the axes tried so far. Starting it at 0 to length
  // rules out boxes behind the origin or beyond the ray's end.
  float enter = 0, exit = length;
  for (int axis = 0; axis < 3; ++axis) {
    // The ray runs along this pair of faces: it either misses the box outright or the axis sets no
    // limit, and dividing by dir would blow up.
    if (std::fabs(dir[axis]) < 1e-8f) {
      if (std::fabs(from[axis]) > half[axis]) return false;
      continue;
    }
    // Half extent 1, start -5 and direction 1 give a = 4 and b = 6; with a length of 3, exit stays
    // 3 and the ray falls short.
    float a = (-half[axis] - from[axis]) / dir[axis];
    float b = (half[axis] - from[axis]) / dir[axis];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    exit = std::min(exit, b);
    if (enter > exit) return false;
  }
  at = enter;
  return true;
}

}  // namespace carcontroller
