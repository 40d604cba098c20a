/*
 * Plays one clip at a time by moving its object's transform in lateUpdate. An index into the clip
 * list says what plays, with -1 for nothing, and a copy of the flag and name is kept beside it for
 * display. Enabling the object may start the default clip, and disabling it stops the clip.
 */
#include "platform/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace animation {

void Animation::describe(engine::Describer<Animation>& d) {
  d.field("clip", &Animation::clip)
      .field("playAutomatically", &Animation::playAutomatically)
      .field("isPlaying", &Animation::playingFlag_)
      .field("playing", &Animation::playingName_)
      .operation("Play", &Animation::playDefault)
      .operation("Stop", &Animation::stop);
}
HW_REGISTER(Animation)

int Animation::find(std::string_view name) const {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animation::play() {
  if (clip.empty()) {
    if (clips.empty()) return play(std::string_view{});
    return play(clips.front().name);
  }
  return play(clip);
}

bool Animation::play(std::string_view name) {
  int i = find(name);
  if (i < 0) {
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
      warned_.emplace_back(name);
      engine::Log::error("animation on " + gameObject().name() + ": no clip '" + std::string(name) + "'");
    }
    return false;
  }
  if (playing_ == i) return true;
  playing_ = i;
  time_ = 0;
  playingFlag_ = true;
  playingName_ = clips[static_cast<std::size_t>(i)].name;
  const Motion& m = clips[static_cast<std::size_t>(i)].motion;
  // Pose the object now, so it does not show its old pose until the next lateUpdate.
  if (!m.empty()) m.apply(transform(), 0);
  return true;
}

void Animation::stop() {
  playing_ = -1;
  time_ = 0;
  playingFlag_ = false;
  playingName_.clear();
}

bool Animation::isPlaying(std::string_view name) const {
  // The range check comes first: it keeps the index below from being -1 or past a shortened list.
  return isPlaying() && clips[static_cast<std::size_t>(playing_)].name == name;
}

void Animation::onEnable() {
  if (playAutomatically) play();
}

void Animation::onDisable() { stop(); }

void Animation::lateUpdate() {
  if (!isPlaying()) {
    if (playing_ >= 0) stop();  // its clip was taken away
    return;
  }
  float dt = engine().time().deltaTime;
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(dt > 0)) return;
  const AnimationClip& c = clips[static_cast<std::size_t>(playing_)];
  time_ += dt;
  if (!c.loop && time_ >= c.length) {
    if (!c.motion.empty()) c.motion.apply(transform(), 0);
    stop();
    return;
  }
  if (c.motion.empty()) return;
  float t = c.length > 0 ? time_ / c.length : 1;
  // The time is never wrapped itself: a looping 2 s clip at 5 s gives 2.5, which becomes 0.5 here.
  if (c.loop) t = t - std::floor(t);
  c.motion.apply(transform(), t);
}

}  // namespace animation
