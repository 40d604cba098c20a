// Every front-end screen builds with all its bindings resolved and its scene references set.
#include "front-end/game_settings.h"
#include "front-end/level_selection_script.h"
#include "front-end/main_menu_scipt.h"
#include "front-end/mode_selection.h"
#include "front-end/vehicle_selection.h"
#include "front-end/front_end_world.h"
#include "platform/ui/ui_input.h"

#include <functional>

namespace {

using fetest::FrontEndWorld;

// Checks the front-end screens as the game builds them. errorsSinceOpen reads the log from the
// point openScreen noted, so a test that wants a screen's errors must enter it through openScreen;
// plain open() leaves that point where it was.
class ScreensTest : public FrontEndWorld {
 protected:
  std::vector<std::string> errorsSinceOpen() const {
    std::vector<std::string> out;
    // Only entries at Error level count; a screen that logs warnings still passes.
    for (const auto* line : engine::Log::since(opened_))
      if (line->level == engine::LogLevel::Error) out.push_back(line->text);
    return out;
  }
  void openScreen(int s) {
    // Noted before the scene is opened, so errors logged while it is being built are counted too.
    opened_ = engine::Log::total();
    open(s);
    frames(5);
  }
  // Every object or component field of the component's table holds something.
  static void expectWired(const engine::Component* c) {
    // Arrays, statics and fields without a getter are passed over, so an array that is too short
    // goes unnoticed here; the garage's arrays have their own test below.
    for (const engine::FieldInfo& f : c->type().fields) {
      if (f.isArray || f.isStatic || !f.get) continue;
      const engine::Value v = f.get(c);
      // A null pointer still holds its pointer type rather than monostate, so each kind needs its
      // own null check. Numbers, flags and strings count as set whatever their value, 0 included.
      const bool empty = std::holds_alternative<std::monostate>(v) ||
                         (std::holds_alternative<engine::GameObject*>(v) && !std::get<engine::GameObject*>(v)) ||
                         (std::holds_alternative<engine::Component*>(v) && !std::get<engine::Component*>(v));
      // A failure here does not stop the loop, so one run names every unset field of the
      // component.
      if (empty) ADD_FAILURE() << c->type().name << "." << f.name << " is not set";
    }
  }

 private:
  std::size_t opened_ = 0;
};

TEST_F(ScreensTest, BuildWithoutErrorsAndWithEveryReferenceSet) {
  addLevelScene();
  struct Case {
    int scene;
    const engine::TypeInfo& type;
  };
  const Case cases[] = {
      {fetest::kMainMenu, frontend::MainMenuScipt::staticType()},
      {fetest::kModeSelection, frontend::ModeSelection::staticType()},
      {fetest::kLevelSelection, frontend::LevelSelectionScript::staticType()},
      {fetest::kVehicleSelection, frontend::vehicleSelection::staticType()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.name);
    openScreen(c.scene);
    EXPECT_EQ(errorsSinceOpen(), std::vector<std::string>{});
    const engine::Component* screen = nullptr;
    // The case knows its screen only as a TypeInfo, so the component is searched for by runtime
    // type. The first match is kept, and isA lets a derived class match too.
    engine.forEachComponent([&](engine::Component* x) {
      if (!screen && x->type().isA(c.type)) screen = x;
    });
    // expectWired dereferences its argument, so a missing screen has to end the test here.
    ASSERT_NE(screen, nullptr);
    expectWired(screen);
  }
  // The settings component is not in the table above, so it is checked on its own, once its dialog
  // is active.
  open(fetest::kMainMenu);
  find<frontend::MainMenuScipt>()->SettingDialoge->setActive(true);
  expectWired(find<frontend::GameSettings>());
}

TEST_F(ScreensTest, GarageArraysCoverEveryTruck) {
  open(fetest::kVehicleSelection);
  auto* g = find<frontend::vehicleSelection>();
  // The garage has one child per truck. Tying the catalog, the four bar arrays and the prices to
  // the same count makes a truck added to only some of them fail here.
  const std::size_t n = static_cast<std::size_t>(g->vehicle->childCount());
  EXPECT_EQ(n, fetest::testCatalog().trucks.size());
  for (const auto* v : {&g->SpeedBarValue, &g->EngineBarValue, &g->SteerBarValue, &g->PowerBarValue})
    EXPECT_EQ(v->size(), n);
  EXPECT_EQ(g->vehicleprices.size(), n);
  EXPECT_FALSE(g->rewardedVideoBtn.empty());
}

}  // namespace

namespace {

TEST_F(ScreensTest, PressShrinksAndReleaseRestoresEveryScaledButton) {
  struct Case {
    int scene;
    const engine::TypeInfo& type;
    const char* op;
    // Left empty for operations that are looked up by name alone; LevelSelect further down needs
    // the level number to tell its buttons apart.
    engine::Value arg;
  };
  const Case cases[] = {
      {fetest::kMainMenu, frontend::MainMenuScipt::staticType(), "PlayClicked", {}},
      {fetest::kMainMenu, frontend::MainMenuScipt::staticType(), "MoreApps", {}},
      {fetest::kMainMenu, frontend::MainMenuScipt::staticType(), "feedBack", {}},
      {fetest::kLevelSelection, frontend::LevelSelectionScript::staticType(), "BackClicked", {}},
      {fetest::kLevelSelection, frontend::LevelSelectionScript::staticType(), "ButtonPressed", {}},
      {fetest::kVehicleSelection, frontend::vehicleSelection::staticType(), "NextVehicle", {}},
      {fetest::kVehicleSelection, frontend::vehicleSelection::staticType(), "PrevVehicle", {}},
      {fetest::kVehicleSelection, frontend::vehicleSelection::staticType(), "Play", {}},
      {fetest::kVehicleSelection, frontend::vehicleSelection::staticType(), "Back", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    open(c.scene);
    ui::Button* b = buttonFor(c.type, c.op, c.arg);
    ASSERT_NE(b, nullptr);
    // No frame runs between press and check, so the shrink to 0.8 has to happen in the press
    // itself, not in a later update.
    b->pointerDown();
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(b->transform().localScale().z, 0.8f);
    b->pointerUp();
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);
    frames();  // lets a scene switch the press asked for finish before the next case
  }
}

}  // namespace

