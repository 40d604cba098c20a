// Shared by the package tests: the shared test world with an empty scene.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/world_fixture.h"

namespace packagestest {

class PackageTest : public testsupport::WorldFixture {
 protected:
  void SetUp() override { scene = &engine.newEmptyScene(); }

  engine::Scene* scene = nullptr;
};

inline ::testing::AssertionResult near3(engine::Vec3 a, engine::Vec3 b, float tol) {
  if ((a - b).length() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not within "
                                       << tol << " of (" << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace packagestest
