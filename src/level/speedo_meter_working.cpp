/*
 * Runs an endless routine from start that waits, takes the speed of the body on its own object and
 * updates the needle and the text. Because the wait is in scaled time, the readings stop while the
 * time scale is 0.
 */
#include "level/speedo_meter_working.h"

#include <string>

#include "platform/physics/rigidbody.h"
#include "platform/ui/graphic.h"

namespace level {

namespace {
constexpr float kRefresh = 0.05f;  // s of scaled time between readings
constexpr float kKmhPerMs = 3.6f;
}  // namespace

void SpeedoMeterWorking::start() { startRoutine(refresh()); }

engine::Routine SpeedoMeterWorking::refresh() {
  for (;;) {
    co_await engine::seconds(kRefresh);
    read();
  }
}

void SpeedoMeterWorking::read() {
  // The length of the velocity: backing up shows a positive speed too.
  const auto* body = getComponent<physics::Rigidbody>();
  // At 13.8 m/s this gives 49.68 km/h: the needle turns to -49.68 degrees and the text shows 49.
  // Without a body the reading is 0.
  kph = body ? body->velocity.length() * kKmhPerMs : 0.0f;
  if (needleSprite) needleSprite->transform().setLocalEulerAngles({0, 0, -kph});
  speed = static_cast<int>(kph);
  if (sppedText) sppedText->text = std::to_string(speed);
}

void SpeedoMeterWorking::describe(engine::Describer<SpeedoMeterWorking>& d) {
  d.field("needleSprite", &SpeedoMeterWorking::needleSprite)
      .field("kph", &SpeedoMeterWorking::kph)
      .field("sppedText", &SpeedoMeterWorking::sppedText)
      .field("speed", &SpeedoMeterWorking::speed);
}

HW_REGISTER(SpeedoMeterWorking)

}  // namespace level
