// What the input router and the bindings hold across frames may be destroyed meanwhile: the
// focused button, a button a finger holds, a binding's target. They read as gone from the
// end of that frame, and a new component made at the freed address is not taken for the
// old one.
#include <gtest/gtest.h>

#include <cstddef>

#include "ui_fixture.h"

namespace uitest {
namespace {

using engine::Key;

// Always made in the same storage: the next one made after a free is at the freed address.
class Doorbell : public engine::Component {
  HW_COMPONENT(Doorbell)
 public:
  static void* operator new(std::size_t size) {
    EXPECT_LE(size, sizeof(room));
    return room;
  }
  static void operator delete(void*) {}
  int rings = 0;
  void Ring() { ++rings; }

 private:
  alignas(std::max_align_t) static inline unsigned char room[256];
};

void Doorbell::describe(engine::Describer<Doorbell>& d) { d.operation("Ring", &Doorbell::Ring); }
HW_REGISTER(Doorbell)

using GoneTargets = UiFixture;

TEST_F(GoneTargets, BindingToADestroyedTargetDoesNotCallItsSuccessor) {
  auto* c = canvas("Menu");
  ui::Button* b = button(c, "Bell", 640, 360);
  engine::GameObject* house = engine.createObject("House");
  Doorbell* bell = house->addComponent<Doorbell>();
  b->bind(ui::ButtonEvent::Click, bell, "Ring");
  b->click();
  EXPECT_EQ(bell->rings, 1);

  engine.destroy(house);
  frames(1);
  Doorbell* next = engine.createObject("Next house")->addComponent<Doorbell>();
  ASSERT_EQ(static_cast<void*>(next), static_cast<void*>(bell)) << "the same address";
  b->click();
  EXPECT_EQ(next->rings, 0) << "the binding was to the old bell";
  EXPECT_EQ(takeCalls(), (Calls{"press:Bell", "release:Bell", "click:Bell", "press:Bell",
                                "release:Bell", "click:Bell"}))
      << "the button's other bindings still work";
}

// Buttons come from the ordinary allocator: new ones are made until one reuses the freed
// address (at once, without a sanitizer's quarantine). Whether or not one does, the router
// must not treat any of them as the old one.
TEST_F(GoneTargets, FocusedButtonDestroyedLeavesNoFocusBehind) {
  auto* c = canvas("Menu");
  button(c, "First", 300, 360);
  ui::Button* doomed = button(c, "Doomed", 640, 360);
  ui->setFocus(doomed);
  ASSERT_EQ(ui->focused(), doomed);
  engine.destroy(&doomed->gameObject());
  frames(1);
  EXPECT_EQ(ui->focused(), nullptr);
  for (int i = 0; i < 32; ++i) {
    ui::Button* made = button(c, "New" + std::to_string(i), 900, 100 + 10.0f * i, 10, 10);
    EXPECT_NE(ui->focused(), made) << "made " << i << (made == doomed ? " at the old address" : "");
  }
  takeCalls();
  ui->keyDown(Key::Enter);
  ui->keyUp(Key::Enter);
  EXPECT_EQ(takeCalls(), Calls{}) << "Enter has nothing focused to click";
  ui->navigate(ui::NavDirection::Left);
  EXPECT_NE(ui->focused(), nullptr) << "the arrows find a live button again";
}

TEST_F(GoneTargets, HeldButtonDestroyedIsNeitherReleasedNorClicked) {
  auto* c = canvas("Menu");
  ui::Button* doomed = button(c, "Doomed", 640, 360);
  ui->pointerDown(ui::kMousePointer, px(640, 360));
  EXPECT_EQ(takeCalls(), Calls{"press:Doomed"});
  engine.destroy(&doomed->gameObject());
  frames(1);
  // A new button where the old one was, at the same place on the screen.
  for (int i = 0; i < 8; ++i) button(c, "New", 640, 360);
  ui->pointerUp(ui::kMousePointer, px(640, 360));
  EXPECT_EQ(takeCalls(), Calls{}) << "the old button's release went nowhere";
  ui->pointerDown(ui::kMousePointer, px(640, 360));
  ui->pointerUp(ui::kMousePointer, px(640, 360));
  EXPECT_EQ(takeCalls(), (Calls{"press:New", "release:New", "click:New"}));
}

}  // namespace
}  // namespace uitest
