// The level's path traffic as the game builds it: the cars coming down West Avenue beside
// the refinery, where one of them starts waiting at the Market Street signal with the others
// queued behind it, all drive on within a minute.
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "scene_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class LevelTraffic : public scenetest::SceneWorld {
 protected:
  // West Avenue's two lanes along the refinery (m): x -157 to -143, z 57 to 143.
  static bool besideTheRefinery(Vec3 p) {
    return p.x > -157 && p.x < -143 && p.z > 57 && p.z < 143;
  }
};

TEST_F(LevelTraffic, TheCarsBesideTheRefineryDriveOnWithinAMinute) {
  engine.prefs().setInt("levelno", 1);
  load("Level");
  std::vector<GameObject*> cars;
  int southbound = 0;
  for (GameObject* car : engine.findAllWithTag("trafic")) {
    const Vec3 at = car->transform().position();
    if (!besideTheRefinery(at)) continue;
    cars.push_back(car);
    southbound += at.x < -150;
  }
  // West Avenue's other lane belongs to the AI cars round the west block: path cars only
  // come down it, towards the signal.
  ASSERT_GE(southbound, 2) << "a queue towards the signal";
  run(60);  // two signal cycles
  for (GameObject* car : cars) {
    SCOPED_TRACE(car->name());
    const Vec3 at = car->transform().position();
    EXPECT_FALSE(besideTheRefinery(at)) << "still at " << at.x << ", " << at.z;
  }
}

}  // namespace