namespace {

// The back key closes the topmost thing first: a panel or dialog over a screen closes and
// the screen stays; the key leaves the screen only when nothing lies over it.
TEST_F(ScreensTest, BackKeyClosesWhatLiesOverTheScreenFirst) {
  struct Case {
    const char* name;
    int scene;
    // Run only after the case's screen is open, because it looks up components of that scene.
    std::function<engine::GameObject*()> openOver;  // returns what it opened
  };
  const Case cases[] = {
      {"settings over the menu", fetest::kMainMenu,
       [this] {
         click<frontend::MainMenuScipt>("SettngBtn");
         return find<frontend::MainMenuScipt>()->SettingDialoge;
       }},
      {"lock dialog over the levels", fetest::kLevelSelection,
       [this] {
         find<frontend::LevelSelectionScript>()->LockClicked();
         return find<frontend::LevelSelectionScript>()->lockDialog;
       }},
      {"not enough cash over the garage", fetest::kVehicleSelection,
       [this] {
         click<frontend::vehicleSelection>("NextVehicle");
         click<frontend::vehicleSelection>("BuyBtn");
         return find<frontend::vehicleSelection>()->cashWaringDialoge;
       }},
      {"truck locked over the garage", fetest::kVehicleSelection,
       [this] {
         // Moves off the first truck and asks to play without buying, which must raise the locked
         // dialog instead of starting.
         click<frontend::vehicleSelection>("NextVehicle");
         find<frontend::vehicleSelection>()->Play(nullptr);
         return find<frontend::vehicleSelection>()->lockedDialoge;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what an earlier case stored, so each dialog comes up from the same fresh state.
    prefs().clear();
    openScreen(c.scene);
    engine::GameObject* over = c.openOver();
    ASSERT_NE(over, nullptr);
    // Without this check, a panel that never opened would pass the closed check after the back
    // key.
    ASSERT_TRUE(over->activeSelf());
    mark();
    back();
    EXPECT_FALSE(over->activeSelf());
    EXPECT_EQ(scene(), c.scene) << "the screen stays";
    EXPECT_EQ(interstitialRequests(), 0);
    // On the main menu an unchanged scene is not proof enough: the key could have raised the exit
    // dialog there.
    if (c.scene == fetest::kMainMenu) {
      EXPECT_FALSE(find<frontend::MainMenuScipt>()->exitDialogue->activeSelf()) << "no exit dialog over it";
    }
  }
}

// Keyboard and gamepad start on each screen's main button.
TEST_F(ScreensTest, FocusStartsOnTheMainButton) {
  addLevelScene();
  struct Case {
    int scene;
    const engine::TypeInfo& type;
    const char* operation;
  };
  // The level grid is left out because its starting button depends on the stored unlocks; the next
  // test covers it.
  const Case cases[] = {
      {fetest::kMainMenu, frontend::MainMenuScipt::staticType(), "PlayClicked"},
      {fetest::kModeSelection, frontend::ModeSelection::staticType(), "Play"},
      {fetest::kVehicleSelection, frontend::vehicleSelection::staticType(), "Play"},
  };
  for (const Case& c : cases) {
    openScreen(c.scene);
    EXPECT_EQ(ui::UiInput::of(engine).focused(), buttonFor(c.type, c.operation)) << c.scene;
  }
}

// On the level grid they start on the furthest open level, and Enter plays it.
TEST_F(ScreensTest, LevelFocusStartsOnTheFurthestOpenLevel) {
  addLevelScene();
  struct Case {
    std::vector<int> open;  // stored unlocks beyond level 1
    int focused;
  };
  // The highest unlock wins even across a gap: with only 5 stored, focus is on 5 although 2 to 4
  // are not. With nothing stored it is level 1.
  const Case cases[] = {
      {{}, 1}, {{2, 3}, 3}, {{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 15}, {{5}, 5}};
  for (const Case& c : cases) {
    prefs().clear();
    // Stored before the screen opens, since focus is checked as the screen first sets it. Level 5,
    // for example, becomes "unlocklevelno5" = 1.
    for (int level : c.open) prefs().setInt("unlocklevelno" + std::to_string(level), 1);
    openScreen(fetest::kLevelSelection);
    auto& ui = ui::UiInput::of(engine);
    ASSERT_EQ(ui.focused(),
              buttonFor(frontend::LevelSelectionScript::staticType(), "LevelSelect", c.focused))
        << "level " << c.focused;
    ui.keyDown(engine::Key::Enter);
    ui.keyUp(engine::Key::Enter);
    frames(1);
    // The stored values were cleared at the start of the case, so this number can only come from
    // the Enter press.
    EXPECT_EQ(prefs().getInt("levelno"), c.focused);
  }
}

TEST_F(ScreensTest, TappingALevelClicksOnce) {
  addLevelScene();
  openScreen(fetest::kLevelSelection);
  mark();
  click<frontend::LevelSelectionScript>("LevelSelect", 1);
  EXPECT_EQ(clicks(), 1);
}

}  // namespace
