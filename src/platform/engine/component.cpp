/*
 * Forwards a component's requests to the engine reached through its owner, which keeps the
 * routines, the scheduled calls and the preferences. The component holds just its own flags and
 * counts, so most methods here need it to be attached to an object first. Operation names are
 * checked against the type's table before the engine sees them.
 */
#include "platform/engine/component.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/unknown_name.h"

namespace engine {

const TypeInfo& Component::staticType() {
  static const TypeInfo info{"Component", {}, {}};
  return info;
}

Engine& Component::engine() const { return *owner_->engine(); }

PrefStore& Component::prefs() const { return engine().prefs(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  // Set before the engine is told, because the engine reads this flag to choose between activation
  // and deactivation.
  enabled_ = on;
  engine().componentEnabledChanged(this);
}

// Gives 0 when refused. The component's own enabled flag is not tested, so a disabled component on
// an active object can still start one.
RoutineId Component::startRoutine(Routine routine) {
  if (destroyed_ || !owner_->activeInHierarchy()) {
    Log::error("routine not started: object '" + owner_->name() + "' is inactive");
    return 0;
  }
  Engine& e = engine();
  return e.routines().start(this, std::move(routine), e.time().frameCount, e.time().time,
                            e.time().unscaledTime);
}

void Component::stopRoutine(RoutineId id) { engine().routines().stop(id); }

void Component::stopAllRoutines() { engine().routines().stopAll(this); }

bool Component::knowsOperation(std::string_view operation, engine::SourceLocation where) const {
  if (type().operation(operation, ArgKind::None)) return true;
  reportUnknownName(
      "invoke: " + type().name + " has no operation named '" + std::string(operation) + "'", where);
  return false;
}

void Component::invoke(std::string_view operation, float delaySeconds, engine::SourceLocation where) {
  if (knowsOperation(operation, where)) engine().scheduleCall(this, operation, delaySeconds);
}

bool Component::isInvoking(std::string_view operation, engine::SourceLocation where) const {
  return knowsOperation(operation, where) && engine().isScheduled(this, operation);
}

// The engine raises this count when it schedules a call and lowers it when the call runs or is
// cancelled.
bool Component::isInvoking() const { return invokeCount_ > 0; }

void Component::cancelInvoke() { engine().cancelCalls(this, {}); }

void Component::cancelInvoke(std::string_view operation, engine::SourceLocation where) {
  // The engine takes an empty name to mean every call of the component, so an empty name stops
  // here instead of cancelling them all.
  if (operation.empty() || !knowsOperation(operation, where)) return;
  engine().cancelCalls(this, operation);
}

}  // namespace engine
