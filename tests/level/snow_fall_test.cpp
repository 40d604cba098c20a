// The falling snow's tiles keep round the camera wherever it drives, anchored to the world
// (a tile moves on by whole tiles, never with the camera), and sink a little every frame.
#include "level/snow_fall.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "support/world_fixture.h"

namespace {

class SnowFallTest : public testsupport::WorldFixture {};

TEST_F(SnowFallTest, TilesCoverTheCameraAndSinkWithoutFollowingItsEveryMove) {
  engine::Scene& scene = engine.newEmptyScene("Snow");
  engine::GameObject* eye = scene.createObject("Camera");
  auto* fall = scene.createObject("Snow")->addComponent<level::SnowFall>();
  fall->follow = eye;
  fall->sway = 0;
  for (int i = 0; i < 4; ++i) fall->tiles.push_back(scene.createObject("Tile"));
  auto covered = [&] {
    const engine::Vec3 p = eye->transform().position();
    int over = 0;
    for (auto* t : fall->tiles) {
      const engine::Vec3 c = t->transform().position();
      over += std::fabs(p.x - c.x) <= fall->tile * 0.5f && std::fabs(p.z - c.z) <= fall->tile * 0.5f &&
              p.y >= c.y && p.y <= c.y + 2 * fall->height;
    }
    return over;
  };
  for (engine::Vec3 at : {engine::Vec3{0, 5, 0}, engine::Vec3{7, 5, -3}, engine::Vec3{-130, 6, 260}}) {
    eye->transform().setPosition(at);
    frames(1);
    EXPECT_GE(covered(), 1) << at.x << "," << at.z;
  }
  const engine::Vec3 before = fall->tiles[0]->transform().position();
  eye->transform().setPosition({-129, 6, 261});  // a metre on: the tiles stay put
  frames(1);
  const engine::Vec3 after = fall->tiles[0]->transform().position();
  EXPECT_FLOAT_EQ(after.x, before.x);
  EXPECT_FLOAT_EQ(after.z, before.z);
  EXPECT_LT(after.y, before.y) << "the flakes sink";
}

}  // namespace
