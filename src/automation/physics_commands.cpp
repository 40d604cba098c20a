// `place` follow-up for rigid bodies: a teleported body keeps no speed.
#include "automation/command_table.h"

#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"

namespace automation {

void registerPhysicsCommands(CommandTable& table) {
  table.onPlace([](Session&, engine::GameObject& placed) {
    // The physics system takes the moved transform as the body's pose at its next step.
    for (auto* body : placed.getComponentsInChildren<physics::Rigidbody>(true)) {
      body->velocity = engine::Vec3::zero();
      body->angularVelocity = engine::Vec3::zero();
      body->wakeUp();
    }
  });
}

}  // namespace automation
