// Keyboard and gamepad on the level's dialogs: the focus starts on the dialog's main button
// (the one Enter presses), outlined from the start, and the first arrow towards the dialog's
// middle moves to another button of the same dialog (it used to jump to the pause button).
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_input.h"
#include "scene_world.h"

namespace {

using engine::GameObject;

class LevelDialogFocus : public scenetest::SceneWorld {};

bool inside(const GameObject* o, const GameObject* box) {
  for (; o; o = o->parent())
    if (o == box) return true;
  return false;
}

TEST_F(LevelDialogFocus, StartsOnTheMainButtonAndMovesWithinTheDialog) {
  load("Level");
  GameObject* dialogs = engine.activeScene()->find("Dialog Canvas");
  ASSERT_NE(dialogs, nullptr);
  ui::UiInput& input = ui::UiInput::of(engine);
  for (const auto& d : dialogs->children()) d->setActive(false);
  int checked = 0;
  for (const auto& dialog : dialogs->children()) {
    GameObject* box = dialog->findChild("Panel");
    if (!box) continue;
    ui::Button* main = nullptr;
    int buttons = 0;
    for (const auto& child : box->children()) {
      if (!child->getComponent<ui::Button>()) continue;
      ++buttons;
      if (auto* k = child->getComponent<ui::KeyShortcut>(); k && k->key == engine::Key::Enter)
        main = child->getComponent<ui::Button>();
    }
    if (!main) continue;  // a dialog Enter does not answer
    dialog->setActive(true);
    input.setFocus(nullptr);
    frames(1);
    ASSERT_EQ(input.focused(), main) << dialog->name();
    if (buttons > 1) {
      const float towardsMiddle = box->getComponent<ui::RectTransform>()->canvasRect().center().x -
                                  main->getComponent<ui::RectTransform>()->canvasRect().center().x;
      input.navigate(towardsMiddle < 0 ? ui::NavDirection::Left : ui::NavDirection::Right);
      ASSERT_NE(input.focused(), nullptr) << dialog->name();
      EXPECT_NE(input.focused(), main) << dialog->name();
      EXPECT_TRUE(inside(&input.focused()->gameObject(), box))
          << dialog->name() << ": the arrow went to " << input.focused()->gameObject().name();
    }
    dialog->setActive(false);
    ++checked;
  }
  EXPECT_GE(checked, 6) << "the level's dialogs were not found";
}

}  // namespace
