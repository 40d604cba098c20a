/*
 * Adds a z rotation each frame; rotationvalue 2 at time scale 0.5 gives 1 degree.
 */
#include "missions/rotate_coin.h"

#include "platform/engine/engine.h"

namespace missions {

void RotateCoin::describe(engine::Describer<RotateCoin>& d) {
  d.field("rotationvalue", &RotateCoin::rotationvalue);
}
HW_REGISTER(RotateCoin)

void RotateCoin::update() { transform().rotate({0, 0, rotationvalue * engine().timeScale()}); }

}  // namespace missions
