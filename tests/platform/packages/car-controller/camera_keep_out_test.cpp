// A keep-out box meets a ray where the ray first enters it (grown by a margin), in the
// box object's own turned and scaled space; a ray that misses, stops short or starts
// inside does not meet it, and a disabled box is not listed.
#include <gtest/gtest.h>

#include "platform/packages/car-controller/camera_keep_out.h"
#include "platform/packages/packages_fixture.h"

namespace {

using engine::Vec3;

class KeepOut : public packagestest::PackageTest {};

TEST_F(KeepOut, MeetsARayWhereItEntersTheBox) {
  engine::GameObject* o = engine.createObject("Crown");
  o->transform().setPosition({0, 5, 10});
  auto* box = o->addComponent<carcontroller::CameraKeepOut>();
  box->size = {4, 2, 2};
  struct Case {
    const char* name;
    Vec3 origin, direction;
    float length, margin;
    Vec3 euler, scale;
    bool meets;
    float at;
  };
  const Case cases[] = {
      {"straight at it", {0, 5, 0}, {0, 0, 1}, 20, 0, {}, {1, 1, 1}, true, 9},
      {"with a margin", {0, 5, 0}, {0, 0, 1}, 20, 0.5f, {}, {1, 1, 1}, true, 8.5f},
      {"stopping short", {0, 5, 0}, {0, 0, 1}, 8, 0, {}, {1, 1, 1}, false, 0},
      {"passing over it", {0, 6.5f, 0}, {0, 0, 1}, 20, 0, {}, {1, 1, 1}, false, 0},
      {"starting inside", {0, 5, 10}, {0, 0, 1}, 20, 0, {}, {1, 1, 1}, false, 0},
      {"turned a quarter: its long side faces the ray",
       {0, 5, 0},
       {0, 0, 1},
       20,
       0,
       {0, 90, 0},
       {1, 1, 1},
       true,
       8},
      {"scaled twice as deep", {0, 5, 0}, {0, 0, 1}, 20, 0, {}, {1, 1, 2}, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    o->transform().setEulerAngles(c.euler);
    o->transform().setLocalScale(c.scale);
    float at = -1;
    EXPECT_EQ(box->meets(c.origin, c.direction, c.length, c.margin, at), c.meets);
    if (c.meets) {
      EXPECT_NEAR(at, c.at, 1e-3f);
    }
  }
}

TEST_F(KeepOut, ContainsPointsInItsGrownTurnedBox) {
  engine::GameObject* o = engine.createObject("Canopy");
  o->transform().setPosition({10, 5, 0});
  o->transform().setEulerAngles({0, 90, 0});
  auto* box = o->addComponent<carcontroller::CameraKeepOut>();
  box->center = {0, 0.5f, 0};
  box->size = {8, 1, 2};  // turned: 8 m along world z, 2 m along x
  EXPECT_TRUE(box->contains({10, 5.5f, 3.9f}, 0));
  EXPECT_FALSE(box->contains({13.9f, 5.5f, 0}, 0));
  EXPECT_FALSE(box->contains({10, 6.3f, 0}, 0));
  EXPECT_TRUE(box->contains({10, 6.3f, 0}, 0.5f));
}

TEST_F(KeepOut, OnlyEnabledBoxesAreListed) {
  auto* a = engine.createObject("A")->addComponent<carcontroller::CameraKeepOut>();
  engine.createObject("B")->addComponent<carcontroller::CameraKeepOut>();
  EXPECT_EQ(carcontroller::CameraKeepOut::all(engine).size(), 2u);
  a->gameObject().setActive(false);
  EXPECT_EQ(carcontroller::CameraKeepOut::all(engine).size(), 1u);
  engine.newEmptyScene();
  frames(1);
  EXPECT_TRUE(carcontroller::CameraKeepOut::all(engine).empty());
}

}  // namespace
