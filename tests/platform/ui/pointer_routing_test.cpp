// Pointer routing: a finger or the mouse reaches the top-most active button under it, by
// canvas order and drawing order; press on down, release on up, click only when the
// pointer comes up over the button it went down on.
#include "ui_fixture.h"

#include "platform/ui/slider.h"
#include "platform/ui/tap_hole.h"

namespace uitest {
namespace {

using ui::kMousePointer;
using ui::touchPointer;

// Gives these tests their own suite name; the set-up and helpers come from the fixture unchanged.
class PointerRouting : public UiFixture {};

// A move within the button records nothing. The release point lies a little away from the press
// point but still over the button, so the click counts.
TEST_F(PointerRouting, PressReleaseClickWithTheButtonObject) {
  auto* c = canvas("Canvas");
  button(c, "Horn", 200, 200);
  ui->pointerDown(kMousePointer, px(200, 200));
  EXPECT_EQ(takeCalls(), (Calls{"press:Horn"}));
  ui->pointerMove(kMousePointer, px(210, 190));
  EXPECT_TRUE(takeCalls().empty());
  ui->pointerUp(kMousePointer, px(210, 190));
  EXPECT_EQ(takeCalls(), (Calls{"release:Horn", "click:Horn"}));
}

// The button that was pressed gets the release wherever the pointer comes up. Gas records nothing
// at all, because the pointer did not go down on it.
TEST_F(PointerRouting, UpAwayFromTheButtonReleasesWithoutClick) {
  auto* c = canvas("Canvas");
  button(c, "Brake", 200, 200);
  button(c, "Gas", 600, 200);
  ui->pointerDown(kMousePointer, px(200, 200));
  ui->pointerUp(kMousePointer, px(600, 200));  // over another button: still no click there
  EXPECT_EQ(takeCalls(), (Calls{"press:Brake", "release:Brake"}));
}

// The two buttons overlap at (310, 310), so both are under the pointer and the drawing order alone
// decides. In the second case the first canvas has order 5 against 0 and wins although it was made
// earlier.
TEST_F(PointerRouting, TopMostButtonWins) {
  struct Case {
    const char* name;
    int lowOrder, highOrder;      // canvas sorting orders of the first and second canvas
    bool sameCanvas;
    const char* expected;
  };
  const Case cases[] = {
      {"later sibling draws on top", 0, 0, true, "press:Second"},
      {"higher canvas order on top", 5, 0, false, "press:First"},
      {"equal orders: later canvas on top", 0, 0, false, "press:Second"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case starts from a fresh scene, so the recorder, which is an object of the scene, has
    // to be made again and rec pointed at it before the buttons are used.
    engine.newEmptyScene();
    recorderObject = engine.createObject("Recorder");
    rec = recorderObject->addComponent<Recorder>();
    auto* first = canvas("A", k.lowOrder);
    // For the sibling case both names refer to one canvas, and highOrder plays no part.
    auto* second = k.sameCanvas ? first : canvas("B", k.highOrder);
    button(first, "First", 300, 300);
    button(second, "Second", 320, 320);
    ui->pointerDown(kMousePointer, px(310, 310));
    ui->pointerUp(kMousePointer, px(310, 310));
    auto calls = takeCalls();
    // This has to stop the test, since front() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), k.expected);
  }
}

// If the inner canvas were sorted by its own order 0, Below on the order 1 canvas would win. It
// takes its place from the Hud at 5 instead.
TEST_F(PointerRouting, NestedCanvasIsPartOfItsParentsLayer) {
  auto* top = canvas("Hud", 5);
  engine::GameObject* inner = top->addChild("Inner");
  inner->addComponent<ui::Canvas>();  // order 0, but drawn with the Hud
  inner->addComponent<ui::RectTransform>()->setStretch();
  button(inner, "Camera", 300, 300);
  button(canvas("World", 1), "Below", 300, 300);
  ui->pointerDown(kMousePointer, px(300, 300));
  EXPECT_EQ(takeCalls(), (Calls{"press:Camera"}));
}

// Over was made later and would win the tap if it were active. Hidden, it must not even block the
// button beneath it.
TEST_F(PointerRouting, HiddenButtonIsUnreachable) {
  auto* c = canvas("Canvas");
  button(c, "Under", 300, 300);
  ui::Button* over = button(c, "Over", 300, 300);
  over->gameObject().setActive(false);
  ui->pointerDown(kMousePointer, px(300, 300));
  ui->pointerUp(kMousePointer, px(300, 300));
  EXPECT_EQ(takeCalls(), (Calls{"press:Under", "release:Under", "click:Under"}));

  c->setActive(false);  // the whole canvas hidden
  ui->pointerDown(kMousePointer, px(300, 300));
  ui->pointerUp(kMousePointer, px(300, 300));
  EXPECT_TRUE(takeCalls().empty());
  EXPECT_EQ(ui->hitTest(px(300, 300)).object, nullptr);
}

// The panel has no button of its own, yet it is drawn later and covers the screen, so it swallows
// the tap.
TEST_F(PointerRouting, PanelDrawnOverAButtonBlocksIt) {
  auto* c = canvas("Canvas");
  button(c, "Pause", 300, 300);
  engine::GameObject* dialog = panel(c, "Dialog", 640, 360, 1280, 720);
  ui->pointerDown(kMousePointer, px(300, 300));
  ui->pointerUp(kMousePointer, px(300, 300));
  EXPECT_TRUE(takeCalls().empty());
  // A backdrop that takes no input lets taps through.
  dialog->getComponent<ui::Image>()->raycastTarget = false;
  ui->pointerDown(kMousePointer, px(300, 300));
  EXPECT_EQ(takeCalls(), (Calls{"press:Pause"}));
}

// The hole opens the backdrop it belongs to and nothing else. While the pause dialog is hidden, a
// tap at (100, 600) falls through to Pause on the HUD; once that dialog is shown it stops the tap,
// because it has no hole of its own.
TEST_F(PointerRouting, HoleInABackdropPassesTapsThroughItsTreeOnly) {
  auto* hud = canvas("HUD");
  button(hud, "Pause", 100, 600);
  button(hud, "Gas", 1100, 100);
  auto* dialogs = canvas("Dialogs", 10);
  engine::GameObject* under = panel(dialogs, "Pause Dialog", 640, 360, 1280, 720);
  under->setActive(false);
  engine::GameObject* choice = panel(dialogs, "Control Dialog", 640, 360, 1280, 720);
  button(choice, "Tilt", 640, 360);
  panel(choice, "Hole", 100, 600, 150, 150)->addComponent<ui::TapHole>();
  EXPECT_EQ(ui->hitTest(px(100, 600)).button->gameObject().name(), "Pause");
  EXPECT_EQ(ui->hitTest(px(1100, 100)).object, choice)
      << "beside the hole the backdrop still stops taps";
  EXPECT_EQ(ui->hitTest(px(640, 360)).button->gameObject().name(), "Tilt");
  // A dialog drawn beneath the pierced one is not pierced.
  under->setActive(true);
  EXPECT_EQ(ui->hitTest(px(100, 600)).object, under);
}

// A hit reports both the object that was struck and the button it belongs to. The label is a child
// drawn over its button, so the object is the label while the press goes to Play.
TEST_F(PointerRouting, LabelOnAButtonReachesTheButton) {
  auto* c = canvas("Canvas");
  ui::Button* b = button(c, "Play", 300, 300, 200, 80);
  engine::GameObject* label = panel(&b->gameObject(), "Label", 100, 40, 200, 80);  // fills the button
  label->addComponent<ui::Text>()->text = "PLAY";
  EXPECT_EQ(ui->hitTest(px(300, 300)).object, label);
  EXPECT_EQ(ui->hitTest(px(300, 300)).button, b);
  ui->pointerDown(kMousePointer, px(300, 300));
  EXPECT_EQ(takeCalls(), (Calls{"press:Play"}));
}

// A locked button still covers what is beneath it: the tap is used up, and Under must not receive
// it.
TEST_F(PointerRouting, NonInteractableButtonTakesThePointerButDoesNothing) {
  auto* c = canvas("Canvas");
  button(c, "Under", 300, 300);
  button(c, "Locked", 300, 300)->interactable = false;
  ui->pointerDown(kMousePointer, px(300, 300));
  ui->pointerUp(kMousePointer, px(300, 300));
  EXPECT_TRUE(takeCalls().empty());
}

// Each pointer remembers its own button, so the two holds can overlap and end one by one without
// mixing up their calls.
TEST_F(PointerRouting, FingersAreTrackedApart) {
  auto* c = canvas("Canvas");
  button(c, "Gas", 1100, 150);
  button(c, "Left", 150, 150);
  ui->pointerDown(touchPointer(0), px(1100, 150));
  ui->pointerDown(touchPointer(1), px(150, 150));
  ui->pointerUp(touchPointer(0), px(1100, 150));
  ui->pointerUp(touchPointer(1), px(150, 150));
  EXPECT_EQ(takeCalls(), (Calls{"press:Gas", "press:Left", "release:Gas", "click:Gas", "release:Left", "click:Left"}));
  // The mouse and the first finger need different ids, or one would overwrite the other's hold.
  EXPECT_NE(touchPointer(0), kMousePointer);
}

// The button counts as held while either pointer is down, so lifting the finger records nothing
// and the mouse, the last to let go, brings both release and click.
TEST_F(PointerRouting, TwoHoldersReleaseOnlyWhenTheLastLetsGo) {
  auto* c = canvas("Canvas");
  button(c, "Gas", 300, 300);
  ui->pointerDown(touchPointer(0), px(300, 300));
  ui->pointerDown(kMousePointer, px(300, 300));
  EXPECT_EQ(takeCalls(), (Calls{"press:Gas"}));
  ui->pointerUp(touchPointer(0), px(300, 300));
  EXPECT_TRUE(takeCalls().empty());
  ui->pointerUp(kMousePointer, px(300, 300));
  EXPECT_EQ(takeCalls(), (Calls{"release:Gas", "click:Gas"}));
}

// Screen pixels run down from the top while canvas units run up from the bottom. At twice the
// canvas size, (1180, 620) becomes x 1180 * 2 = 2360 and y (720 - 620) * 2 = 200.
TEST_F(PointerRouting, ScreenPixelsFollowTheCanvasScale) {
  ui::Canvas::setScreenSize({2560, 1440});
  auto* c = canvas("Canvas");
  button(c, "Map", 1180, 620);  // near the top right in canvas units
  ui->pointerDown(kMousePointer, {2360, 200});
  EXPECT_EQ(takeCalls(), (Calls{"press:Map"}));
  ui->pointerUp(kMousePointer, {2360, 200});
  takeCalls();
  ui->pointerDown(kMousePointer, {1180, 620});  // the same numbers as pixels miss it
  EXPECT_TRUE(takeCalls().empty());
}

TEST_F(PointerRouting, HandlerThatHidesItsButtonStillGetsItsRelease) {
  auto* c = canvas("Canvas");
  ui::Button* b = button(c, "Ok", 300, 300);
  // Replaces the recording handler for press, which is why the calls start with "hide:Ok" and hold
  // no "press:Ok".
  b->onPress.clear();
  b->bind(ui::ButtonEvent::Press, rec, "hideSelf");
  ui->pointerDown(kMousePointer, px(300, 300));
  ui->pointerUp(kMousePointer, px(300, 300));
  EXPECT_EQ(takeCalls(), (Calls{"hide:Ok", "release:Ok"}));  // no click on a hidden button
}

// The pointer is still down when its button is freed, so the router must drop the hold rather than
// call into the old component.
TEST_F(PointerRouting, DestroyedButtonIsForgotten) {
  auto* c = canvas("Canvas");
  ui::Button* b = button(c, "Gone", 300, 300);
  ui->pointerDown(kMousePointer, px(300, 300));
  takeCalls();
  engine.destroy(&b->gameObject());
  engine.step(1.0f / 60);  // freed at the end of the frame
  ui->pointerUp(kMousePointer, px(300, 300));
  EXPECT_TRUE(takeCalls().empty());
}

TEST_F(PointerRouting, SceneChangeDropsHeldButtonsWithoutCalls) {
  auto* c = canvas("Canvas");
  button(c, "Gas", 300, 300);
  ui->pointerDown(kMousePointer, px(300, 300));
  takeCalls();
  // The router is told of the unload directly while the scene stays in place. The button still
  // exists at the pointer up, so the silence comes from the dropped hold.
  ui->sceneUnloading(engine, *engine.activeScene());
  ui->pointerUp(kMousePointer, px(300, 300));
  EXPECT_TRUE(takeCalls().empty());
}

// Letting go of everything is not a tap: the button gets its release but no click, and the later
// pointer up finds nothing held.
TEST_F(PointerRouting, ReleaseAllLetsGoWithoutClicks) {
  auto* c = canvas("Canvas");
  button(c, "Gas", 300, 300);
  ui->pointerDown(kMousePointer, px(300, 300));
  ui->releaseAll();
  ui->pointerUp(kMousePointer, px(300, 300));
  EXPECT_EQ(takeCalls(), (Calls{"press:Gas", "release:Gas"}));
}

TEST_F(PointerRouting, SliderFollowsTheDrag) {
  auto* c = canvas("Canvas");
  engine::GameObject* o = panel(c, "Sensitivity", 640, 360, 400, 40);  // x 440..840
  auto* slider = o->addComponent<ui::Slider>();
  slider->minValue = 0;
  slider->maxValue = 2;
  // The slider spans 400 units from x 440, so 540 is a quarter of the way, and a quarter of the
  // range 0..2 is 0.5.
  ui->pointerDown(kMousePointer, px(540, 360));
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  ui->pointerMove(kMousePointer, px(2000, 100));  // past the end, off the slider
  EXPECT_FLOAT_EQ(slider->value(), 2);
  ui->pointerUp(kMousePointer, px(2000, 100));
  // If the slider still followed the pointer, this move to its left end would set it to 0.
  ui->pointerMove(kMousePointer, px(440, 360));  // no longer held
  EXPECT_FLOAT_EQ(slider->value(), 2);
}

// A component that takes raw pointer events instead of button calls, and notes each one with its
// place so that order and position can be checked together.
class Wheel : public engine::Component, public ui::PointerReceiver {
  HW_COMPONENT(Wheel)
 public:
  std::vector<std::string> seen;
  void pointerDown(const ui::PointerEvent& e) override { seen.push_back("down " + where(e)); }
  void pointerDrag(const ui::PointerEvent& e) override { seen.push_back("drag " + where(e)); }
  void pointerUp(const ui::PointerEvent& e) override { seen.push_back("up " + where(e)); }

 private:
  // Gives the horizontal distance from the centre of the receiver's rectangle in whole canvas
  // units; the cast drops any fraction.
  static std::string where(const ui::PointerEvent& e) {
    return std::to_string(static_cast<int>(e.canvas.x - e.rect.center().x));
  }
};
void Wheel::describe(engine::Describer<Wheel>&) {}
HW_REGISTER(Wheel)

TEST_F(PointerRouting, ReceiverFollowsItsPointerAnywhere) {
  auto* c = canvas("Canvas");
  engine::GameObject* o = panel(c, "SteeringWheel", 200, 200, 200, 200);
  auto* wheel = o->addComponent<Wheel>();
  // The wheel's centre is at x 200, so 250 is noted as 50 and 500 as 300. Finger 4 passes right
  // over the wheel but leaves no entry, since drags belong to the finger that went down.
  ui->pointerDown(touchPointer(3), px(250, 200));
  ui->pointerMove(touchPointer(3), px(500, 200));  // far outside: still its drag
  ui->pointerMove(touchPointer(4), px(200, 200));  // another finger that never went down
  ui->pointerUp(touchPointer(3), px(500, 200));
  EXPECT_EQ(wheel->seen, (std::vector<std::string>{"down 50", "drag 300", "up 300"}));
}

}  // namespace
}  // namespace uitest
