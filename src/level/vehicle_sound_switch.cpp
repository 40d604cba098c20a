/*
 * Keeps one file-local pointer to the current switch and forwards pause requests to it; while the
 * pointer is null, a request does nothing.
 */
#include "level/vehicle_sound_switch.h"

namespace level {

namespace {
VehicleSoundSwitch* currentSwitch = nullptr;
}

VehicleSoundSwitch* VehicleSoundSwitch::current() { return currentSwitch; }
void VehicleSoundSwitch::setCurrent(VehicleSoundSwitch* s) { currentSwitch = s; }
void VehicleSoundSwitch::release(VehicleSoundSwitch* s) {
  if (currentSwitch == s) currentSwitch = nullptr;
}

void pauseVehicleSounds(bool isOn) {
  if (currentSwitch) currentSwitch->PauseVehicleSounds(isOn);
}

}  // namespace level
