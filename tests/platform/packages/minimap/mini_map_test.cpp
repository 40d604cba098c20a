// The maps: the corner map follows its target from straight above, turning with it or
// north up; the full map fits its area on any screen.
#include <gtest/gtest.h>

#include "platform/packages/minimap/full_map_view.h"
#include "platform/packages/minimap/mini_map.h"
#include "platform/packages/packages_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace {

using engine::Vec3;
using packagestest::near3;

// The map component shares an object with its camera, while the target and the marker are objects
// of their own. The map gets its marker here but no target, so each test chooses whether there is
// one.
class MiniMapTest : public packagestest::PackageTest {
 protected:
  void SetUp() override {
    // The base SetUp makes the empty scene, so it has to run before any object is created.
    PackageTest::SetUp();
    target = engine.createObject("Vehicle");
    engine::GameObject* o = engine.createObject("MiniMap");
    camera = o->addComponent<render::Camera>();
    map = o->addComponent<minimap::MiniMap>();
    marker = engine.createObject("Marker");
    map->marker = marker;
  }
  engine::GameObject* target = nullptr;
  engine::GameObject* marker = nullptr;
  render::Camera* camera = nullptr;
  minimap::MiniMap* map = nullptr;
};

TEST_F(MiniMapTest, FollowsItsTargetLookingStraightDown) {
  map->setTarget(target);
  frames(1);
  EXPECT_TRUE(camera->orthographic);
  EXPECT_FLOAT_EQ(camera->orthographicSize, map->viewSize);
  target->transform().setPosition({40, 2, -25});
  // A yaw of 90 degrees turns forward from +z to +x, which is why the map's up and the marker's
  // forward are both expected at (1, 0, 0).
  target->transform().setEulerAngles({0, 90, 0});
  frames(1);
  // The height counts from the target, not from the ground: the target's own y of 2 is part of the
  // sum.
  EXPECT_TRUE(near3(map->transform().position(), {40, 2 + map->height, -25}, 1e-3f));
  EXPECT_TRUE(near3(map->transform().forward(), {0, -1, 0}, 1e-3f));
  // The target's heading (+x) points up the map.
  EXPECT_TRUE(near3(map->transform().up(), {1, 0, 0}, 1e-3f));
  EXPECT_TRUE(near3(marker->transform().position(), {40, 2 + map->markerHeight, -25}, 1e-3f));
  EXPECT_TRUE(near3(marker->transform().forward(), {1, 0, 0}, 1e-3f));
}

TEST_F(MiniMapTest, NorthUpWhenNotTurning) {
  map->rotateWithTarget = false;
  map->setTarget(target);
  // If the map still turned with the target, its up would be about (0.71, 0, -0.71) here instead
  // of +z.
  target->transform().setEulerAngles({0, 135, 0});
  frames(1);
  EXPECT_TRUE(near3(map->transform().up(), {0, 0, 1}, 1e-3f));
}

TEST_F(MiniMapTest, StaysWithoutATarget) {
  map->transform().setPosition({1, 2, 3});
  frames(3);
  // Exact equality, with no tolerance: without a target the map must not write its position at
  // all.
  EXPECT_EQ(map->transform().position(), (Vec3{1, 2, 3}));
}

TEST(FullMapViewTest, TopViewFitsTheAreaOnWideAndTallScreens) {
  engine::Engine engine;
  engine.newEmptyScene();
  engine::GameObject* o = engine.createObject("Map Camera");
  auto* cam = o->addComponent<render::Camera>();
  auto* view = o->addComponent<minimap::FullMapView>();
  view->centre = {10, 0, 20};
  view->halfExtent = 100;
  // The view is applied by a direct call; no frame is stepped in this test.
  view->apply();
  EXPECT_TRUE(cam->orthographic);
  EXPECT_TRUE(near3(o->transform().position(), {10, view->height, 20}, 1e-3f));
  EXPECT_TRUE(near3(o->transform().forward(), {0, -1, 0}, 1e-3f));
  EXPECT_TRUE(near3(o->transform().up(), {0, 0, 1}, 1e-3f));
  float aspect = cam->aspect(ui::Canvas::screenSize());
  // The orthographic size is half the view's height, and the aspect scales it to half the width.
  // The smaller of the two decides whether the area fits: at aspect 0.5, a half extent of 100
  // needs a size of 200.
  float halfHeight = cam->orthographicSize, halfWidth = cam->orthographicSize * aspect;
  EXPECT_GE(std::min(halfHeight, halfWidth), 100 - 1e-3f);  // the whole area is in view
  EXPECT_NEAR(std::min(halfHeight, halfWidth), 100, 1e-3f);  // and no more than needed
}

}  // namespace
