// The widget kit: where a definition places its element, what a button and a dialog are
// made of, and that a caption never takes the tap from its button.
#include "ui_fixture.h"

#include "platform/ui/key_shortcut.h"
#include "platform/ui/widgets.h"

namespace uitest {
namespace {

using engine::Key;
using ui::Rect;
using engine::Vec2;

// Tests of the functions that build UI elements from a definition. Each test starts from an empty
// 1280x720 scene with one stretched canvas, builds under it, then reads back what was made: the
// laid-out rectangle, the components and children, or the calls the fixture's recorder took from a
// simulated tap.
class Widgets : public UiFixture {
 protected:
  // The base makes the empty scene, so the canvas has to be created after it.
  void SetUp() override {
    UiFixture::SetUp();
    root = canvas("Canvas");
  }
  static Rect rectOf(engine::GameObject* o) { return o->getComponent<ui::RectTransform>()->canvasRect(); }
  engine::GameObject* root = nullptr;
};

void expectRect(const Rect& r, const Rect& want, const std::string& what) {
  EXPECT_FLOAT_EQ(r.x, want.x) << what;
  EXPECT_FLOAT_EQ(r.y, want.y) << what;
  EXPECT_FLOAT_EQ(r.w, want.w) << what;
  EXPECT_FLOAT_EQ(r.h, want.h) << what;
}

TEST_F(Widgets, DefinitionsPlaceTheirElementOnTheCanvas) {
  struct Case {
    const char* what;
    ui::ElementDef def;
    Rect want;  // canvas units of the 1280x720 canvas, y up
  };
  // The corner anchor at (1280, 0) plus (-100, 140) puts the pivot at (1180, 140); less half the
  // size, (70, 100), that is (1110, 40). Pinned by its top left, the third case has its top at 720
  // - 30 = 690 and its bottom at 690 - 96 = 594. In the stretched case the size of 1x1 plays no
  // part: the inset alone gives 1280 - 20 by 720 - 20.
  const Case cases[] = {
      {"centred by default", {.name = "a", .size = {200, 100}}, {540, 310, 200, 100}},
      {"centre pivot on a corner anchor", {.name = "b", .anchor = ui::kBottomRight, .at = {-100, 140},
       .size = {140, 200}},
       {1110, 40, 140, 200}},
      {"corner pinned to a corner",
       {.name = "c", .anchor = ui::kTopLeft, .pivot = ui::kTopLeft, .at = {30, -30}, .size = {180, 96}},
       {30, 594, 180, 96}},
      {"stretched with an inset", {.name = "d", .size = {1, 1}, .stretch = true, .inset = 10}, {10, 10, 1260, 700}},
  };
  for (const Case& c : cases) expectRect(rectOf(ui::element(root, c.def)), c.want, c.what);
}

TEST_F(Widgets, ButtonCarriesItsCaptionKeysAndLook) {
  ui::Button* b = ui::button(root, {.name = "Play", .text = "PLAY", .size = {420, 140},
                                        .color = ui::palette::accent,
                                        .cornerRadius = ui::kRoundBySize, .key = Key::P, .altKey = Key::Enter});
  engine::GameObject& o = b->gameObject();
  EXPECT_EQ(o.name(), "Play");
  // The radius follows the height of 140, giving 30.8, and not the width of 420.
  EXPECT_FLOAT_EQ(o.getComponent<ui::Image>()->cornerRadius, 140 * 0.22f);
  auto* keys = o.getComponent<ui::KeyShortcut>();
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->key, Key::P);
  EXPECT_EQ(keys->altKey, Key::Enter);
  engine::GameObject* caption = o.findChild("Label");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->getComponent<ui::Text>()->text, "PLAY");

  ui::Button* plain = ui::button(root, {.name = "Card"});
  EXPECT_EQ(plain->gameObject().childCount(), 0) << "no caption, no Label";
  EXPECT_EQ(plain->gameObject().getComponent<ui::KeyShortcut>(), nullptr);
}

TEST_F(Widgets, ATapOnACaptionReachesItsButton) {
  ui::Button* b = ui::button(root, {.name = "Go", .text = "GO", .size = {300, 100}});
  // Only Click is bound, so the press and release of the tap leave no entries. The button is
  // centred by default, which puts (640, 360) in its middle.
  b->bind(ui::ButtonEvent::Click, rec, "clicked");
  ui->pointerDown(0, px(640, 360));
  ui->pointerUp(0, px(640, 360));
  EXPECT_EQ(takeCalls(), Calls{"click:Go"});
}

TEST_F(Widgets, DialogIsHiddenWithItsMessageFirstInTheBox) {
  ui::Dialog d = ui::dialog(root, {.name = "Exit", .title = "Exit", .message = "Leave?", .boxName = "Panel"});
  EXPECT_FALSE(d.root->activeSelf());
  EXPECT_EQ(d.root->child(0), d.box);
  EXPECT_EQ(d.box->name(), "Panel");
  // Comparing pointers proves that the box's first child holds the very text component the dialog
  // hands back, not just one with equal words.
  EXPECT_EQ(d.box->child(0)->getComponent<ui::Text>(), d.message);
  EXPECT_EQ(d.message->text, "Leave?");
  EXPECT_EQ(d.title->text, "Exit");
  // The backdrop covers the screen so taps stop there.
  d.root->setActive(true);
  expectRect(rectOf(d.root), {0, 0, 1280, 720}, "backdrop");
  EXPECT_TRUE(d.root->getComponent<ui::Image>()->raycastTarget);
}

}  // namespace
}  // namespace uitest
