// The shared fixture of the level HUD tests: a headless engine with an empty scene, the null
// sound device, a quiet log, and helpers to step whole frames of a fixed length.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "support/quiet_log.h"

namespace leveltest {

inline constexpr float kDt = 0.02f;  // s per frame

class HudWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    audio::AudioListener::setVolume(1);
    eng.newEmptyScene("Level");
    audio::installAudio(eng, /*headless=*/true);
    sound = eng.system<audio::AudioSystem>();
  }
  void TearDown() override { audio::AudioListener::setVolume(1); }

  void frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) eng.step(dt);
  }
  void run(double seconds, float dt = kDt) {
    frames(static_cast<int>(std::ceil(seconds / dt - 1e-3)), dt);  // dt is a float: 1 / 0.02f is over 50
  }
  engine::GameObject* object(const std::string& name, engine::GameObject* parent = nullptr) {
    return parent ? parent->addChild(name) : eng.createObject(name);
  }
  engine::PrefStore& prefs() { return eng.prefs(); }

  engine::Engine eng;
  audio::AudioSystem* sound = nullptr;

 private:
  enginetest::QuietLog log_;
};

// Degrees of a rotation about the vertical axis, in [0, 360).
inline float yawOf(const engine::Transform& t) { return t.eulerAngles().y; }

}  // namespace leveltest
