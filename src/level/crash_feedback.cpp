/*
 * Turns collision callbacks into sound, camera shake and a short-lived effect object. Enter and
 * exit keep a count of contacts, and an enter that is fast enough and not a landing also fires the
 * one-shot feedback and shows an effect. update() then grows that effect and hides it when its
 * time is up, and decides from the contact count and the body's speed whether the scrape loop
 * runs.
 */
#include "level/crash_feedback.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/packages/car-controller/car_audio.h"
#include "platform/packages/car-controller/car_camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace level {

void CrashFeedback::describe(engine::Describer<CrashFeedback>& d) {
  d.field("impactSource", &CrashFeedback::impactSource)
      .field("scrapeSource", &CrashFeedback::scrapeSource)
      .field("sparks", &CrashFeedback::sparks)
      .field("dust", &CrashFeedback::dust)
      .field("minSpeed", &CrashFeedback::minSpeed)
      .field("fullSpeed", &CrashFeedback::fullSpeed)
      .field("sparkSpeed", &CrashFeedback::sparkSpeed)
      .field("maxShake", &CrashFeedback::maxShake)
      .field("scrapeSpeed", &CrashFeedback::scrapeSpeed)
      .field("effectTime", &CrashFeedback::effectTime);
}
HW_REGISTER(CrashFeedback)

void CrashFeedback::onCollisionEnter(const physics::Collision& c) {
  // Counted before the early returns, so a touch too slow to be a hit can still scrape, and
  // onCollisionExit() has an enter to take back.
  ++touching_;
  const float speed = c.relativeVelocity.length();
  if (speed < minSpeed) return;
  // With no contact listed, the burst appears at the truck's own position, and the zero normal
  // passes the landing test.
  engine::Vec3 point = transform().position(), normal{0, 0, 0};
  if (!c.contacts.empty()) {
    point = c.contacts.front().point;
    normal = c.contacts.front().normal;
  }
  if (std::fabs(normal.y) > 0.8f) return;  // landing on something, not running into it
  // With the defaults, 7.6 m/s gives (7.6 - 1.2) / 12.8 = 0.5. The 0.1 floor prevents a division
  // by zero when both speeds are equal.
  const float strength = std::clamp((speed - minSpeed) / std::max(fullSpeed - minSpeed, 0.1f), 0.0f, 1.0f);
  ++hits_;
  lastStrength_ = strength;
  if (impactSource && impact && impactSource->isActiveAndEnabled())
    impactSource->playOneShot(impact, 0.25f + 0.75f * strength);
  for (carcontroller::CarCamera* cam : cameras)
    if (cam) cam->shake(maxShake * (0.2f + 0.8f * strength));
  burst(speed >= sparkSpeed ? sparks : dust, point);
}

void CrashFeedback::onCollisionExit(const physics::Collision&) { touching_ = std::max(0, touching_ - 1); }

void CrashFeedback::burst(engine::GameObject* effect, engine::Vec3 at) {
  if (!effect) return;
  // showing_ and effectLeft_ track a single effect, so a different one still on show must be
  // hidden here or update() would never end it.
  if (showing_ && showing_ != effect) showing_->setActive(false);
  effect->transform().setPosition(at);
  effect->setActive(true);
  showing_ = effect;
  effectLeft_ = effectTime;
}

void CrashFeedback::update() {
  const float dt = engine().time().deltaTime;
  if (showing_) {
    effectLeft_ -= dt;
    // The burst flies out and is gone.
    const float grown = 0.4f + 1.0f * (1 - std::max(effectLeft_, 0.0f) / std::max(effectTime, 0.01f));
    // The scale runs from 0.4 at the burst through 0.9 at half time to 1.4 at the end.
    showing_->transform().setLocalScale(engine::Vec3::one() * grown);
    if (effectLeft_ <= 0) {
      showing_->setActive(false);
      showing_ = nullptr;
    }
  }
  auto* body = getComponent<physics::Rigidbody>();
  const float moving = body ? body->velocity.length() : 0;
  scraping_ = touching_ > 0 && moving > scrapeSpeed;
  carcontroller::keepLooping(scrapeSource, scraping_);
}

}  // namespace level
