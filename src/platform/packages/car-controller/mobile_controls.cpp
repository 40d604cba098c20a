/*
 * Each enabled MobileControls puts itself on a list kept in the engine's shared state, and
 * readPlayerInput asks the last one on it for a DriverInput, or reads the keyboard when that is
 * the controller type. Reading polls the buttons, wheel and tilt at the moment of the call and
 * stores nothing. The update step only decides which steering controls are visible, which also
 * matters to reading because a hidden button counts as released.
 */
#include "platform/packages/car-controller/mobile_controls.h"

#include <vector>

#include "platform/engine/engine.h"
#include "platform/packages/car-controller/car_settings.h"
#include "platform/packages/car-controller/steering_input.h"
#include "platform/ui/button.h"

namespace carcontroller {

namespace {
// An engine's enabled instances, latest last; the latest one is the one read.
struct EnabledControls {
  std::vector<MobileControls*> list;
};

float held(const ui::Button* b) {
  // An unset button reads 0, and so does one hidden while still pressed, so switching to tilt or
  // wheel steering cannot leave a steering button stuck on.
  return b && b->isPressed() && b->gameObject().activeInHierarchy() ? 1.0f : 0.0f;
}

void show(engine::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}
void show(engine::Component* c, bool on) {
  if (c) show(&c->gameObject(), on);
}
}  // namespace

void MobileControls::describe(engine::Describer<MobileControls>& d) {
  d.field("accelerator", &MobileControls::accelerator)
      .field("brake", &MobileControls::brake)
      .field("handbrake", &MobileControls::handbrake)
      .field("left", &MobileControls::left)
      .field("right", &MobileControls::right)
      .field("steeringWheel", &MobileControls::steeringWheel)
      .field("tiltKeys", &MobileControls::tiltKeys);
}
HW_REGISTER(MobileControls)

MobileControls* MobileControls::active(engine::Engine& engine) {
  auto& list = engine.state<EnabledControls>().list;
  return list.empty() ? nullptr : list.back();
}

void MobileControls::onEnable() {
  // Leaving first keeps this instance from being listed twice and moves it to the end, where
  // active looks.
  leaveEnabledList();
  enabledList_ = &engine().state<EnabledControls>().list;
  enabledList_->push_back(this);
  shownMode_ = -1;  // the next update shows the controls of the current mode
}

void MobileControls::onDisable() { leaveEnabledList(); }

// However the engine tears a scene down, no freed controls may stay in the list (the
// engine's shared state outlives its scenes).
MobileControls::~MobileControls() { leaveEnabledList(); }

void MobileControls::leaveEnabledList() {
  // Erasing keeps the order of the rest: if A and then B were enabled, disabling B makes A the one
  // read again. Clearing the pointer afterwards turns a second call, such as the destructor's
  // after onDisable, into a no-op.
  if (enabledList_) std::erase(*enabledList_, this);
  enabledList_ = nullptr;
}

void MobileControls::update() { showSteeringControls(); }

void MobileControls::showSteeringControls() {
  const CarSettings& s = CarSettings::of(engine());
  int mode = (s.useAccelerometerForSteering ? 1 : 0) | (s.useSteeringWheelForSteering ? 2 : 0);
  // Visibility is touched only when the mode changes, not on every frame.
  if (mode == shownMode_) return;
  shownMode_ = mode;
  show(left, mode == 0);
  show(right, mode == 0);
  show(steeringWheel, (mode & 2) != 0);
  // With tilt and wheel both on the mode is 3, so the wheel shows and the tilt keys stay hidden,
  // though both still steer.
  show(tiltKeys, mode == 1);
}

float MobileControls::tilt() const {
  const CarSettings& s = CarSettings::of(engine());
  return tiltInput(engine().input().acceleration().x, s.useAccelerometerForSteering, s.gyroSensitivity,
                   playerTiltSensitivity(prefs(), s.tiltSensitivityKey));
}

DriverInput MobileControls::read() const {
  const CarSettings& s = CarSettings::of(engine());
  DriverInput in;
  in.throttle = held(accelerator);
  in.brake = held(brake);
  in.handbrake = held(handbrake);
  // Calling an empty std::function throws, so an unset reading counts as a centred wheel.
  float wheel = s.useSteeringWheelForSteering && wheelValue ? wheelValue() : 0.0f;
  in.steer = steeringInput(held(right), held(left), wheel, tilt());
  return in;
}

DriverInput readPlayerInput(engine::Engine& e) {
  if (CarSettings::of(e).controllerType == ControllerType::Mobile) {
    MobileControls* m = MobileControls::active(e);
    // Without enabled controls the input is all zero; the keyboard does not step in.
    return m ? m->read() : DriverInput{};
  }
  using engine::Key;
  const engine::Input& k = e.input();
  auto key = [&](Key a, Key b) { return k.keyHeld(a) || k.keyHeld(b) ? 1.0f : 0.0f; };
  DriverInput in;
  in.throttle = key(Key::Up, Key::W);
  in.brake = key(Key::Down, Key::S);
  in.handbrake = k.keyHeld(Key::Space) ? 1.0f : 0.0f;
  in.steer = key(Key::Right, Key::D) - key(Key::Left, Key::A);
  return in;
}

}  // namespace carcontroller
