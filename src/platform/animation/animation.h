// Clip-based animation: a set of named clips on one object, one playing at a time, started
// by name or as the default clip. Advances in scaled time (stands still at time scale 0).
// A clip that does not loop stops at its end and its object returns to the clip's start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/motion.h"
#include "platform/engine/component.h"

namespace animation {

struct AnimationClip {
  std::string name;
  float length = 1;  // s
  bool loop = false;
  Motion motion;
};

class Animation : public engine::Component {
  HW_COMPONENT(Animation)
 public:
  std::vector<AnimationClip> clips;
  std::string clip;               // the default clip's name; empty: the first clip
  bool playAutomatically = false; // play the default clip when the object becomes active

  // Plays the default clip / the named one. A clip that is already playing goes on
  // without restarting; another playing clip is replaced. False (and one error line per
  // name) when there is no such clip.
  bool play();
  bool play(std::string_view name);
  void stop();
  bool isPlaying() const { return playing_ >= 0 && playing_ < static_cast<int>(clips.size()); }
  bool isPlaying(std::string_view name) const;
  float time() const { return time_; }  // s into the playing clip

  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  void playDefault() { play(); }
  int find(std::string_view name) const;
  int playing_ = -1;
  float time_ = 0;
  bool playingFlag_ = false;  // mirrors isPlaying() for dumps and scenarios
  std::string playingName_;
  std::vector<std::string> warned_;
};

}  // namespace animation
