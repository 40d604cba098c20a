/*
 * Each update turns the sign of the truck's current gear into two image colours.
 */
#include "level/gear_box_display.h"

#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/vehicle-physics/standard_input.h"
#include "platform/ui/graphic.h"

namespace level {

void GearBoxDisplay::update() {
  // No truck yet (or none any more): neither gear is lit.
  const int gear = input && input->target ? input->target->currentGear() : 0;
  // An unset image is skipped; gear 2 gives drive the engaged colour, -1 gives it to reverse, and
  // 0 leaves both idle.
  if (drive) drive->color = gear > 0 ? engaged : idle;
  if (reverse) reverse->color = gear < 0 ? engaged : idle;
}

void GearBoxDisplay::describe(engine::Describer<GearBoxDisplay>& d) {
  d.field("input", &GearBoxDisplay::input)
      .field("drive", &GearBoxDisplay::drive)
      .field("reverse", &GearBoxDisplay::reverse);
}

HW_REGISTER(GearBoxDisplay)

}  // namespace level
