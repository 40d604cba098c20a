// Draws the test yard in a real window at both quality presets through the counted-run
// path (--frames N --screenshot FILE), then checks the saved pictures: something was
// drawn, the HUD text shows, and the tower's shadow darkens the ground only with shadows.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_api.h"
#include "platform/render/msaa_target.h"
#include "platform/render/window.h"
#include "platform/render/png_file.h"
#include "platform/render/quality.h"
#include "platform/render/render_system.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/render/run_window.h"
#include "platform/render/test_yard.h"

namespace render {
namespace {

constexpr int kW = 1280, kH = 720;

std::string shotPath(int quality) { return std::string(HW_SHOT_DIR) + "/yard_q" + std::to_string(quality) + ".png"; }

struct Shot {
  RgbaImage image;
  engine::Vec2 shadowed, sunlit;  // probe points in picture pixels (y down)
  int status = -1;
};

Shot drawYard(int quality) {
  engine::EngineConfig cfg;
  cfg.headless = false;
  engine::Engine eng(cfg);
  eng.buildList().add(0, "Yard", buildTestYard);
  eng.loadSceneNow(0);
  RunDef def;
  def.window.vsync = false;
  def.quality = quality;
  def.frames = 3;
  def.screenshot = shotPath(quality);
  Shot shot;
  shot.status = runWindow(eng, def);
  shot.image = readPng(def.screenshot);
  auto* cam = eng.find("Main Camera")->getComponent<Camera>();
  YardProbes probes = testYardProbes();
  for (auto [world, out] : {std::pair{probes.shadowed, &shot.shadowed}, std::pair{probes.sunlit, &shot.sunlit}}) {
    engine::Vec3 s = cam->worldToScreenPoint(world, {kW, kH});
    *out = {s.x, static_cast<float>(kH) - s.y};
  }
  return shot;
}

// Mean brightness (0..255) of the 7x7 pixels around a point.
float brightness(const RgbaImage& img, engine::Vec2 at) {
  float sum = 0;
  int n = 0;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
      if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
      const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
      sum += (p[0] + p[1] + p[2]) / 3.0f;
      ++n;
    }
  return n ? sum / static_cast<float>(n) : 0;
}

class YardPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Log::setEcho(true);
    low_ = new Shot(drawYard(3));
    high_ = new Shot(drawYard(4));
  }
  static void TearDownTestSuite() {
    delete low_;
    delete high_;
  }
  static Shot* low_;
  static Shot* high_;
};
Shot* YardPictures::low_ = nullptr;
Shot* YardPictures::high_ = nullptr;

TEST_F(YardPictures, BothPresetsDrawAFullPicture) {
  for (const Shot* s : {low_, high_}) {
    ASSERT_EQ(s->status, 0);
    ASSERT_EQ(s->image.width, kW);
    ASSERT_EQ(s->image.height, kH);
    // A blank or one-colour frame has few colours; the yard has sky, ground, a truck, a map.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < s->image.pixels.size(); i += 4 * 37)
      colours.insert(s->image.pixels[i] << 16 | s->image.pixels[i + 1] << 8 | s->image.pixels[i + 2]);
    EXPECT_GT(colours.size(), 200u);
  }
}

TEST_F(YardPictures, HudTextIsDrawnOverTheScene) {
  // The title sits in the top-left corner in white: some of its pixels are near white,
  // which nothing else in that part of the sky is.
  for (const Shot* s : {low_, high_}) {
    int white = 0;
    for (int y = 16; y < 64; ++y)
      for (int x = 24; x < 444; ++x) {
        const std::uint8_t* p = &s->image.pixels[(static_cast<std::size_t>(y) * kW + x) * 4];
        if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++white;
      }
    EXPECT_GT(white, 300);
  }
}

