#include "platform/packages/car-controller/car_settings.h"

namespace carcontroller {

CarSettings& CarSettings::shared() {
  static CarSettings settings;
  return settings;
}

}  // namespace carcontroller
