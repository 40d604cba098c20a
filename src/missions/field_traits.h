// Describe-table support for the mission components' own member types: the boarding
// ray's hit record shows (read-only) the object it last hit.
#pragma once

#include "platform/engine/reflection.h"
#include "platform/physics/physics.h"

template <>
struct engine::FieldTraits<physics::RaycastHit> {
  static std::string name() { return "RaycastHit"; }
  static engine::Value get(const physics::RaycastHit& h) {
    return h.collider ? h.gameObject() : static_cast<engine::GameObject*>(nullptr);
  }
  static bool set(physics::RaycastHit&, const engine::Value&) { return false; }
};
