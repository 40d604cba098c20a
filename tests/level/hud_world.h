// The shared fixture of the level's HUD, camera and vehicle tests: the shared test world
// with an empty scene and the null sound device.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level/frame_step.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "support/world_fixture.h"

namespace leveltest {

class HudWorld : public testsupport::WorldFixture {
 protected:
  void SetUp() override {
    audio::AudioListener::setVolume(1);
    engine.newEmptyScene("Level");
    audio::installAudio(engine, /*headless=*/true);
    sound = engine.system<audio::AudioSystem>();
  }
  void TearDown() override { audio::AudioListener::setVolume(1); }

  engine::GameObject* object(const std::string& name, engine::GameObject* parent = nullptr) {
    return parent ? parent->addChild(name) : engine.createObject(name);
  }
  engine::PrefStore& prefs() { return engine.prefs(); }

  audio::AudioSystem* sound = nullptr;
};

// Degrees of a rotation about the vertical axis, in [0, 360).
inline float yawOf(const engine::Transform& t) { return t.eulerAngles().y; }

}  // namespace leveltest
