// Every line of text on the level's dialogs is read on its own: no two lines of one dialog
// share a band of the box, and none runs into one of its buttons (the completion dialog's
// counted cash once sat on its message line). Texts filled in at run time (the task, the
// times) get a sample line first, so they count as shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scene_world.h"

namespace {

using engine::GameObject;
using ui::Rect;

// Canvas units a centred single line takes up and down from its middle, per unit of type size
// (capitals and descenders with a little air).
constexpr float kHalfLine = 0.55f;

// The texts the level writes while their dialog shows; the builder leaves them empty.
struct Filled {
  const char* dialog;
  const char* text;
};
const Filled kFilledLater[] = {
    {"Objective Dialog", "Message"},
    {"Level Complete Dialog", "Time"},
    {"Level Complete Dialog", "Best"},
};

struct Line {
  const GameObject* object;
  Rect band;  // canvas units
};

class LevelDialogLines : public scenetest::SceneWorld {};

TEST_F(LevelDialogLines, NoLineOverlapsAnotherOrAButton) {
  load("Level");
  GameObject* dialogs = engine.activeScene()->find("Dialog Canvas");
  ASSERT_NE(dialogs, nullptr);
  int checked = 0;
  for (const auto& dialog : dialogs->children()) {
    GameObject* box = dialog->findChild("Panel");
    if (!box) continue;
    dialog->setActive(true);
    std::vector<Line> lines;
    std::vector<Line> buttons;
    for (const Filled& f : kFilledLater)
      if (dialog->name() == f.dialog) box->findChild(f.text)->getComponent<ui::Text>()->text = "Sample 00:00";
    for (const auto& child : box->children()) {
      auto* rt = child->getComponent<ui::RectTransform>();
      if (!rt) continue;
      if (child->getComponent<ui::Button>()) {
        buttons.push_back({child.get(), rt->canvasRect()});
      } else if (auto* text = child->getComponent<ui::Text>(); text && !text->text.empty()) {
        const Rect r = rt->canvasRect();
        const float half = kHalfLine * static_cast<float>(text->fontSize);
        lines.push_back({child.get(), {r.x, r.center().y - half, r.w, 2 * half}});
      }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      for (std::size_t j = i + 1; j < lines.size(); ++j)
        EXPECT_FALSE(lines[i].band.overlaps(lines[j].band))
            << dialog->name() << ": \"" << lines[i].object->name() << "\" runs into \"" << lines[j].object->name()
            << "\"";
      for (const Line& b : buttons)
        EXPECT_FALSE(lines[i].band.overlaps(b.band))
            << dialog->name() << ": \"" << lines[i].object->name() << "\" runs into the button " << b.object->name();
    }
    dialog->setActive(false);
    ++checked;
  }
  EXPECT_GE(checked, 6) << "the level's dialogs were not found";
}

}  // namespace
