// Mode and level selection: the free-mode flag across scenes, the moves between screens,
// the lock overlays from the stored keys, the unlock by video and its warning.
#include <algorithm>
#include <map>

#include "front-end/level_selection_script.h"
#include "front-end/mode_selection.h"
#include "front-end/front_end_world.h"
#include "support/counted_prefs.h"
#include "game-state/pref_keys.h"
#include "platform/ui/ui_input.h"

namespace {

using fetest::FrontEndWorld;
using frontend::LevelSelectionScript;
using frontend::ModeSelection;

// Adds nothing to the base fixture, so each test has to open the mode selection itself before it
// clicks or presses back.
class ModeSelectionTest : public FrontEndWorld {};

TEST_F(ModeSelectionTest, FreeModeSurvivesSceneChangesUntilAModeButton) {
  open(fetest::kModeSelection);
  EXPECT_FALSE(ModeSelection::FreeMoode) << "career mode at the start of a run";
  click<ModeSelection>("FreeMOde");
  EXPECT_TRUE(ModeSelection::FreeMoode);
  // The flag is read through the class, not through an object, so it can be checked in scenes
  // other than the mode selection. The list ends with the mode selection itself, which shows that
  // arriving there again does not reset the flag.
  for (int s : {fetest::kMainMenu, fetest::kLevelSelection, fetest::kVehicleSelection, fetest::kModeSelection}) {
    open(s);
    EXPECT_TRUE(ModeSelection::FreeMoode) << "after scene " << s;
  }
  click<ModeSelection>("Play");
  // Play only asks for the move. The scene number changes once a frame has run, so reading it
  // before this call would still give the mode selection.
  frames();
  EXPECT_EQ(scene(), fetest::kLevelSelection);
  EXPECT_TRUE(ModeSelection::FreeMoode) << "Play keeps the mode";
  open(fetest::kModeSelection);
  click<ModeSelection>("CareerMode");
  EXPECT_FALSE(ModeSelection::FreeMoode);
}

TEST_F(ModeSelectionTest, BackButtonAndBackKeyLeadToTheMenuOnlyTheButtonClicks) {
  open(fetest::kModeSelection);
  click<ModeSelection>("Back");
  EXPECT_EQ(clicks(), 1);
  frames();
  EXPECT_EQ(scene(), fetest::kMainMenu);

  open(fetest::kModeSelection);
  back();
  // Unlike the button's path above, no frames() is needed here, because the switch is expected to
  // be over when back() returns. The click count below is 0 although the button clicked once
  // earlier, since it starts again with each open().
  EXPECT_EQ(scene(), fetest::kMainMenu);
  EXPECT_EQ(clicks(), 0);
}

TEST_F(ModeSelectionTest, PlayShowsTheLoadingPanelAndMovesOn) {
  open(fetest::kModeSelection);
  click<ModeSelection>("Play");
  // The panel has to be looked up before frames() runs. After that the scene is the level
  // selection, and the ModeSelection object searched for here belongs to the scene left behind.
  EXPECT_TRUE(find<ModeSelection>()->loading->activeSelf());
  EXPECT_EQ(clicks(), 1);
  frames();
  EXPECT_EQ(scene(), fetest::kLevelSelection);
}

class LevelSelectionTest : public FrontEndWorld {
 protected:
  LevelSelectionScript* openLevels() {
    open(fetest::kLevelSelection);
    return find<LevelSelectionScript>();
  }
  // Levels whose overlay is shown.
  std::vector<int> lockedLevels(const LevelSelectionScript* s) const {
    std::vector<int> out;
    // Child i covers level i + 1, so an active child 6 is reported as level 7.
    for (int i = 0; i < s->levelsLock->childCount(); ++i)
      if (s->levelsLock->child(i)->activeSelf()) out.push_back(i + 1);
    return out;
  }
  // Builds the complement in ascending order, the order lockedLevels() also uses, so the two
  // vectors compare directly. For {1, 7} it gives 2 to 6 and then 8 up to kLevelCount. A missing
  // overlay, or an active one too many, therefore fails the comparison as well.
  static std::vector<int> allBut(std::vector<int> open) {
    std::vector<int> out;
    for (int l = 1; l <= scenes::kLevelCount; ++l)
      if (std::find(open.begin(), open.end(), l) == open.end()) out.push_back(l);
    return out;
  }
};

TEST_F(LevelSelectionTest, OverlaysFollowTheStoredKeys) {
  struct Case {
    const char* name;
    std::map<int, int> stored;  // level -> stored unlock value
    std::vector<int> open;
  };
  const Case cases[] = {
      {"fresh store", {}, {1}},
      {"after completing level 1", {{2, 1}}, {1, 2}},
      {"not contiguous: 7 by video, 3 by play", {{2, 1}, {3, 1}, {7, 1}}, {1, 2, 3, 7}},
      {"values other than 1 stay locked", {{2, 2}, {3, -1}, {4, 0}}, {1}},
      {"the last level", {{15, 1}}, {1, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, keys from the case before would stay and open levels that the current case
    // expects to be locked.
    prefs().clear();
    for (auto [level, value] : c.stored) prefs().setInt(gamestate::unlockLevelKey(level), value);
    LevelSelectionScript* s = openLevels();
    EXPECT_EQ(lockedLevels(s), allBut(c.open));
    // Arrival itself stores level 1 as unlocked. None of the cases puts that key in the store, yet
    // level 1 is open in all of them.
    EXPECT_EQ(prefs().getInt("unlocklevelno1"), 1);
  }
}

TEST_F(LevelSelectionTest, ArrivalAsksForAnInterstitialEveryTime) {
  openLevels();
  EXPECT_EQ(interstitialRequests(), 1);
  openLevels();
  // Still 1 and not 2, because opening a scene starts the count again. Each arrival is measured by
  // itself.
  EXPECT_EQ(interstitialRequests(), 1);
}

TEST_F(LevelSelectionTest, VideoUnlockWritesTheKeysBeforeTheAd) {
  LevelSelectionScript* s = openLevels();
  sdk->setHeld(ads::AdFormat::Rewarded, true);
  bool sawAd = false;
  // The handler runs while the click below is being processed, so it sees the store and the
  // overlays as they are when the ad is reported. It captures locals by reference and must be
  // unsubscribed before the test returns.
  auto token = monetisation::AdsManager::AdImpression_FireBaseEvent.subscribe([&](const std::string& type) {
    if (type != "RewardedVideo") return;
    sawAd = true;
    EXPECT_EQ(prefs().getInt("unlocklevelno7"), 1);
    EXPECT_EQ(prefs().getInt("levelno"), 7);
    EXPECT_FALSE(s->levelsLock->child(6)->activeSelf());
  });
  click<LevelSelectionScript>("WatchVideoToUnlock", 7);
  monetisation::AdsManager::AdImpression_FireBaseEvent.unsubscribe(token);
  // The order checks sit inside the handler and would be skipped silently if no rewarded video
  // were reported. This makes that case fail.
  EXPECT_TRUE(sawAd);
  EXPECT_EQ(lockedLevels(s), allBut({1, 7})) << "levels before 7 stay locked";
  EXPECT_FALSE(s->videoWarningText->activeSelf());
  EXPECT_EQ(scene(), fetest::kLevelSelection) << "the screen stays";
  frames();
  EXPECT_EQ(scene(), fetest::kLevelSelection);
}

TEST_F(LevelSelectionTest, VideoUnlockIsOneDurableWrite) {
  auto counted = std::make_unique<gamestatetest::CountedPrefs>();
  // Ownership goes to the engine on the next line, so the raw pointer is taken first. It is good
  // for as long as the engine keeps this store.
  auto* store = counted.get();
  engine.setPrefs(std::move(counted));
  openLevels();
  sdk->setHeld(ads::AdFormat::Rewarded, true);
  // Opening the screen already stores level 1's key, so counting starts only after arrival. The
  // single write then has to cover both the unlock key and the chosen level.
  store->durableWrites = 0;
  click<LevelSelectionScript>("WatchVideoToUnlock", 7);
  EXPECT_EQ(store->durableWrites, 1);
  EXPECT_EQ(store->getInt("unlocklevelno7"), 1);
  EXPECT_EQ(store->getInt("levelno"), 7);
}

TEST_F(LevelSelectionTest, NoVideoShowsTheWarningForTwoSecondsPerPress) {
  LevelSelectionScript* s = openLevels();
  sdk->setHeld(ads::AdFormat::Rewarded, false);
  click<LevelSelectionScript>("WatchVideoToUnlock", 4);
  EXPECT_TRUE(s->videoWarningText->activeSelf());
  // With the first press at 0 s and the second at 1 s, the hides fall due at 2 s and 3 s. The
  // checks below look at 1.9 s, when the text still shows, and at 2.1 s, when the first hide has
  // run and the second waits.
  run(1);
  click<LevelSelectionScript>("WatchVideoToUnlock", 4);
  run(0.9);
  EXPECT_TRUE(s->videoWarningText->activeSelf());
  run(0.2);
  EXPECT_FALSE(s->videoWarningText->activeSelf()) << "the first press's hide is due";
  EXPECT_TRUE(s->isInvoking("DisableText")) << "the second press's hide is still pending";
  EXPECT_FALSE(prefs().hasKey("unlocklevelno4"));
  EXPECT_FALSE(prefs().hasKey("levelno"));
}

TEST_F(LevelSelectionTest, LockDialogOpensAndClosesWithThePressEffect) {
  LevelSelectionScript* s = openLevels();
  click<LevelSelectionScript>("LockClicked");
  EXPECT_TRUE(s->lockDialog->activeSelf());
  // press() leaves the button held down, so the dialog closes under the finger and the release
  // arrives at a button that is already hidden.
  ui::Button* ok = press<LevelSelectionScript>("LockDialogeOkBtn");
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(s->lockDialog->activeSelf());
  EXPECT_FLOAT_EQ(ok->transform().localScale().x, 0.8f);
  ok->pointerUp();
  EXPECT_FLOAT_EQ(ok->transform().localScale().x, 1.0f) << "released while hidden, it is whole again";
}

TEST_F(LevelSelectionTest, ChoosingALevelMovesOneOrTwoScenesOn) {
  struct Case {
    const char* name;
    bool freeMode;
    bool levelSceneBuilt;
    int expectedScene;
  };
  const Case cases[] = {
      {"career goes to the garage", false, false, fetest::kVehicleSelection},
      {"free mode without a level scene stays here", true, false, fetest::kLevelSelection},
      {"free mode goes straight to the level", true, true, fetest::kLevel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing in the loop takes the level scene away again, so the case that needs it has to come
    // last.
    if (c.levelSceneBuilt) addLevelScene();
    ModeSelection::FreeMoode = c.freeMode;
    prefs().setInt(gamestate::unlockLevelKey(5), 1);
    LevelSelectionScript* s = openLevels();
    click<LevelSelectionScript>("LevelSelect", 5);
    EXPECT_EQ(prefs().getInt("levelno"), 5);
    frames();
    EXPECT_EQ(scene(), c.expectedScene);
    // The script belongs to the level selection scene, so s is read only when that scene was not
    // left.
    if (c.expectedScene == fetest::kLevelSelection) {
      EXPECT_FALSE(s->loading->activeSelf()) << "a screen that stays is not hidden behind the panel";
    }
  }
}

TEST_F(LevelSelectionTest, LockedLevelButtonIsCoveredByItsOverlay) {
  openLevels();
  // A finger on level 2's button lands on its overlay, which explains the lock.
  ui::Button* level2 = buttonFor(LevelSelectionScript::staticType(), "LevelSelect", 2);
  ASSERT_NE(level2, nullptr);
  ui::Button* overlay = buttonFor(LevelSelectionScript::staticType(), "LockClicked");
  ASSERT_NE(overlay, nullptr);
  auto reachable = ui::UiInput::of(engine).reachableButtons();
  EXPECT_EQ(std::find(reachable.begin(), reachable.end(), level2), reachable.end());
  // Level 1's button is the counter-check: it must be in the list, so an empty list cannot pass
  // for a covered level 2.
  EXPECT_NE(std::find(reachable.begin(), reachable.end(), buttonFor(LevelSelectionScript::staticType(), "LevelSelect", 1)),
            reachable.end());
}

TEST_F(LevelSelectionTest, BackButtonAndKeyReturnToTheModes) {
  openLevels();
  ui::Button* b = press<LevelSelectionScript>("BackClicked");
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->transform().localScale().x, 0.8f);
  EXPECT_EQ(clicks(), 1);
  frames();
  EXPECT_EQ(scene(), fetest::kModeSelection);
  openLevels();
  back();
  EXPECT_EQ(scene(), fetest::kModeSelection);
  EXPECT_EQ(clicks(), 0);
}

}  // namespace
