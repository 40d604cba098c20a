// CanvasFit: the design width is kept on narrow windows, the height on wide ones.
#include "front-end/canvas_fit.h"
#include "front-end/front_end_world.h"
#include "platform/ui/canvas.h"

namespace {

// Checks the canvas size CanvasFit chooses for a window, first as plain arithmetic and then on
// real screens. The table calls referenceFor directly; ScreenFitTest opens four front-end screens
// in a 4:3 window and requires the rectangle of each active button to lie inside the resulting
// canvas.
TEST(CanvasFit, ReferenceForWindowShapes) {
  struct Case {
    const char* name;
    engine::Vec2 px, reference;
  };
  // Narrower windows keep 1280 across and grow in height: 1024x768 gives 1280 * 768 / 1024 = 960.
  // An empty window falls back to the design size.
  const Case cases[] = {
      {"the design shape", {1280, 720}, {1280, 720}},
      {"larger, same shape", {1920, 1080}, {1280, 720}},
      {"wider", {2400, 1080}, {1280, 720}},
      {"4:3", {1024, 768}, {1280, 960}},
      {"portrait", {720, 1280}, {1280, 2275.5557f}},
      {"no window yet", {0, 0}, {1280, 720}},
  };
  frontend::CanvasFit fit;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Vec2 r = fit.referenceFor(c.px);
    EXPECT_FLOAT_EQ(r.x, c.reference.x);
    EXPECT_NEAR(r.y, c.reference.y, 0.01f);
  }
}

class ScreenFitTest : public fetest::FrontEndWorld {
 protected:
  // The screen size is set on the class, not on a canvas, so it is put back for later tests.
  void TearDown() override {
    ui::Canvas::setScreenSize({1280, 720});
    FrontEndWorld::TearDown();
  }
};

TEST_F(ScreenFitTest, EveryButtonStaysOnANarrowWindow) {
  ui::Canvas::setScreenSize({1024, 768});
  for (int s : {fetest::kMainMenu, fetest::kModeSelection, fetest::kLevelSelection, fetest::kVehicleSelection}) {
    SCOPED_TRACE(s);
    open(s);
    frames();
    for (ui::Button* b : ui::Button::activeButtons(engine)) {
      auto* rt = b->getComponent<ui::RectTransform>();
      ASSERT_NE(rt, nullptr);
      const ui::Rect r = rt->canvasRect();
      EXPECT_GE(r.x, 0) << b->gameObject().name();
      EXPECT_LE(r.x + r.w, 1280.5f) << b->gameObject().name();
      EXPECT_GE(r.y, 0) << b->gameObject().name();
      EXPECT_LE(r.y + r.h, 960.5f) << b->gameObject().name();
    }
  }
}

}  // namespace
