// Shared by the package tests: a headless engine with a quiet log in an empty scene, and
// frame stepping at the physics rate.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/quiet_log.h"

namespace packagestest {

class PackageTest : public ::testing::Test {
 protected:
  void SetUp() override { scene = &eng.newEmptyScene(); }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) eng.step(dt);
  }

  engine::Engine eng;
  engine::Scene* scene = nullptr;

 private:
  enginetest::QuietLog log_;
};

inline ::testing::AssertionResult near3(engine::Vec3 a, engine::Vec3 b, float tol) {
  if ((a - b).length() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not within "
                                       << tol << " of (" << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace packagestest