TEST_F(YardPictures, TheTowerShadowFallsOnlyWithShadowsOn) {
  for (const Shot* s : {low_, high_}) {
    ASSERT_GT(s->shadowed.x, 10); ASSERT_LT(s->shadowed.x, kW - 10);
    ASSERT_GT(s->shadowed.y, 10); ASSERT_LT(s->shadowed.y, kH - 10);
    ASSERT_GT(s->sunlit.x, 10); ASSERT_LT(s->sunlit.x, kW - 10);
    ASSERT_GT(s->sunlit.y, 10); ASSERT_LT(s->sunlit.y, kH - 10);
  }
  float lowShade = brightness(low_->image, low_->shadowed);
  float highShade = brightness(high_->image, high_->shadowed);
  float lowSun = brightness(low_->image, low_->sunlit);
  float highSun = brightness(high_->image, high_->sunlit);
  // Without shadows the two ground points look alike; with them the shadowed one darkens.
  EXPECT_NEAR(lowShade, lowSun, lowSun * 0.1f);
  EXPECT_LT(highShade, lowShade * 0.8f)
      << "shadow probe at pixel " << high_->shadowed.x << ", " << high_->shadowed.y;
  EXPECT_NEAR(highSun, lowSun, lowSun * 0.05f)
      << "sun probe at pixel " << high_->sunlit.x << ", " << high_->sunlit.y;
}

TEST(Antialiasing, ARefusedSampleCountFallsBackToFewerAndNoneDrawsStraightOntoTheWindow) {
  engine::EngineConfig cfg;
  cfg.headless = false;
  engine::Engine eng(cfg);
  Window window;
  WindowDef def;
  def.vsync = false;
  ASSERT_TRUE(window.open(def));
  GLint driverMax = 0;
  gl::GetIntegerv(GL_MAX_SAMPLES, &driverMax);
  {
    // Told the driver offers 64: it refuses what it cannot give, and what it can is kept.
    MsaaTarget target;
    MsaaTarget::driverMaxForTests = 64;
    std::size_t mark = engine::Log::total();
    bool ok = target.begin(64, 64, 64);
    if (driverMax >= 2) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(target.samples(), msaaSamples(64, driverMax));
      EXPECT_EQ(engine::Log::since(mark).empty(), driverMax >= 64);
      target.resolve();
    }
    // And asked again it does not try the refused counts again.
    mark = engine::Log::total();
    target.begin(64, 64, 64);
    EXPECT_TRUE(engine::Log::since(mark).empty());
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  {
    MsaaTarget target;
    MsaaTarget::driverMaxForTests = 0;
    EXPECT_FALSE(target.begin(64, 64, 4));
    EXPECT_EQ(target.samples(), 0);
  }
  MsaaTarget::driverMaxForTests = -1;
  window.close();
}

TEST(Antialiasing, ADriverWithoutSamplesStillDrawsTheWholeYardAtPresetFour) {
  MsaaTarget::driverMaxForTests = 0;
  Shot shot = drawYard(4);
  MsaaTarget::driverMaxForTests = -1;
  ASSERT_EQ(shot.status, 0);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < shot.image.pixels.size(); i += 4 * 37)
    colours.insert(shot.image.pixels[i] << 16 | shot.image.pixels[i + 1] << 8 | shot.image.pixels[i + 2]);
  EXPECT_GT(colours.size(), 200u);
  EXPECT_LT(brightness(shot.image, shot.shadowed), brightness(shot.image, shot.sunlit) * 0.8f)
      << "the shadow still falls";
}

// Flips the HUD title between two texts every frame.
class TitleFlipper : public engine::Component {
 public:
  ui::Text* title = nullptr;
  void update() override { title->text = engine().time().frameCount % 2 ? "36 km/h" : "37 km/h"; }
};

TEST(TextCache, TextIsRasterisedOncePerDistinctStringNotPerFrame) {
  engine::EngineConfig cfg;
  cfg.headless = false;
  engine::Engine eng(cfg);
  eng.buildList().add(0, "Yard", buildTestYard);
  eng.loadSceneNow(0);
  auto* flipper = eng.createObject("Flipper")->addComponent<TitleFlipper>();
  flipper->title = eng.find("HUD/Title")->getComponent<ui::Text>();
  RunDef def;
  def.window.vsync = false;
  def.frames = 12;
  ASSERT_EQ(runWindow(eng, def), 0);
  auto* system = eng.system<RenderSystem>();
  ASSERT_NE(system, nullptr);
  // The two titles, "GO" and the immediate-mode label: four, however many frames ran.
  EXPECT_EQ(system->ui().text().renders(), 4u);
}

}  // namespace
}  // namespace render
