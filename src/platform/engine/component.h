// The base of every behaviour attached to a scene object. The engine calls its hooks in a
// fixed order (see engine.h); a component owns its timed routines and its scheduled calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include "platform/engine/source_location.h"
#include <string_view>
#include <type_traits>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

// The physics module's colliders and contacts, which the trigger and collision hooks name.
namespace physics {
class Collider;
struct Collision;
}  // namespace physics

namespace engine {

class Engine;
class PrefStore;

// The per-frame hooks a class overrides; the engine's frame passes visit only those
// components (most, a mesh or a collider, take part in none).
enum FrameHook : int { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kGuiHook, kFrameHookCount };

class Component {
 public:
  Component() : handle_(detail::acquireRefSlot()) {}
  virtual ~Component() { detail::releaseRefSlot(handle_); }
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  static const TypeInfo& staticType();
  static constexpr const char* describedName() { return "Component"; }
  virtual const TypeInfo& type() const { return staticType(); }

  GameObject& gameObject() const { return *owner_; }
  // Its place in the reference table (ref.h).
  RefHandle refHandle() const { return handle_; }
  Transform& transform() const { return owner_->transform(); }
  Engine& engine() const;
  PrefStore& prefs() const;
  template <class T>
  T* getComponent() const {
    return owner_->getComponent<T>();
  }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return enabled_ && awoken_ && owner_->activeInHierarchy(); }
  bool destroyed() const { return destroyed_; }

  // Timed routines (routine.h).
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Scheduled calls by the name of an operation in this class's describe table; a name the
  // table lacks fails where it is used (unknown_name.h).
  void invoke(std::string_view operation, float delaySeconds,
              engine::SourceLocation where = engine::SourceLocation::current());
  bool isInvoking(std::string_view operation,
                  engine::SourceLocation where = engine::SourceLocation::current()) const;
  bool isInvoking() const;
  void cancelInvoke();
  void cancelInvoke(std::string_view operation,
                    engine::SourceLocation where = engine::SourceLocation::current());

  // ---- Hooks the engine calls --------------------------------------------------------
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onGUI() {}
  virtual void onTriggerEnter(physics::Collider& /*other*/) {}
  virtual void onTriggerStay(physics::Collider& /*other*/) {}
  virtual void onTriggerExit(physics::Collider& /*other*/) {}
  virtual void onCollisionEnter(const physics::Collision& /*collision*/) {}
  virtual void onCollisionExit(const physics::Collision& /*collision*/) {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class RoutineScheduler;

  // Whether the describe table has the operation; reports the name at `where` when not.
  bool knowsOperation(std::string_view operation, engine::SourceLocation where) const;

  GameObject* owner_ = nullptr;
  RefHandle handle_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;  // onEnable ran and onDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  int routineCount_ = 0;
  int invokeCount_ = 0;
  std::size_t slot_ = 0;  // index in the engine's component list
  unsigned frameHooks_ = 0;                     // bit per FrameHook the class has
  std::uint32_t hookSlots_[kFrameHookCount]{};  // index in each of the engine's hook lists
};

// Which of the frame hooks T (or a base between it and Component) declares.
template <class T>
constexpr unsigned frameHooksOf() {
  using Hook = void (Component::*)();
  unsigned hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), Hook>) hooks |= 1u << kFixedUpdateHook;
  if constexpr (!std::is_same_v<decltype(&T::update), Hook>) hooks |= 1u << kUpdateHook;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Hook>) hooks |= 1u << kLateUpdateHook;
  if constexpr (!std::is_same_v<decltype(&T::onGUI), Hook>) hooks |= 1u << kGuiHook;
  return hooks;
}

}  // namespace engine
