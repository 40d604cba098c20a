// Headless runs build and step scenes with cameras, lights and meshes exactly as the
// window does, without a single GL call.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/gl_api.h"
#include "platform/render/gui_label.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/test_yard.h"

namespace render {
namespace {

TEST(Headless, TheYardStepsWithoutAWindowOrAnyGlCall) {
  engine::Engine eng;  // headless
  eng.buildList().add(0, "Yard", buildTestYard);
  eng.loadSceneNow(0);
  // A drawing system that no window attached draws nothing (and so calls no GL).
  auto* system = eng.addSystem(std::make_unique<RenderSystem>());
  for (int i = 0; i < 10; ++i) eng.step(1.0f / 60);

  EXPECT_FALSE(system->attached());
  EXPECT_EQ(gl::Clear, nullptr) << "nothing loaded OpenGL";
  std::vector<Camera*> cams = Camera::drawList(eng);
  ASSERT_EQ(cams.size(), 2u);
  EXPECT_EQ(cams[0]->gameObject().name(), "Main Camera");
  EXPECT_EQ(cams[1]->gameObject().name(), "Map Camera");
  ASSERT_NE(Light::mainDirectional(eng), nullptr);
  EXPECT_EQ(Light::mainDirectional(eng)->gameObject().name(), "Sun");
  EXPECT_GT(eng.find("Truck")->getComponentsInChildren<MeshRenderer>().size(), 5u);
  EXPECT_EQ(Gui::labels(eng, eng.time().frameCount).size(), 1u);
}

TEST(Headless, TheMainLightIsTheFirstActiveEnabledDirectionalOne) {
  engine::Engine eng;
  eng.newEmptyScene();
  auto* off = eng.createObject("Off")->addComponent<Light>();
  auto* hidden = eng.createObject("Hidden")->addComponent<Light>();
  auto* sun = eng.createObject("Sun")->addComponent<Light>();
  eng.step(1.0f / 60);
  off->setEnabled(false);
  hidden->gameObject().setActive(false);
  EXPECT_EQ(Light::mainDirectional(eng), sun);
  sun->setEnabled(false);
  EXPECT_EQ(Light::mainDirectional(eng), nullptr);
}

}  // namespace
}  // namespace render
