// Keyboard and gamepad: shortcuts hold their buttons, the focus moves between reachable
// buttons, the back key, the stick's dead zone and the desktop tilt emulation.
#include "ui_fixture.h"

#include "platform/ui/device_controls.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/pad_controls.h"

namespace uitest {
namespace {

using engine::Key;
using ui::NavDirection;
using ui::PadAxis;
using ui::PadButton;

TEST(DeadZone, ZeroInsideRescaledOutside) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {
      {0, 0},         {0.03f, 0},      {-0.05f, 0},       {0.05f, 0},
      {0.525f, 0.5f}, {-0.525f, -0.5f}, {1, 1},           {-1, -1},
      {1.3f, 1},      {-7, -1},
  };
  for (Case c : cases) EXPECT_NEAR(ui::applyDeadZone(c.in), c.out, 1e-6) << c.in;
  // A NaN fails every ordered comparison, so it could slip past a plain range check; it has to
  // come out as 0.
  EXPECT_EQ(ui::applyDeadZone(std::nanf("")), 0);
  // Just outside the zone the output starts near zero: no jump.
  EXPECT_LT(ui::applyDeadZone(0.051f), 0.002f);
}

// A key gives half a g and both keys cancel out. The stick replaces the keys instead of adding to
// them: left key with stick 0.8 gives 0.8, not 0.3.
TEST(TiltEmulation, KeysHoldATiltAndTheStickOverridesThem) {
  struct Case {
    bool left, right;
    float stick;
    float expected;  // g
  };
  const Case cases[] = {
      {false, false, 0, 0},    {true, false, 0, -0.5f}, {false, true, 0, 0.5f},
      {true, true, 0, 0},      {true, false, 0.8f, 0.8f}, {false, true, -1, -1},
  };
  for (Case c : cases) {
    ui::TiltEmulation t;
    t.leftKey = c.left;
    t.rightKey = c.right;
    t.stickX = c.stick;
    EXPECT_FLOAT_EQ(t.accelerationX(), c.expected);
  }
}

// Adds a helper for shortcuts to the shared UI fixture; the tests drive the router directly and
// read the recorded button calls with takeCalls, which also empties the record.
class KeyboardGamepad : public UiFixture {
 protected:
  // Puts the shortcut on the button's own object and returns it, so that a test can go on to set
  // the second key, the axis or the threshold.
  ui::KeyShortcut* shortcut(ui::Button* b, Key key, PadButton pad = PadButton::None) {
    auto* k = b->gameObject().addComponent<ui::KeyShortcut>();
    k->key = key;
    k->padButton = pad;
    return k;
  }
};

// Letting go of a key or pad button counts as a full click, just as when a pointer comes up over
// its button.
TEST_F(KeyboardGamepad, ShortcutHoldsItsButtonWhileTheKeyIsDown) {
  auto* c = canvas("Controls");
  shortcut(button(c, "Accelerator", 1100, 150), Key::Up, PadButton::A);
  ui->keyDown(Key::Up);
  EXPECT_EQ(takeCalls(), (Calls{"press:Accelerator"}));
  ui->keyUp(Key::Up);
  EXPECT_EQ(takeCalls(), (Calls{"release:Accelerator", "click:Accelerator"}));
  ui->padButtonDown(PadButton::A);
  EXPECT_EQ(takeCalls(), (Calls{"press:Accelerator"}));
  ui->padButtonUp(PadButton::A);
  EXPECT_EQ(takeCalls(), (Calls{"release:Accelerator", "click:Accelerator"}));
}

// Three holders share one button here: two keys and the mouse. The first one down presses it and
// the last one up releases it, so the two releases in between must record nothing.
TEST_F(KeyboardGamepad, KeyAndFingerOnOneButtonPressItOnce) {
  auto* c = canvas("Controls");
  shortcut(button(c, "Brake", 150, 150), Key::Down)->altKey = Key::S;
  ui->keyDown(Key::Down);
  ui->keyDown(Key::S);
  ui->pointerDown(ui::kMousePointer, px(150, 150));
  EXPECT_EQ(takeCalls(), (Calls{"press:Brake"}));
  ui->keyUp(Key::Down);
  ui->pointerUp(ui::kMousePointer, px(150, 150));
  EXPECT_TRUE(takeCalls().empty());
  ui->keyUp(Key::S);
  EXPECT_EQ(takeCalls(), (Calls{"release:Brake", "click:Brake"}));
}

// The shortcut sits on the hidden object itself, and neither the press nor the release of its key
// may reach the button.
TEST_F(KeyboardGamepad, ShortcutOnHiddenButtonDoesNothing) {
  auto* c = canvas("Controls");
  ui::Button* b = button(c, "Left", 150, 150);
  shortcut(b, Key::H);
  b->gameObject().setActive(false);
  ui->keyDown(Key::H);
  ui->keyUp(Key::H);
  EXPECT_TRUE(takeCalls().empty());
}

// A shortcut obeys the same cover rule as a finger. The dialog canvas has order 10 and its shade
// fills the 1280 by 720 screen, so Gas cannot be reached by key, pad button or trigger.
TEST_F(KeyboardGamepad, ShortcutOfACoveredButtonLeavesTheKeyToTheDialogOnTop) {
  auto* controls = canvas("Controls");
  ui::Button* gas = button(controls, "Gas", 1100, 150);
  shortcut(gas, Key::Up, PadButton::X);
  ui::bindGamepad(gas->gameObject(), ui::PadControl::Accelerate);
  auto* dialogs = canvas("Dialogs", 10);
  panel(dialogs, "Shade", 640, 360, 1280, 720);
  ui::Button* ok = button(dialogs, "Ok", 640, 360);
  ui::Button* cancel = button(dialogs, "Cancel", 640, 600);

  ui->keyDown(Key::Up);  // no longer the hidden accelerator's: it moves the dialog's focus
  ui->keyUp(Key::Up);
  ui->padButtonDown(PadButton::X);
  ui->padButtonUp(PadButton::X);
  ui->padAxis(PadAxis::TriggerRight, 1);
  ui->padAxis(PadAxis::TriggerRight, 0);
  EXPECT_TRUE(takeCalls().empty());
  // Either dialog button will do: the point is that the Up key moved the focus within the dialog,
  // not which button it chose.
  EXPECT_TRUE(ui->focused() == ok || ui->focused() == cancel);

  // With the dialog hidden the same key works Gas again, which shows that the shortcut was blocked
  // by the cover and not lost.
  dialogs->setActive(false);
  ui->keyDown(Key::Up);
  ui->keyUp(Key::Up);
  EXPECT_EQ(takeCalls(), (Calls{"press:Gas", "release:Gas", "click:Gas"}));
}

// An axis acts like a button with a threshold: -0.3 is too little, -0.9 presses. Key::Count is
// passed as the key because the axis alone is to drive these two buttons.
TEST_F(KeyboardGamepad, StickPastTheThresholdHoldsTheButton) {
  auto* c = canvas("Controls");
  auto* left = shortcut(button(c, "Left", 150, 150), Key::Count);
  left->padAxis = PadAxis::LeftX;
  // Both shortcuts listen to the same axis and the direction tells them apart. Right keeps the
  // default direction, which answers to positive values.
  left->axisDirection = -1;
  auto* right = shortcut(button(c, "Right", 350, 150), Key::Count);
  right->padAxis = PadAxis::LeftX;
  ui->padAxis(PadAxis::LeftX, -0.3f);
  EXPECT_TRUE(takeCalls().empty());
  ui->padAxis(PadAxis::LeftX, -0.9f);
  ui->padAxis(PadAxis::LeftX, -1.0f);  // still held: no second press
  EXPECT_EQ(takeCalls(), (Calls{"press:Left"}));
  ui->padAxis(PadAxis::LeftX, 0.9f);  // straight across
  // A single axis event has to do both jobs here, and the old side must be released before the new
  // one is pressed.
  EXPECT_EQ(takeCalls(), (Calls{"release:Left", "click:Left", "press:Right"}));
  ui->padAxis(PadAxis::LeftX, 0.02f);
  EXPECT_EQ(takeCalls(), (Calls{"release:Right", "click:Right"}));
}

// bindGamepad adds to a shortcut that is already there: Gas must answer to the trigger and still
// to its Up key. The calls are gathered over all inputs and compared once, so their order is
// checked too.
TEST_F(KeyboardGamepad, GamepadDrivesTheDrivingControlsAndKeepsTheirKeys) {
  auto* c = canvas("Controls");
  ui::Button* gas = button(c, "Gas", 1100, 150);
  shortcut(gas, Key::Up);
  ui::bindGamepad(gas->gameObject(), ui::PadControl::Accelerate);
  ui::Button* left = button(c, "Left", 150, 150);  // no shortcut yet: one is added
  ui::bindGamepad(left->gameObject(), ui::PadControl::Left);
  ui::Button* horn = button(c, "Horn", 700, 150);
  ui::bindGamepad(horn->gameObject(), ui::PadControl::Horn);

  ui->padAxis(PadAxis::TriggerRight, 1);
  ui->padAxis(PadAxis::TriggerRight, 0);
  ui->keyDown(Key::Up);
  ui->keyUp(Key::Up);
  ui->padAxis(PadAxis::LeftX, -1);
  ui->padAxis(PadAxis::LeftX, 0);
  ui->padButtonDown(PadButton::Y);
  ui->padButtonUp(PadButton::Y);
  EXPECT_EQ(takeCalls(), (Calls{"press:Gas", "release:Gas", "click:Gas", "press:Gas", "release:Gas", "click:Gas",
                                "press:Left", "release:Left", "click:Left", "press:Horn", "release:Horn",
                                "click:Horn"}));
}

// Hiding the button ends the hold even though the axis stays past the threshold of 0.2. The
// release still comes, so that nothing stays pressed, but a hidden button gets no click.
TEST_F(KeyboardGamepad, HeldAxisButtonIsLetGoWhenItsShortcutGoesAway) {
  auto* c = canvas("Controls");
  ui::Button* b = button(c, "Gas", 1100, 150);
  auto* gas = shortcut(b, Key::Count);
  gas->padAxis = PadAxis::TriggerRight;
  gas->axisThreshold = 0.2f;
  ui->padAxis(PadAxis::TriggerRight, 1);
  b->gameObject().setActive(false);
  ui->padAxis(PadAxis::TriggerRight, 0.9f);
  EXPECT_EQ(takeCalls(), (Calls{"press:Gas", "release:Gas"}));
}

TEST_F(KeyboardGamepad, ArrowsMoveTheFocusAndEnterClicks) {
  // Three buttons in a row and one below the middle one.
  auto* c = canvas("Menu");
  ui::Button* a = button(c, "A", 300, 500);
  ui::Button* b = button(c, "B", 640, 500);
  ui::Button* cc = button(c, "C", 980, 500);
  ui::Button* d = button(c, "D", 640, 200);
  EXPECT_EQ(ui->focused(), nullptr);
  // With nothing focused an arrow key picks a starting button and does not move on from it, so
  // this lands on A and not on B.
  ui->keyDown(Key::Right);  // the first step focuses the top-left button
  EXPECT_EQ(ui->focused(), a);
  struct Step {
    NavDirection dir;
    ui::Button* expected;
  };
  // The second Right from C finds nothing further and stays put. From C, Down reaches D, the one
  // button below the row, and Up from D returns to B, which is straight above it, rather than to
  // C.
  for (Step s : {Step{NavDirection::Right, b}, Step{NavDirection::Right, cc}, Step{NavDirection::Right, cc},
                 Step{NavDirection::Down, d}, Step{NavDirection::Up, b}, Step{NavDirection::Left, a}}) {
    ui->navigate(s.dir);
    EXPECT_EQ(ui->focused(), s.expected);
  }
  // Empties the record, so that the next check sees the calls from Enter alone.
  takeCalls();
  ui->keyDown(Key::Enter);
  ui->keyUp(Key::Enter);
  EXPECT_EQ(takeCalls(), (Calls{"press:A", "release:A", "click:A"}));
  // The pad follows the same path as the keyboard: the D-pad moves the focus from A to B, and A
  // clicks what is focused.
  ui->padButtonDown(PadButton::DpadRight);
  EXPECT_EQ(ui->focused(), b);
  ui->padButtonDown(PadButton::A);
  ui->padButtonUp(PadButton::A);
  EXPECT_EQ(takeCalls(), (Calls{"press:B", "release:B", "click:B"}));
}

// Focus starts on the screen's main button, not the top-left one (Exit, Back); under a
// dialog the main button cannot be reached and the dialog's buttons get the keys.
TEST_F(KeyboardGamepad, FocusStartsOnTheMainButton) {
  auto* c = canvas("Menu");
  ui::Button* back = button(c, "Back", 100, 650);
  ui::Button* play = button(c, "Play", 640, 360);
  play->focusFirst = true;
  // No key has been pressed and no focus set: the flag alone makes this button the focused one.
  EXPECT_EQ(ui->focused(), play);
  takeCalls();
  ui->keyDown(Key::Enter);
  ui->keyUp(Key::Enter);
  EXPECT_EQ(takeCalls(), (Calls{"press:Play", "release:Play", "click:Play"}));
  ui->navigate(NavDirection::Up);
  EXPECT_EQ(ui->focused(), back) << "the arrows move on from it";

  // Drops the focus that the arrows left on Back, so that the next checks start from the default
  // choice again.
  ui->setFocus(nullptr);
  auto* dialogCanvas = canvas("Dialogs", 10);
  panel(dialogCanvas, "Backdrop", 640, 360, 1280, 720);
  ui::Button* ok = button(dialogCanvas, "OK", 640, 300);
  EXPECT_EQ(ui->focused(), nullptr) << "the main button is under the dialog";
  ui->navigate(NavDirection::Down);
  EXPECT_EQ(ui->focused(), ok);
}

// Focus uses the same reachability as a finger: a button under a backdrop on a higher canvas is
// out.
TEST_F(KeyboardGamepad, FocusSkipsButtonsAFingerCannotReach) {
  auto* c = canvas("Level");
  ui::Button* pause = button(c, "Pause", 100, 600);
  auto* dialogCanvas = canvas("Dialogs", 10);
  panel(dialogCanvas, "Backdrop", 640, 360, 1280, 720);
  ui::Button* resume = button(dialogCanvas, "Resume", 640, 360);
  auto reachable = ui->reachableButtons();
  EXPECT_EQ(reachable, (std::vector<ui::Button*>{resume}));
  // Sets the focus on a covered button on purpose. The next arrow must leave it for one that can
  // be reached.
  ui->setFocus(pause);
  ui->navigate(NavDirection::Down);
  EXPECT_EQ(ui->focused(), resume);
  dialogCanvas->setActive(false);
  EXPECT_EQ(ui->reachableButtons(), (std::vector<ui::Button*>{pause}));
  EXPECT_EQ(ui->focused(), nullptr);  // the focused button went with its dialog
  ui->navigate(NavDirection::Up);
  EXPECT_EQ(ui->focused(), pause);
}

// A shortcut has first claim on an arrow key. If the key also moved the focus, driving with the
// arrows would highlight buttons on the way.
TEST_F(KeyboardGamepad, ArrowTakenByAShortcutDoesNotMoveTheFocus) {
  auto* c = canvas("Controls");
  shortcut(button(c, "Right", 350, 150), Key::Right);
  button(c, "Horn", 600, 150);
  ui->keyDown(Key::Right);
  EXPECT_EQ(ui->focused(), nullptr);
  EXPECT_EQ(takeCalls(), (Calls{"press:Right"}));
}

// The table holds plain function pointers, which these lambdas convert to because they capture
// nothing. Each press must show for exactly one step, although no key up is sent in between.
TEST_F(KeyboardGamepad, BackKeyFromEscapeAndThePad) {
  struct Case {
    const char* name;
    void (*press)(ui::UiInput&);
  };
  const Case cases[] = {
      {"escape", [](ui::UiInput& u) { u.keyDown(Key::Escape); }},
      {"pad B", [](ui::UiInput& u) { u.padButtonDown(PadButton::B); }},
      {"pad back", [](ui::UiInput& u) { u.padButtonDown(PadButton::Back); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.press(*ui);
    engine.step(1.0f / 60);
    EXPECT_TRUE(engine.input().backKeyDown());
    engine.step(1.0f / 60);
    EXPECT_FALSE(engine.input().backKeyDown());
  }
}

TEST_F(KeyboardGamepad, KeysReachTheEngineInput) {
  ui->keyDown(Key::P);
  engine.step(1.0f / 60);
  EXPECT_TRUE(engine.input().keyDown(Key::P));
  EXPECT_TRUE(engine.input().keyHeld(Key::P));
  // Nothing sends a key up for P in this test, so this call alone has to clear the held state in
  // the engine input.
  ui->releaseAll();  // focus lost: nothing stays held
  engine.step(1.0f / 60);
  EXPECT_FALSE(engine.input().keyHeld(Key::P));
}

// Follows one tilt through its sources: the A key gives -0.5, the stick overrides it with 1, and
// 0.04 lies inside the dead zone of 0.05, so the key that is still down counts again.
TEST_F(KeyboardGamepad, TiltFromKeysAndStick) {
  ui->keyDown(Key::A);
  EXPECT_FLOAT_EQ(engine.input().acceleration().x, -0.5f);
  ui->padAxis(PadAxis::LeftX, 1);  // the stick wins while it is off centre
  EXPECT_FLOAT_EQ(engine.input().acceleration().x, 1);
  ui->padAxis(PadAxis::LeftX, 0.04f);  // back in the dead zone: the key again
  EXPECT_FLOAT_EQ(engine.input().acceleration().x, -0.5f);
  ui->keyUp(Key::A);
  EXPECT_FLOAT_EQ(engine.input().acceleration().x, 0);
  // A tilt set directly (a scenario) stays while the emulation has nothing new to say.
  engine.input().setAcceleration({0.3f, 0, 0});
  // P has no part in tilting, so its events must not make the emulation write its own 0 over the
  // value set above.
  ui->keyDown(Key::P);
  ui->keyUp(Key::P);
  EXPECT_FLOAT_EQ(engine.input().acceleration().x, 0.3f);
}

// A is both a tilt key and this button's shortcut. The shortcut wins, so one key cannot steer in
// two ways at once.
TEST_F(KeyboardGamepad, TiltKeyTakenByAShortcutDoesNotTilt) {
  auto* c = canvas("Controls");
  shortcut(button(c, "Left", 150, 150), Key::A);
  ui->keyDown(Key::A);
  EXPECT_FLOAT_EQ(engine.input().acceleration().x, 0);
  EXPECT_EQ(takeCalls(), (Calls{"press:Left"}));
}

// Fields are looked up by their text names, so renaming a member means updating its described name
// and this list together.
TEST_F(KeyboardGamepad, ShortcutFieldsAreReflected) {
  const auto& t = ui::KeyShortcut::staticType();
  for (const char* name : {"key", "altKey", "padButton", "padAxis", "axisDirection", "axisThreshold"})
    EXPECT_NE(t.field(name), nullptr) << name;
}

}  // namespace
}  // namespace uitest
