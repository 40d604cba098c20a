// The one test world every fixture builds on: a headless engine with a quiet log and a
// scratch folder, stepped whole frames at a time of a fixed length. A fixture adds its
// systems and its scene; its tests step the world with frames(), run() and runUntil() and
// then look.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/quiet_log.h"
#include "support/temp_folder.h"

namespace testsupport {

inline constexpr float kFrame = 0.02f;  // s per frame: one physics step each

// Public, so that a table of cases can hold steps that take the fixture.
class WorldFixture : public ::testing::Test {
 public:
  // n whole frames of dt seconds each (the fixture's frame length unless given).
  void frames(int n = 1) { frames(n, frameTime); }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine.step(dt);
  }
  // The whole frames that cover `seconds`, with a little slack: as a float, 1 / 0.02f is
  // just over 50.
  void run(double seconds) { run(seconds, frameTime); }
  void run(double seconds, float dt) { frames(static_cast<int>(std::ceil(seconds / dt - 1e-3)), dt); }
  // Frames until the condition holds, looked at before each frame; false when it still
  // does not hold after `seconds` of frames.
  template <class Condition>
  bool runUntil(Condition done, double seconds) {
    return runUntil(done, seconds, frameTime);
  }
  template <class Condition>
  bool runUntil(Condition done, double seconds, float dt) {
    for (double t = 0; t <= seconds; t += dt) {
      if (done()) return true;
      engine.step(dt);
    }
    return done();
  }

  // Error lines logged since the test began.
  std::vector<std::string> errors() const { return log.errors(); }

  float frameTime = kFrame;  // s; a fixture sets its own before its first frame
  enginetest::QuietLog log;
  // Files the engine writes (preferences, analytics) and settings it reads go here; the
  // folder is removed only after the engine has let go of it.
  enginetest::TempFolder folder;
  engine::Engine engine;
};

}  // namespace testsupport
