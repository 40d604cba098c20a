/*
 * Adds a fixed x rotation per frame: at speed 50, 60 frames turn 3000 degrees.
 */
#include "missions/rotate_tyres.h"

namespace missions {

void rotateTyres::describe(engine::Describer<rotateTyres>& d) { d.field("speed", &rotateTyres::speed); }
HW_REGISTER(rotateTyres)

void rotateTyres::update() { transform().rotate({speed, 0, 0}); }

}  // namespace missions
