// MapManager: what the full-screen map shows and hides, the freeze it puts on the game, and
// a delayed mini-map hide (as station work schedules one) waiting while the map is open.
#include "level/map_manager.h"

#include "level/hud_world.h"

namespace leveltest {

// Stands in for the station work: hides the mini-map by a call scheduled by name.
class MiniMapHider : public engine::Component {
  HW_COMPONENT(MiniMapHider)
 public:
  engine::GameObject* MiniMap = nullptr;
  void miniMapDelay_Off() {
    if (MiniMap) MiniMap->setActive(false);
  }
};
void MiniMapHider::describe(engine::Describer<MiniMapHider>& d) {
  d.field("MiniMap", &MiniMapHider::MiniMap).operation("miniMapDelay_Off", &MiniMapHider::miniMapDelay_Off);
}
HW_REGISTER(MiniMapHider)

namespace {

using level::MapManager;

class MapManagerTest : public HudWorld {
 protected:
  void SetUp() override {
    HudWorld::SetUp();
    map = object("MapManager")->addComponent<MapManager>();
    map->mapCamera = object("MapCamera");
    map->MainCamera = object("MainCamera");
    map->MiniMapCanvas = object("MiniMapCanvas");
    map->CancelBtn = object("CancelBtn");
    map->mainCanvas = object("MainCanvas");
    map->mapHint = object("MapHint");
    map->mapCamera->setActive(false);
    map->CancelBtn->setActive(false);
    map->mapHint->setActive(false);
    frames(1);
  }
  void expectMapOpen(bool open) {
    EXPECT_EQ(map->mapCamera->activeSelf(), open);
    EXPECT_EQ(map->CancelBtn->activeSelf(), open);
    EXPECT_EQ(map->mapHint->activeSelf(), open);
    EXPECT_EQ(map->MainCamera->activeSelf(), !open);
    EXPECT_EQ(map->MiniMapCanvas->activeSelf(), !open);
    EXPECT_EQ(map->mainCanvas->activeSelf(), !open);
  }
  MapManager* map = nullptr;
};

TEST_F(MapManagerTest, ZoomShowsTheMapAndFreezesCancleRestoresTheDrivingView) {
  map->zoom();
  expectMapOpen(true);
  EXPECT_FLOAT_EQ(engine.timeScale(), 0);
  map->Cancle();
  expectMapOpen(false);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
}

// Closing the map gives back the state it found: a paused game stays paused (its dialog
// and silence with it), a slowed or fast-forwarded one keeps its speed.
TEST_F(MapManagerTest, CancleGivesBackTheTimeScaleFromBeforeTheMap) {
  for (float before : {1.0f, 0.0f, 0.5f, 2.0f}) {
    engine.setTimeScale(before);
    map->zoom();
    EXPECT_TRUE(map->isOpen());
    map->zoom();  // a second open keeps what the first found
    map->Cancle();
    EXPECT_FALSE(map->isOpen());
    EXPECT_FLOAT_EQ(engine.timeScale(), before) << "from " << before;
  }
}

TEST_F(MapManagerTest, ADelayedMiniMapHideWaitsWhileTheMapIsOpen) {
  engine::GameObject* miniMap = map->MiniMapCanvas;
  auto* station = object("Station")->addComponent<MiniMapHider>();
  station->MiniMap = miniMap;
  station->invoke("miniMapDelay_Off", 1.5f);
  run(1.0);
  map->zoom();
  run(3.0);  // frozen: the call is still pending
  EXPECT_TRUE(station->isInvoking("miniMapDelay_Off"));
  map->Cancle();
  EXPECT_TRUE(miniMap->activeSelf());
  run(0.4);
  EXPECT_TRUE(miniMap->activeSelf()) << "0.1 s of the delay is left";
  run(0.2);
  EXPECT_FALSE(miniMap->activeSelf());
  EXPECT_FALSE(station->isInvoking("miniMapDelay_Off"));
}

TEST_F(MapManagerTest, UnsetObjectsAreSkipped) {
  auto* bare = object("Bare")->addComponent<MapManager>();
  bare->zoom();
  EXPECT_FLOAT_EQ(engine.timeScale(), 0);
  bare->Cancle();
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
}

}  // namespace
}  // namespace leveltest
