// `place` follow-up for rigid bodies: a teleported body keeps no speed. Without the physics
// module in the build, `place` only moves the transform.
#include "platform/automation/command_table.h"

#ifdef HW_HAS_PHYSICS
#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"
#endif

namespace automation {

void registerPhysicsCommands(CommandTable& table) {
#ifdef HW_HAS_PHYSICS
  table.onPlace([](Session&, engine::GameObject& placed) {
    // The physics system takes the moved transform as the body's pose at its next step.
    for (auto* body : placed.getComponentsInChildren<physics::Rigidbody>(true)) {
      body->velocity = engine::Vec3::zero();
      body->angularVelocity = engine::Vec3::zero();
      body->wakeUp();
    }
  });
#else
  (void)table;
#endif
}

}  // namespace automation
