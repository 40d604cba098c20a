// The garage: arrival on a fresh store, paging with wrap-around, buying, Play on a locked
// truck, the video reward and its 12-second lock-out, and the stat bars.
#include <algorithm>

#include "front-end/turntable.h"
#include "front-end/vehicle_selection.h"
#include "front-end/front_end_world.h"
#include "support/counted_prefs.h"
#include "game-state/pref_keys.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphic.h"

namespace {

using fetest::FrontEndWorld;
using frontend::vehicleSelection;

// Where a bar stops for a target, with the same float steps as the game.
float stopFor(float target) {
  // The additions are repeated because their rounding decides the result. For 0.1, five steps of
  // 0.02 come to about the target, and only the rounded sum tells whether a sixth is taken. A
  // target of 1 is never exceeded, so the second condition ends the loop at a full bar.
  float fill = 0;
  while (!(fill > target) && fill < 1) fill = std::min(1.0f, fill + vehicleSelection::kBarStep);
  return fill;
}

class GarageTest : public FrontEndWorld {
 protected:
  // The network's own spacing of full-screen ads would hide the garage's lock-out.
  GarageTest() { adSettings.fullscreenCap = 0; }
  vehicleSelection* openGarage() {
    open(fetest::kVehicleSelection);
    garage = find<vehicleSelection>();
    return garage;
  }
  // Gives the index of the active truck, or -1 when none is active. The loop goes on after a hit
  // so that a second active truck is reported as a failure.
  int onShow() const {
    int shown = -1;
    for (int i = 0; i < garage->vehicle->childCount(); ++i)
      if (garage->vehicle->child(i)->activeSelf()) {
        EXPECT_EQ(shown, -1) << "only one truck is on show";
        shown = i;
      }
    return shown;
  }
  bool locked() const { return garage->vehiclelock->activeSelf(); }
  int vehiclecount() const {
    // Reads the counter by name through the type's field table. std::get throws if the field holds
    // anything but an int.
    return std::get<int>(vehicleSelection::staticType().field("vehiclecount")->get(garage));
  }
  void next() { click<vehicleSelection>("NextVehicle"); }
  void prev() { click<vehicleSelection>("PrevVehicle"); }
  // Set by openGarage() and tied to the scene opened last. The helpers use it without a null
  // check, so a test opens the garage before calling them.
  vehicleSelection* garage = nullptr;
};

TEST_F(GarageTest, FreshStoreOwnsTruckZeroAndShowsTheNextLockedWithItsPrice) {
  prefs().setInt("vehicle", 2);  // the last choice is not remembered
  openGarage();
  EXPECT_EQ(prefs().getInt("vehicle"), 0);
  EXPECT_EQ(prefs().getInt("vehicle0lock"), 1);
  EXPECT_EQ(onShow(), 0);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(garage->Buybtn->activeSelf());
  EXPECT_EQ(garage->cashtext->text, "0");
  next();
  EXPECT_EQ(onShow(), 1);
  // Paging stores the truck on show even when it is locked, so this key alone does not mean that
  // the truck is owned.
  EXPECT_EQ(prefs().getInt("vehicle"), 1);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(garage->Buybtn->activeSelf());
  EXPECT_EQ(garage->vehicleprice->text, "1500");
  click<vehicleSelection>("BuyBtn");
  EXPECT_TRUE(garage->cashWaringDialoge->activeSelf());
  // A refused purchase leaves the ownership key absent rather than writing a 0.
  EXPECT_FALSE(prefs().hasKey("vehicle1lock"));
  EXPECT_EQ(prefs().getInt("cash"), 0);
}

TEST_F(GarageTest, PagingWrapsBothWays) {
  struct Case {
    const char* name;
    std::string turns;  // 'n' next, 'p' previous
    int shown;
  };
  const Case cases[] = {
      {"forward", "n", 1},           {"forward twice", "nn", 2},     {"past the last", "nnn", 0},
      {"back from the first", "p", 2}, {"back twice", "pp", 1},      {"there and back", "np", 0},
      {"round twice", "nnnnnn", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from truck 0 because arrival resets the choice. With three trucks, "pp"
    // goes 0, 2, 1, and six turns forward end at 0 again.
    openGarage();
    for (char t : c.turns) t == 'n' ? next() : prev();
    EXPECT_EQ(onShow(), c.shown);
    EXPECT_EQ(vehiclecount(), c.shown);
    EXPECT_EQ(prefs().getInt("vehicle"), c.shown);
    EXPECT_EQ(locked(), c.shown != 0);
  }
}

TEST_F(GarageTest, BuyingNeedsTheWholePrice) {
  struct Case {
    const char* name;
    int cash;
    bool bought;
    int left;
  };
  const Case cases[] = {
      {"nothing", 0, false, 0},
      {"one short", 1499, false, 1499},
      {"exactly the price", 1500, true, 0},
      {"more than enough", 1600, true, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also removes the ownership key left by a case that bought the truck. Otherwise the last case
    // would start with truck 1 already owned.
    prefs().clear();
    prefs().setInt("cash", c.cash);
    openGarage();
    next();
    // Counting starts after the page turn, so the one click expected below is that of the buy
    // button.
    mark();
    click<vehicleSelection>("BuyBtn");
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(prefs().getInt("cash"), c.left);
    EXPECT_EQ(gamestate::vehicleOwned(prefs(), 1), c.bought);
    EXPECT_EQ(garage->cashWaringDialoge->activeSelf(), !c.bought);
    EXPECT_EQ(garage->ConratulationDialoge->activeSelf(), c.bought);
    EXPECT_EQ(locked(), !c.bought);
    EXPECT_EQ(garage->Buybtn->activeSelf(), !c.bought);
    EXPECT_EQ(garage->cashtext->text, std::to_string(c.left));
    if (c.bought) {
      EXPECT_EQ(garage->ConratulationDialoge_text->text, "Congratulation! you unlocked truck succesfully.");
    }
  }
}

TEST_F(GarageTest, APurchaseIsOneDurableWrite) {
  auto counted = std::make_unique<gamestatetest::CountedPrefs>();
  auto* store = counted.get();
  engine.setPrefs(std::move(counted));
  store->setInt("cash", 2000);
  openGarage();
  next();
  // Arrival and paging store the chosen truck, so the count restarts here. Taking 1500 from 2000
  // and marking the truck as owned must then reach the disk in one write, so that neither can be
  // saved without the other.
  store->durableWrites = 0;
  click<vehicleSelection>("BuyBtn");
  EXPECT_EQ(store->durableWrites, 1);
  EXPECT_EQ(store->getInt("cash"), 500);
  EXPECT_TRUE(gamestate::vehicleOwned(*store, 1));
}

TEST_F(GarageTest, PlayOnALockedTruckStaysThenGoesOnWithAnOwnedOne) {
  // Without a level scene Play would stay on the garage anyway, so it is added first. Staying with
  // truck 1 then shows the effect of the lock.
  addLevelScene();
  openGarage();
  next();
  mark();
  ui::Button* play = press<vehicleSelection>("Play");
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(logged("vehicle no : 1"));
  EXPECT_TRUE(garage->lockedDialoge->activeSelf());
  play->pointerUp();
  EXPECT_FLOAT_EQ(play->transform().localScale().x, 1.0f);
  frames();
  EXPECT_EQ(scene(), fetest::kVehicleSelection);
  click<vehicleSelection>("lockedOKBtn");
  EXPECT_FALSE(garage->lockedDialoge->activeSelf());

  prev();
  mark();
  click<vehicleSelection>("Play");
  EXPECT_TRUE(logged("vehicle no : 0"));
  frames();
  EXPECT_EQ(scene(), fetest::kLevel);
  EXPECT_EQ(prefs().getInt("vehicle"), 0);
}

TEST_F(GarageTest, PlayWithoutALevelSceneStaysOnTheGarage) {
  openGarage();
  click<vehicleSelection>("Play");
  frames();
  EXPECT_EQ(scene(), fetest::kVehicleSelection);
}

TEST_F(GarageTest, VideoRewardAtMostOnceInTwelveSeconds) {
  sdk->setHeld(ads::AdFormat::Rewarded, true);
  openGarage();
  ASSERT_TRUE(garage->rewardedVideoBtn[0]->activeSelf());
  int videos = 0;
  auto token = monetisation::AdsManager::AdImpression_FireBaseEvent.subscribe(
      [&](const std::string& type) { videos += type == "RewardedVideo"; });
  click<vehicleSelection>("WatchVideo");
  EXPECT_EQ(prefs().getInt("cash"), 500) << "paid on the request";
  EXPECT_EQ(garage->cashtext->text, "500");
  // The ad on screen closes; a second video is ready again at once.
  frames();
  // The video is closed without having been completed, and the balance below is still 500. The
  // payment made on the request is neither repeated nor taken back.
  EXPECT_TRUE(sdk->finishFullscreen(false));
  sdk->setHeld(ads::AdFormat::Rewarded, true);
  // The press after this falls inside the 12 seconds and pays nothing, though a video is held. The
  // later 0.6 s bring the time since the first press to just over 12.1 s, where a press pays
  // again.
  run(11.5);
  click<vehicleSelection>("WatchVideo");
  EXPECT_EQ(prefs().getInt("cash"), 500);
  run(0.6);
  // Whatever full-screen ad came back with the focus is closed before the next press.
  while (sdk->finishFullscreen(false)) {
  }
  click<vehicleSelection>("WatchVideo");
  EXPECT_EQ(prefs().getInt("cash"), 1000);
  monetisation::AdsManager::AdImpression_FireBaseEvent.unsubscribe(token);
  // Two videos for three presses: the press inside the lock-out showed no ad either.
  EXPECT_EQ(videos, 2);
}

TEST_F(GarageTest, NoVideoHidesTheVideoButtonsForTheVisit) {
  sdk->setHeld(ads::AdFormat::Rewarded, false);
  openGarage();
  for (engine::GameObject* b : garage->rewardedVideoBtn) EXPECT_FALSE(b->activeSelf());
  // Availability is read on arrival, so a video that is held from here on changes nothing until
  // the garage is opened again.
  sdk->setHeld(ads::AdFormat::Rewarded, true);
  frames(10);
  for (engine::GameObject* b : garage->rewardedVideoBtn)
    EXPECT_FALSE(b->activeSelf()) << "a video that becomes ready later does not bring them back";
}

TEST_F(GarageTest, StatBarsGrowPerFrameToJustPastTheirTargetsAndRestartOnPaging) {
  openGarage();  // its first frame has run: one step of 0.02
  EXPECT_NEAR(garage->SpeedBar->fillAmount(), 0.02f, 1e-5);
  // Together with the first frame this makes 21 steps, about 0.42, which is enough for the longest
  // bar here with its target of 0.4.
  frames(20);
  // Truck 0 targets 0.1 0.2 0.3 0.4: each stops at its first fill above the target.
  EXPECT_FLOAT_EQ(garage->SpeedBar->fillAmount(), stopFor(0.1f));
  EXPECT_FLOAT_EQ(garage->engineBar->fillAmount(), stopFor(0.2f));
  EXPECT_FLOAT_EQ(garage->SteerBar->fillAmount(), stopFor(0.3f));
  EXPECT_FLOAT_EQ(garage->Powerbar->fillAmount(), stopFor(0.4f));
  EXPECT_GT(garage->SpeedBar->fillAmount(), 0.1f);
  // The bar may pass its target by at most one step of 0.02. The extra 0.001 leaves room for
  // rounding.
  EXPECT_LT(garage->SpeedBar->fillAmount(), 0.1f + 0.021f);
  frames(10);
  EXPECT_FLOAT_EQ(garage->SpeedBar->fillAmount(), stopFor(0.1f)) << "stopped";

  next();
  for (ui::Image* bar : {garage->SpeedBar, garage->engineBar, garage->SteerBar, garage->Powerbar})
    EXPECT_EQ(bar->fillAmount(), 0) << "a page turn starts the bars again";
  // Five frames of 0.02 give 0.10, so the bar gains one step per frame after a page turn too.
  frames(5);
  EXPECT_NEAR(garage->SpeedBar->fillAmount(), 0.10f, 1e-4);

  // Truck 2's speed target of 1 is never passed: the bar stays full and keeps waiting.
  next();
  // A full bar takes about 50 steps, so 80 frames leave it well past the point of filling up.
  frames(80);
  EXPECT_FLOAT_EQ(garage->SpeedBar->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(garage->Powerbar->fillAmount(), stopFor(0.7f));
}

}  // namespace

namespace {

// The truck on show is its 3-D model on the showroom's turntable, which turns on its own,
// faster while a turn button is held, by a drag, and rests a moment after a turn by hand.
TEST_F(GarageTest, TheTruckOnShowTurnsOnTheTurntableByItselfAndByHand) {
  openGarage();
  auto* table = find<frontend::Turntable>();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(garage->vehicle->parent(), &table->gameObject()) << "the display models ride on the turntable";
  for (int i = 0; i < garage->vehicle->childCount(); ++i) {
    auto* body = garage->vehicle->child(i)->findChild("Body")->getComponent<render::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->mesh) << "truck " << i << " shows a model";
  }
  // Measures the turn over n frames across the wrap of the angle: from 350 to 10 the difference is
  // -340, which becomes 20. This holds only while the turn stays below half a circle.
  auto turnedOver = [&](int n) {
    float before = table->angle();
    frames(n);
    float d = table->angle() - before;
    return d < -180 ? d + 360 : (d > 180 ? d - 360 : d);
  };
  // Sixty frames make one second, so the angle gained equals the speed in degrees per second. The
  // held button below is measured over half a second, hence the factor 0.5.
  EXPECT_NEAR(turnedOver(60), table->degreesPerSecond, 0.5f);
  ui::Button* right = press<frontend::Turntable>("TurnRight");
  ASSERT_NE(right, nullptr);
  EXPECT_NEAR(turnedOver(30), table->handSpeed * 0.5f, 3);
  right->pointerUp();
  EXPECT_NEAR(turnedOver(60), 0, 0.01f) << "rests after a turn by hand";
  table->drag(100);
  // The measurement starts after the drag, so the drag's own turn is not in it. It shows only that
  // the table rests again afterwards.
  EXPECT_NEAR(turnedOver(1), 0, 0.01f);
  // Two frames more than the rest time, so that rounding in the division cannot leave the table
  // still resting.
  frames(static_cast<int>(table->restAfterHand / fetest::kDt) + 2);
  EXPECT_GT(turnedOver(30), 0) << "turns on its own again";
  // The caption follows the truck on show.
  next();
  frames();
  EXPECT_EQ(find<frontend::GarageCaption>()->text->text, "Mid");
}

}  // namespace
