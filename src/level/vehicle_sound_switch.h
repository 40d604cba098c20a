// What pause, the back key and the level outcome need of the level's vehicle manager:
// switching the player vehicle's own sounds off and back on. The vehicle manager
// implements it and makes itself the current switch when it is created, so these callers
// need no more of it than this.
#pragma once

namespace level {

class VehicleSoundSwitch {
 public:
  // true: the vehicle's sounds are heard again (when sound effects are on); false: silenced.
  virtual void PauseVehicleSounds(bool isOn) = 0;

  // The switch of the level now loaded; null when the level has no vehicle manager.
  static VehicleSoundSwitch* current();
  static void setCurrent(VehicleSoundSwitch* s);
  // Clears the current switch only when it is still `s` (a reload may have replaced it).
  static void release(VehicleSoundSwitch* s);

 protected:
  ~VehicleSoundSwitch() = default;
};

// PauseVehicleSounds on the current switch; nothing without one.
void pauseVehicleSounds(bool isOn);

}  // namespace level
