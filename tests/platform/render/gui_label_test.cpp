#include "platform/render/gui_label.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace render {
namespace {

class Labeller : public engine::Component {
 public:
  std::string text = "16.7 ms (60 fps)";
  void onGUI() override { Gui::label(engine(), {0, 0, 1280, 14}, text); }
};

TEST(GuiLabel, LabelsLiveForTheFrameThatAskedForThem) {
  engine::Engine eng;
  eng.newEmptyScene();
  auto* l = eng.createObject("Fps")->addComponent<Labeller>();
  eng.step(0.016f);
  std::uint64_t frame = eng.time().frameCount;
  ASSERT_EQ(Gui::labels(eng, frame).size(), 1u);
  EXPECT_EQ(Gui::labels(eng, frame)[0].text, "16.7 ms (60 fps)");

  // Asked again next frame: the old one is gone, the new one is alone.
  l->text = "17.0 ms (59 fps)";
  eng.step(0.016f);
  EXPECT_TRUE(Gui::labels(eng, frame).empty());
  ASSERT_EQ(Gui::labels(eng, frame + 1).size(), 1u);
  EXPECT_EQ(Gui::labels(eng, frame + 1)[0].text, "17.0 ms (59 fps)");

  // A disabled component asks for nothing, so nothing stays on screen.
  l->setEnabled(false);
  eng.step(0.016f);
  EXPECT_TRUE(Gui::labels(eng, frame + 2).empty());
}

}  // namespace
}  // namespace render
