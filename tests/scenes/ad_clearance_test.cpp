// Every screen keeps what the player presses or reads clear of the ads: no button, text or
// touch area of any screen or dialog overlaps the bottom banner, and none of the level's
// (HUD and dialogs, where the medium rectangle is shown) overlaps the medium rectangle, at
// the window sizes players use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/map_manager.h"
#include "monetisation/ad_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/packages/ads-sdk/ad_view_layout.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "scene_world.h"

namespace {

using engine::GameObject;
using ui::Rect;
using engine::Vec2;

struct Screen {
  const char* name;
  bool mRec;  // the medium rectangle can be up on it
};
const Screen kScreens[] = {
    {"MainMenu", false}, {"ModeSelection", false}, {"LevelSelection", false}, {"VehicleSelection", false},
    {"Level", true},
};
const Vec2 kWindows[] = {{800, 450}, {1280, 720}, {1920, 1080}, {1024, 768}, {800, 600}, {2560, 1080}};

std::string path(const GameObject* o) {
  std::string p = o->name();
  for (const GameObject* up = o->parent(); up; up = up->parent()) p = up->name() + "/" + p;
  return p;
}

class AdClearance : public scenetest::SceneWorld {
 protected:
  // The canvas an element is laid out on.
  static const ui::Canvas* canvasOf(const GameObject* o) {
    for (; o; o = o->parent())
      if (auto* c = o->getComponent<ui::Canvas>()) return c;
    return nullptr;
  }

  // Everything on the screen that the player presses or reads, shown now or later (dialogs,
  // the other control modes), in window pixels.
  struct Element {
    const GameObject* object;
    Rect px;
  };
  std::vector<Element> elements(Vec2 window) const {
    std::vector<Element> out;
    auto visit = [&](auto& self, const GameObject& o) -> void {
      add(o, window, out);
      for (const auto& child : o.children()) self(self, *child);
    };
    for (const auto& root : engine.activeScene()->roots())
      if (root->name() != "Overlay Probe") visit(visit, *root);
    return out;
  }
  static void add(const GameObject& o, Vec2 window, std::vector<Element>& out) {
    const ui::Canvas* canvas = canvasOf(&o);
    auto* rt = o.getComponent<ui::RectTransform>();
    if (!canvas || !rt) return;
    auto* text = o.getComponent<ui::Text>();
    auto* image = o.getComponent<ui::Image>();
    const bool pressed = o.getComponent<ui::Button>() || (image && image->raycastTarget);
    const bool read = text && !text->text.empty();
    if (!pressed && !read) return;
    const float scale = canvas->scaleFor(window);
    const Rect r = rt->canvasRect();
    const Rect px{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
    // Backdrops that cover the whole window (screen backgrounds, dialog shades) stop taps
    // to what lies beneath; they are not controls.
    if (px.w >= window.x && px.h >= window.y) return;
    out.push_back({&o, px});
  }

};

TEST_F(AdClearance, NoControlOrNumberUnderTheBannerOrTheMediumRectangle) {
  const monetisation::AdSettings ads;  // the positions the game ships with
  for (const Screen& s : kScreens) {
    load(s.name);
    // A canvas made as the ad overlay makes its own.
    const ui::Canvas* overlayCanvas = ui::makeCanvas(*engine.createObject("Overlay Probe"), 1000);
    for (Vec2 window : kWindows) {
      ui::Canvas::setScreenSize(window);
      engine.step(1.0f / 60);  // screens fit their canvases to the window
      const float scale = overlayCanvas->scaleFor(window);
      const Rect overlay = overlayCanvas->rootRect(window);
      auto toPx = [scale](Rect r) { return Rect{r.x * scale, r.y * scale, r.w * scale, r.h * scale}; };
      const Rect banner = toPx(ads::viewRect(ads::AdFormat::Banner, ads.bannerPositions.front(), overlay));
      const Rect mRec = toPx(ads::viewRect(ads::AdFormat::MRec, ads.mRecPosition, overlay));
      for (const Element& e : elements(window)) {
        EXPECT_FALSE(e.px.overlaps(banner)) << s.name << " " << window.x << "x" << window.y << ": "
                                            << path(e.object) << " under the banner";
        if (s.mRec) {
          EXPECT_FALSE(e.px.overlaps(mRec)) << s.name << " " << window.x << "x" << window.y << ": "
                                            << path(e.object) << " under the medium rectangle";
        }
      }
    }
  }
}

// The level selection's "no video" warning appears right after a tap on a tile's Watch-ad
// button: it must not lie over that row of tiles.
TEST_F(AdClearance, TheVideoWarningLiesClearOfEveryLevelTile) {
  load("LevelSelection");
  GameObject* warning = engine.find("LevelSelectionCanvas/VideoWarning");
  ASSERT_NE(warning, nullptr);
  for (Vec2 window : kWindows) {
    ui::Canvas::setScreenSize(window);
    engine.step(1.0f / 60);
    const Rect said = warning->getComponent<ui::RectTransform>()->canvasRect();
    int tiles = 0;
    for (const char* group : {"LevelSelectionCanvas/Levels", "LevelSelectionCanvas/levelsLock"}) {
      for (const auto& tile : engine.find(group)->children()) {
        ++tiles;
        EXPECT_FALSE(said.overlaps(tile->getComponent<ui::RectTransform>()->canvasRect()))
            << window.x << "x" << window.y << ": over " << tile->name();
      }
    }
    EXPECT_EQ(tiles, 30);
  }
}

// The full map is drawn above the banner's strip at every window size, so its lowest row
// is never covered.
TEST_F(AdClearance, TheFullMapLiesAboveTheBanner) {
  const monetisation::AdSettings ads;
  load("Level");
  GameObject* mapCamera = engine.find("Map Camera");
  ASSERT_NE(mapCamera, nullptr);
  auto* map = engine.findObjectOfType<level::MapManager>();
  ASSERT_NE(map, nullptr);
  map->zoom();
  const ui::Canvas* overlayCanvas = ui::makeCanvas(*engine.createObject("Overlay Probe"), 1000);
  for (Vec2 window : kWindows) {
    ui::Canvas::setScreenSize(window);
    engine.step(1.0f / 60);
    ASSERT_TRUE(mapCamera->activeInHierarchy());
    const float scale = overlayCanvas->scaleFor(window);
    const Rect banner = ads::viewRect(ads::AdFormat::Banner, ads.bannerPositions.front(), overlayCanvas->rootRect(window));
    const float bannerTopPx = (banner.y + banner.h) * scale;
    const Rect view = mapCamera->getComponent<render::Camera>()->rect;
    EXPECT_GE(view.y * window.y + 0.5f, bannerTopPx) << window.x << "x" << window.y;
    EXPECT_NEAR(view.y + view.h, 1.0f, 1e-5f) << window.x << "x" << window.y;
  }
}

}  // namespace
