#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace render {
namespace {

using engine::Vec2;
using engine::Vec3;

struct CameraTest : ::testing::Test {
  engine::Engine eng;
  engine::Scene& scene = eng.newEmptyScene();
  const Vec2 screen{1280, 720};

  Camera* makeCamera(const char* name, Vec3 position, Vec3 euler) {
    engine::GameObject* o = eng.createObject(name);
    o->transform().setLocalPosition(position);
    o->transform().setLocalEulerAngles(euler);
    return o->addComponent<Camera>();
  }
};

TEST_F(CameraTest, PerspectiveViewKeepsRightUpAndDepth) {
  Camera* cam = makeCamera("Cam", {0, 0, 0}, {0, 0, 0});
  struct Case {
    const char* what;
    Vec3 world;
    float x, y;  // expected side of the centre: -1, 0, +1
    float z;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 10}, 0, 0, 10},
      {"to the right", {3, 0, 10}, 1, 0, 10},
      {"to the left", {-3, 0, 10}, -1, 0, 10},
      {"above", {0, 3, 10}, 0, 1, 10},
      {"behind", {0, 0, -5}, 0, 0, -5},
  };
  for (const auto& c : cases) {
    Vec3 s = cam->worldToScreenPoint(c.world, screen);
    auto side = [](float v, float centre) { return v > centre + 1 ? 1.0f : (v < centre - 1 ? -1.0f : 0.0f); };
    EXPECT_EQ(side(s.x, 640), c.x) << c.what;
    EXPECT_EQ(side(s.y, 360), c.y) << c.what;
    EXPECT_NEAR(s.z, c.z, 1e-3f) << c.what;
  }
  // 60 degrees of vertical view: a point at 30 degrees up sits on the top edge.
  Vec3 top = cam->worldToScreenPoint({0, std::tan(30 * 3.14159265f / 180) * 10, 10}, screen);
  EXPECT_NEAR(top.y, 720, 0.5f);
}

TEST_F(CameraTest, TurnedCameraFollowsItsObject) {
  // Turned a quarter to the right, the camera looks along +x; +z is then on its left.
  Camera* cam = makeCamera("Cam", {1, 2, 3}, {0, 90, 0});
  Vec3 ahead = cam->worldToScreenPoint({11, 2, 3}, screen);
  EXPECT_NEAR(ahead.x, 640, 0.5f);
  EXPECT_NEAR(ahead.y, 360, 0.5f);
  EXPECT_NEAR(ahead.z, 10, 1e-3f);
  EXPECT_LT(cam->worldToScreenPoint({11, 2, 6}, screen).x, 640);
}

TEST_F(CameraTest, OrthographicMapLooksDownWithNorthUp) {
  Camera* map = makeCamera("Map", {0, 50, 0}, {90, 0, 0});
  map->orthographic = true;
  map->orthographicSize = 10;
  map->rect = {0.75f, 0.5f, 0.25f, 0.5f};  // 320 x 360 pixels from (960, 360)
  Vec3 centre = map->worldToScreenPoint({0, 0, 0}, screen);
  EXPECT_NEAR(centre.x, 960 + 160, 0.5f);
  EXPECT_NEAR(centre.y, 360 + 180, 0.5f);
  // orthographicSize is half the view's height: 10 m north is the top edge of the rectangle.
  EXPECT_NEAR(map->worldToScreenPoint({0, 0, 10}, screen).y, 720, 0.5f);
  EXPECT_GT(map->worldToScreenPoint({5, 0, 0}, screen).x, centre.x);
  // Heights do not move a point on a map.
  EXPECT_NEAR(map->worldToScreenPoint({0, 20, 0}, screen).x, centre.x, 1e-3f);
  EXPECT_NEAR(map->aspect(screen), 320.0f / 360.0f, 1e-5f);
}

TEST_F(CameraTest, DrawListHoldsEnabledActiveCamerasByDepthThenCreation) {
  Camera* main = makeCamera("Main", {}, {});
  Camera* map = makeCamera("Map", {}, {});
  map->depth = 1;
  Camera* fill = makeCamera("Fill", {}, {});
  fill->depth = -1;
  Camera* second = makeCamera("Second", {}, {});
  Camera* hidden = makeCamera("Hidden", {}, {});
  Camera* disabled = makeCamera("Disabled", {}, {});
  eng.step(0.016f);
  hidden->gameObject().setActive(false);
  disabled->setEnabled(false);
  EXPECT_EQ(Camera::drawList(eng), (std::vector<Camera*>{fill, main, second, map}));

  // Switching views (the map opens, the driving camera hides) changes the list at once.
  main->gameObject().setActive(false);
  hidden->gameObject().setActive(true);
  EXPECT_EQ(Camera::drawList(eng), (std::vector<Camera*>{fill, second, hidden, map}));
}

}  // namespace
}  // namespace render
