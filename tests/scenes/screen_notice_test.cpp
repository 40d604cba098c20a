// The one-line screen notice (a link that cannot be opened) is read on every screen that can
// raise it: it lies over no button or text of the screen, at the window sizes players use
// (it used to sit on the main menu's title, yellow over white letters).
#include <gtest/gtest.h>

#include <string>

#include "game-state/screen_actions.h"
#include "game-state/screen_notice.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/gui_label.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "scene_world.h"

namespace {

using engine::GameObject;
using ui::Rect;
using engine::Vec2;

const ui::Canvas* canvasOf(const GameObject* o) {
  for (; o; o = o->parent())
    if (auto* c = o->getComponent<ui::Canvas>()) return c;
  return nullptr;
}

class ScreenNoticePlace : public scenetest::SceneWorld {
 protected:
  // Buttons and texts shown now, in window pixels, checked against the notice's rectangle.
  void expectClear(const GameObject& o, Vec2 window, const Rect& notice, const std::string& where) {
    if (!o.activeInHierarchy()) return;
    const ui::Canvas* canvas = canvasOf(&o);
    auto* rt = o.getComponent<ui::RectTransform>();
    auto* text = o.getComponent<ui::Text>();
    const bool shown = o.getComponent<ui::Button>() || (text && !text->text.empty());
    if (canvas && rt && shown) {
      const float scale = canvas->scaleFor(window);
      const Rect r = rt->canvasRect();
      // Canvas rectangles grow upwards from the bottom; labels count down from the top.
      const Rect px{r.x * scale, window.y - (r.y + r.h) * scale, r.w * scale, r.h * scale};
      // Backdrops that cover the whole window are not controls.
      if (px.w < window.x || px.h < window.y) {
        EXPECT_FALSE(px.overlaps(notice)) << where << ": the notice lies over " << o.name();
      }
    }
    for (const auto& child : o.children()) expectClear(*child, window, notice, where);
  }
};

TEST_F(ScreenNoticePlace, ClearOfEveryButtonAndText) {
  const Vec2 windows[] = {{800, 450}, {1280, 720}, {1920, 1080}, {1024, 768}, {800, 600}};
  for (const char* screen : {"MainMenu", "ModeSelection", "LevelSelection", "VehicleSelection", "Level"}) {
    load(screen);
    for (Vec2 window : windows) {
      ui::Canvas::setScreenSize(window);
      gamestate::ScreenNotice::show(engine, gamestate::kLinkFailed);
      frames();
      const std::string where = std::string(screen) + " " + std::to_string(static_cast<int>(window.x)) + "x" +
                                std::to_string(static_cast<int>(window.y));
      const render::GuiLabel* line = nullptr;
      for (const auto& label : render::Gui::labels(engine, engine.time().frameCount))
        if (label.text == gamestate::kLinkFailed) line = &label;
      ASSERT_NE(line, nullptr) << where;
      for (const auto& root : engine.activeScene()->roots()) expectClear(*root, window, line->rect, where);
    }
  }
}

}  // namespace
