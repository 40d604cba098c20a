/*
 * Draws a hose that swings from a pump to the truck's tank and sounds while the gauge moves. The
 * first pump trigger sets from_, which switches update() on; each frame then advances the reach,
 * lays the pieces through place() and watches the gauge to decide pouring_. from_ is never
 * cleared, so later pump triggers are ignored.
 */
#include "missions/fill_hose.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/packages/car-controller/car_audio.h"
#include "platform/physics/collider.h"
#include "platform/ui/slider.h"

namespace missions {

using engine::Vec3;

void FillHose::describe(engine::Describer<FillHose>& d) {
  d.field("fillPoint", &FillHose::fillPoint)
      .field("segments", &FillHose::segments)
      .field("nozzle", &FillHose::nozzle)
      .field("fillSource", &FillHose::fillSource)
      .field("gauge", &FillHose::gauge)
      .field("reachTime", &FillHose::reachTime)
      .field("sag", &FillHose::sag)
      .field("quietAfter", &FillHose::quietAfter);
}
HW_REGISTER(FillHose)

namespace {
constexpr const char* kHosePoint = "Hose Point";
constexpr float kNozzleAbove = 0.34f;  // m: the grip stands over the manhole by the spout's length
}  // namespace

void FillHose::onTriggerEnter(physics::Collider& other) {
  if (from_ || !other.gameObject().compareTag("pumpparking")) return;
  engine::GameObject* point = other.gameObject().findChild(kHosePoint);
  from_ = point ? point : &other.gameObject();
  clock_ = 0;
  reach_ = 0;
  // Seeded so that the gauge's present level does not count as movement in the first update.
  lastGauge_ = gauge ? gauge->value() : 0;
  for (auto* s : segments) s->setActive(true);
  if (nozzle) nozzle->setActive(true);
}

void FillHose::place(Vec3 a, Vec3 b) {
  // A hanging curve from the hose point to the nozzle's grip, one piece per stretch.
  const Vec3 mid = (a + b) * 0.5f - Vec3{0, sag * std::min(1.0f, (a - b).length() / 4), 0};
  // A quadratic Bezier curve with mid as its control point. With sag 0.8 and ends at least 4 m
  // apart, mid lies 0.8 m below the middle of the straight line and the curve 0.4 m; at 2 m both
  // drops are halved.
  auto at = [&](float t) { return a * ((1 - t) * (1 - t)) + mid * (2 * t * (1 - t)) + b * (t * t); };
  const auto n = static_cast<float>(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Vec3 p = at(static_cast<float>(i) / n), q = at(static_cast<float>(i + 1) / n);
    const Vec3 d = q - p;
    // The floor avoids a division by zero while both ends still meet.
    const float len = std::max(d.length(), 0.01f);
    engine::Transform& t = segments[i]->transform();
    t.setPosition(p);
    // A nearly vertical piece takes x as its up vector, because the usual one would be almost
    // parallel to its direction.
    t.setRotation(engine::Quat::lookRotation(d / len, std::fabs(d.y) > 0.99f * len ? Vec3{1, 0, 0} : Vec3::up()));
    t.setLocalScale({1, 1, len + 0.04f});
  }
  if (nozzle) {
    nozzle->transform().setPosition(b);
    nozzle->transform().setRotation(transform().rotation());
  }
}

void FillHose::update() {
  if (!from_) return;
  // Real time: the pump's routine runs on while the rest of the level may be paused.
  const float dt = engine().time().unscaledDeltaTime;
  clock_ += dt;
  reach_ = std::clamp(clock_ / std::max(reachTime, 0.01f), 0.0f, 1.0f);
  // Smoothstep eases both ends of the swing: a quarter of the time covers about 0.16 of the way.
  const float eased = reach_ * reach_ * (3 - 2 * reach_);
  const Vec3 start = from_->transform().position();
  const Vec3 tank = transform().transformPoint(fillPoint + Vec3{0, kNozzleAbove, 0});
  place(start, start + (tank - start) * eased);
  const float g = gauge ? gauge->value() : lastGauge_;
  if (g != lastGauge_) {
    still_ = 0;
  } else {
    still_ += dt;
  }
  lastGauge_ = g;
  pouring_ = reach_ >= 1 && still_ < quietAfter;
  carcontroller::keepLooping(fillSource, pouring_);
}

}  // namespace missions
